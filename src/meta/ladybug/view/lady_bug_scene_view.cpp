/*
 * Moves one ladybug through a level: in from the left to a tray cell, then off to the right or
 * into the jar icon, which shows the catch. The scene view creates the bug once, works out where
 * each flight begins and ends in world space, and passes arrivals to its listener. The bug builds
 * a path, flies it through Fly and lets Settle take over its rotation near the end. Init must have
 * created the bug before a move does anything. Landing puts the bug under the cell, and later
 * moves take it back to its home node first.
 */
#include "meta/ladybug/view/lady_bug_scene_view.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>

#include "board/presentation/views/collectable_area_view.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/ladybug/model/lady_bug_match_model.h"
#include "meta/ladybug/model/lady_bug_model.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

const ViewRegistration<LadyBugView, LadyBugGameIcon> Registration;

// Above the tray's tiles and the booster bar, below the tutorials' overlay.
constexpr int BugSortingOrder = 1011;
// Below a tray cell's centre, in the tray's own pixels, so that the bug sits on the tile's lower edge.
constexpr float CollectableAreaOffset = 15;
// Flights along the path: how finely the wobble is sampled, and how far it swings.
constexpr int PathResolution = 2;
constexpr float PathStrength = 30;
// The jar opens this long before the bug is in.
constexpr float JarOpenLead = 0.6f;
// The caught bug's turn and settle inside the jar.
constexpr float SettleSpeed = 1000;
constexpr float SettleDrop = 35;
constexpr float CountDelay = 0.15f;
constexpr float CloseDelay = 0.35f;
// How far along the flight, as a share of its length, the bug looks to face its way.
constexpr float LookAhead = 0.01f;
// The flight away rises this far from the tray before it sweeps off.
constexpr float ExitRise = 200;
// A landing bug turns upright, and a caught one upside down into the jar.
constexpr float LandTurnLead = 0.25f;
constexpr float LandTurnDuration = 0.3f;
constexpr float JarTurnDuration = 0.1f;

// Goes by length and not by index, so equal fractions are equal distances. On (0,0), (10,0),
// (10,30) a fraction of 0.5 asks for 20 of 40 units: 10 are used up by the first segment, and the
// result is (10,10).
Vec2 PointAlong(const std::vector<Vec2>& line, float fraction) {
  float total = 0;
  for (std::size_t i = 1; i < line.size(); ++i) total += glm::length(line[i] - line[i - 1]);
  float left = fraction * total;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const float segment = glm::length(line[i] - line[i - 1]);
    // The check for a positive length keeps repeated points from dividing by zero.
    if (left <= segment && segment > 0) return line[i - 1] + (line[i] - line[i - 1]) * (left / segment);
    left -= segment;
  }
  // Reached when rounding leaves a rest beyond the last segment, or when the line has no length.
  return line.back();
}

}  // namespace

// Resamples the line evenly and pushes every second point to alternate sides. With resolution 2
// there are 7 points, at 1/7 to 7/7 of the length; indexes 1, 3 and 5 swing out and the last stays
// on the target. The start is not among them, so callers supply it themselves.
std::vector<Vec2> TurbulentPath(const std::vector<Vec2>& waypoints, int resolution, float strength) {
  if (waypoints.size() < 2) return waypoints;
  const int count = 4 * resolution - 1;
  std::vector<Vec2> points;
  for (int i = 1; i <= count; ++i) points.push_back(PointAlong(waypoints, static_cast<float>(i) / count));
  for (int j = 1; j + 1 < count; ++j) {
    if (j % 4 != 1 && j % 4 != 3) continue;
    Vec2 direction = points[j + 1] - points[j - 1];
    // Neighbours that coincide have no direction to normalize; the point then stays midway between
    // them.
    direction = glm::length(direction) < 0.00001f ? Vec2(0, 0) : glm::normalize(direction);
    const Vec2 side = j % 4 == 1 ? Vec2(direction.y, -direction.x) : Vec2(-direction.y, direction.x);
    // The neighbours have even indexes and are never moved, so one swing does not add to the next.
    points[j] = (points[j - 1] + points[j + 1]) * 0.5f + side * strength;
  }
  return points;
}

Engine::Path ExitPath(Vec2 from, Vec2 exit) {
  const float gap = std::abs(exit.x - from.x);
  // From (0,0) to an exit at (600,150) this holds the exit, (0,200) and (300,150), so the bug
  // leaves upwards and arrives level. Subtracting half the gap suits an exit to the right, which
  // is the side MoveToExit is given.
  const std::array<Vec2, 3> segment{exit, from + Vec2(0, ExitRise), Vec2(exit.x - gap / 2, exit.y)};
  return {from, segment, Engine::PathType::CubicBezier};
}

float FacingAlong(const Engine::Path& path, float progress) {
  // At the very end the bug keeps the heading it came in with.
  const float ahead = std::min(progress + LookAhead, 1.f);
  // Stepping back from the capped value keeps the two samples the same distance apart: at progress
  // 1 they are 0.99 and 1.
  const float behind = ahead - LookAhead;
  const Vec2 way = path.PointAt(ahead) - path.PointAt(behind);
  if (glm::length(way) < 0.0001f) return 0;
  // Rotation 0 faces up, hence the 90: a flight up gives 0, to the right -90 and to the left 90.
  const float degrees = std::remainder(Degrees(std::atan2(way.y, way.x)) - 90, 360.f);
  // Folds -180 into 180, so straight down has a single value.
  return degrees <= -180 ? degrees + 360 : degrees;
}

Tween LadyBugView::Fly(Engine::Path path, float speed) {
  _move.Kill();
  _rotate.Kill();
  _faceFlight = true;
  // A path of 1500 at speed 1000 takes 1.5 s. The result is kept because the scaling, the turn and
  // the jar are timed from it after this call.
  _moveDuration = path.Length() / speed;
  _move = Tweens::Value(GetNode(), 0.f, 1.f, _moveDuration, [this, path = std::move(path)](float progress) {
    GetNode().SetWorldPosition(path.PointAt(progress));
    if (_faceFlight) GetNode().SetRotation(FacingAlong(path, progress));
  });
  return _move;
}

// Call it after Fly, which sets the duration read here and kills the rotation tween of the flight
// before.
void LadyBugView::Settle(float degrees, float lead, float duration) {
  _rotate = Tweens::DelayedCall(GetNode(), std::max(0.f, _moveDuration - lead), [this, degrees, duration] {
    _faceFlight = false;
    const float from = GetNode().Rotation();
    // The remainder picks the short way round: from 350 to 0 it is 10, so the bug turns on to 360
    // and not back through 350 degrees. The turn replaces the delayed call in _rotate, so
    // KillTweens reaches it too.
    _rotate = Tweens::Rotate(GetNode(), from + std::remainder(degrees - from, 360.f), duration);
  });
}

void LadyBugView::KillTweens() {
  _move.Kill();
  _scale.Kill();
  _rotate.Kill();
}

void LadyBugView::MoveToCollectableArea(Vec2 start, Node& cell, float trayScale, std::function<void()> onArrival) {
  KillTweens();
  Vec2 target = cell.WorldPosition();
  GetNode().SetWorldPosition(start);
  GetNode().SetScale(FlyScale);
  GetNode().SetRotation(0);
  GetNode().SetActive(true);
  _animation->Play("ladybug_wings_buzz");
  // The offset is in tray pixels and the target in world space, so it takes the tray's scale.
  target.y -= CollectableAreaOffset * trayScale;
  // The wobble lies between a point 300 to the left of the cell and the cell itself; the way there
  // from the start is a plain curve.
  Fly({start, TurbulentPath({{target.x - 300, target.y}, target}, PathResolution, PathStrength),
       Engine::PathType::CatmullRom},
      FlySpeed)
      .SetEase(Ease::OutSine)
      .OnComplete([this, cell = Ref(&cell), onArrival = std::move(onArrival)] {
        // Seated on the cell, the bug moves and shrinks with the tray when an eighth slot lays it out again.
        _scale.Kill();
        // The cell can be destroyed during the flight; the bug then keeps its parent, and the
        // arrival is still reported.
        if (cell && !cell->IsDestroyed()) {
          GetNode().SetParent(*cell);
          // The parent now brings in the tray's scale, which the tween in flight had to multiply
          // in itself.
          GetNode().SetScale(IdleScale);
        }
        _animation->Play("ladybug_wings_close");
        _animation->Queue("ladybug_Idle");
        onArrival();
      });
  // The shrink fills the last 0.3 s, or starts at once when the flight is shorter.
  const float settle = std::max(0.f, _moveDuration - 0.3f);
  _scale = Tweens::Scale(GetNode(), IdleScale * trayScale, 0.3f).SetDelay(settle);
  Settle(0, LandTurnLead, LandTurnDuration);
}

void LadyBugView::TakeOff() {
  // Left under the cell, the bug would move with the tray and be destroyed with it.
  if (_home && !_home->IsDestroyed() && GetNode().Parent() != _home.Get()) GetNode().SetParent(*_home);
}

void LadyBugView::MoveToExit(Vec2 exit, std::function<void()> onArrival) {
  TakeOff();
  _animation->Play("ladybug_wings_buzz");
  _scale.Kill();
  _scale = Tweens::Scale(GetNode(), FlyScale, 0.3f);
  // No Settle follows here, so the bug faces its way until it is out of sight.
  Fly(ExitPath(GetNode().WorldPosition(), exit), ExitSpeed).OnComplete([this, onArrival = std::move(onArrival)] {
    GetNode().SetActive(false);
    onArrival();
  });
}

void LadyBugView::MoveToJar(Vec2 jar, std::function<void()> onArrival) {
  TakeOff();
  const Vec2 from = GetNode().WorldPosition();
  _animation->Play("ladybug_wings_buzz");
  GetNode().SetActive(true);
  _scale.Kill();
  _scale = Tweens::Scale(GetNode(), FlyScale, 0.3f);
  // Up 300 from the tray first, then down from 150 above the jar, so the bug enters from the top.
  const std::vector<Vec2> path =
      TurbulentPath({from + Vec2(0, 300), jar + Vec2(0, 150), jar}, PathResolution, PathStrength);
  Fly({from, path, Engine::PathType::CatmullRom}, FlySpeed)
      .SetEase(Ease::InOutSine)
      .OnComplete([this, onArrival = std::move(onArrival)] {
        GetNode().SetActive(false);
        onArrival();
      });
  _scale = Tweens::Scale(GetNode(), JarScale, 0.3f).SetDelay(std::max(0.f, _moveDuration - 0.3f));
  // Lead and duration are equal, so the turn upside down ends just as the bug reaches the jar.
  Settle(180, JarTurnDuration, JarTurnDuration);
}

void LadyBugView::PrepareForReuse() {
  // The tweens stop first, so none of them moves the bug once it is put away.
  KillTweens();
  TakeOff();
  _moveDuration = 0;
  GetNode().SetActive(false);
}

void LadyBugGameIcon::OnAwake() {
  _button->Clicked.Subscribe(this, [this] {
    if (IsInteractable()) _listener->OnIconClicked();
  });
}

Vec2 LadyBugGameIcon::GetEntryPosition(int bugNumber) const {
  // With no bugs counted the caller's number is -1 and gives entry 0; numbers past the end share
  // the last entry.
  const int entry = std::clamp(bugNumber, 0, _entries.Count() - 1);
  return _entries[entry].WorldPosition();
}

void LadyBugGameIcon::OpenJar(float moveDuration) {
  _open.Kill();
  // For a 1.5 s flight the jar opens after 0.9 s; for one under 0.6 s it opens at once.
  _open = Tweens::DelayedCall(*this, std::max(0.f, moveDuration - JarOpenLead), [this] {
            _jar->Play("jar_opening");
          }).SetUnscaled();
}

void LadyBugGameIcon::AddNewBug(int capturedBugs) {
  if (capturedBugs < 1) return;
  // The bug's number counts from zero, so the third catch settles as number 2.
  SettleBug(capturedBugs - 1, capturedBugs).RunSilent();
}

Task<> LadyBugGameIcon::SettleBug(int bugNumber, int capturedBugs) {
  // Bugs numbered from MaxBugViewCount on share the view after the resting ones. It drops to the
  // last resting place and is hidden again before the jar closes.
  const int shown = std::min(bugNumber, MaxBugViewCount);
  const bool passing = bugNumber >= MaxBugViewCount;
  if (shown < _bugs.Count()) {
    Node& bug = _bugs[shown];
    const Vec2 rest = _entries[std::min(bugNumber, MaxBugViewCount - 1)].LocalPosition();
    bug.SetLocalPosition(rest + Vec2(0, SettleDrop));
    bug.SetRotation(-180);
    bug.SetActive(true);
    // 35 / 1000 * 4 = 0.14 s, which leaves the turn below no delay, as 0.14 - 0.15 is under zero.
    const float duration = SettleDrop / SettleSpeed * 4;
    Tweens::LocalMove(bug, rest, duration);
    Tweens::Rotate(bug, 0, 0.3f).SetDelay(std::max(0.f, duration - 0.15f));
  }
  co_await Delay(CountDelay);
  _count->SetText(fmt::format("{0}", capturedBugs));
  co_await Delay(CloseDelay);
  if (passing && shown < _bugs.Count()) _bugs[shown].SetActive(false);
  _jar->Play("jar_closing");
  _jar->Queue("jar_idle");
}

void LadyBugGameIcon::PrepareForReuse() {
  _open.Kill();
  _count->SetText("0");
  for (int i = 0; i < _bugs.Count(); ++i) _bugs[i].SetActive(false);
  _jar->Play("jar_idle");
}

void LadyBugGameIcon::OnShow() {
  GameIconBase::OnShow();
  PrepareForReuse();
  // Skips 0.3 s as a share of the clip: 0.25 for a clip of 1.2 s. The lower bound keeps the share
  // at 1 or less and the divisor above zero.
  _jar->PlayFrom("jar_coming", 0.3f / std::max(0.3f, _jar->ClipLength("jar_coming")));
  _jar->Queue("jar_idle");
}

LadyBugGameIcon* LadyBugSceneView::Icon() const {
  // Gives null when the icon under this key is missing or of another type, which the callers
  // check.
  return dynamic_cast<LadyBugGameIcon*>(_icons->GetIcon(std::string(LadyBugConstants::GameIconKey)));
}

Task<> LadyBugSceneView::Init() {
  // _bug stays empty while the creation is awaited, so the flag is what keeps a second call from
  // making another bug.
  if (_bug || _isCreating) co_return;
  _isCreating = true;
  // Clears the flag on every way out, so Init can be called again after a creation that gave
  // nothing.
  const Finally created([this] { _isCreating = false; });
  _bug = co_await Services::InstantiateComponent<LadyBugView>(*this, std::string(LadyBugConstants::LadyBugViewKey),
                                                              Ref(&GetNode()));
  if (!_bug) {
    KelvoLogger::Info("[LadyBugSceneView][Init] LadyBugView null");
    co_return;
  }
  _bug->GetNode().SetSortingOrder(BugSortingOrder);
  // The home must be set before PrepareForReuse, whose TakeOff puts the bug back under it.
  _bug->SetHome(GetNode());
  _bug->PrepareForReuse();
}

bool LadyBugSceneView::IsSceneReady() const {
  const LadyBugGameIcon* icon = Icon();
  return _bug && icon && icon->IsShown();
}

void LadyBugSceneView::PrepareForReuse() {
  if (_bug) _bug->PrepareForReuse();
}

Vec2 LadyBugSceneView::Edge(float side) const {
  const float y = _tray->GetNode().WorldPosition().y + 150;
  // A side of -1 is the left and 1 the right, 100 beyond the screen's edge, with x = 0 at its
  // middle.
  return {side * (ScreenWidth / 2 + 100), y};
}

void LadyBugSceneView::MoveToCollectableArea(int index) {
  // When this returns early the listener is never called, so nothing should wait for an arrival
  // without a bug and a valid index.
  if (!_bug || index < 0 || index >= _tray->CellCount()) return;
  const float trayScale = _tray->GetNode().WorldScale().x;
  _bug->MoveToCollectableArea(Edge(-1), _tray->GetCell(index).GetNode(), trayScale,
                              [this, index] { _listener->OnMovedToCollectableArea(index); });
}

void LadyBugSceneView::MoveToExit() {
  if (!_bug) return;
  _bug->MoveToExit(Edge(1), [this] { _listener->OnMovedToExit(); });
}

void LadyBugSceneView::MoveToJar() {
  LadyBugGameIcon* icon = Icon();
  if (!_bug || !icon) return;
  // The match's count must already include this bug, as its entry is that count less one.
  _bug->MoveToJar(icon->GetEntryPosition(_match->capturedBugs - 1), [this] { _listener->OnMovedToJar(); });
  // Comes after MoveToJar, which sets the duration read here.
  icon->OpenJar(_bug->GetMoveDuration());
}

void LadyBugSceneView::AddNewBug() {
  if (LadyBugGameIcon* icon = Icon()) icon->AddNewBug(_match->capturedBugs);
}

}  // namespace Kelvo::Lumora::LadyBug
