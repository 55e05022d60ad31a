/*
 * Drives a league icon's place, status label and score show. UpdateRank and
 * OnConnectionStatusChanged feed _currentRank and _isOnline, and ShowRankText turns those two into
 * the text on screen. SetStateText swaps the countdown for a label, which PulseStatus animates.
 * AnimateScoreUpdate is a chain of steps: multiplier, flying badge, hit, rising points. Tweens
 * that loop or may be replaced sit in Tween fields, so a new run can end the old one and OnDestroy
 * can end those still running.
 */
#include "meta/league/view/league_icon_view.h"

#include "engine/graphics/image.h"
#include "engine/graphics/text.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "foundation/util/string_extensions.h"
#include "meta/league/model/league_model.h"

namespace Kelvo::Lumora::League {
namespace {

const ViewRegistration<LeagueIconView> Registration;

constexpr Color CollectColor{43 / 255.f, 222 / 255.f, 27 / 255.f, 1};
constexpr Color EndedColor{1, 89 / 255.f, 42 / 255.f, 1};
constexpr float MultiplierBump = 1.25f;
constexpr float MultiplierHideSeconds = 0.2f;

}  // namespace

void LeagueIconViewBase::ShowRank(bool showRank) {
  _rank->GetNode().SetActive(showRank);
  _rankPill->SetActive(showRank);
}

void LeagueIconViewBase::UpdateRank(int rank) {
  // Offline the new rank is not stored: the text turns to "!" and _currentRank keeps its former
  // value. An unchanged rank only rewrites the text, without fade or arrow.
  if (!_isOnline || rank == _currentRank) {
    if (_isOnline)
      ShowRankText();
    else
      _rank->SetText("!");
    return;
  }
  AnimateRank(rank).RunSilent();
}

Task<> LeagueIconViewBase::AnimateRank(int rank) {
  Node& text = _rank->GetNode();
  const int previous = _currentRank;
  // Stored before the first wait, so a repeated UpdateRank with the same place takes the short
  // path, and ShowRankText below writes the newest place even if another call came meanwhile.
  _currentRank = rank;
  co_await Tweens::Fade(text, 0, RankFadeSeconds);
  // A smaller number is a better place.
  if (rank != 0 && previous != 0 && !_isArrowAnimating) {
    // From 5 to 3 the arrow points up. A change from or to 0 has no direction to show, and one
    // that comes while an arrow still runs gets none of its own.
    _isArrowAnimating = true;
    co_await AnimateArrow(rank < previous);
    _isArrowAnimating = false;
  }
  ShowRankText();
  co_await Tweens::Fade(text, 1, RankFadeSeconds / 2);
}

Task<> LeagueIconViewBase::AnimateArrow(bool up) {
  if (_arrowUp) _arrowUp->GetNode().SetActive(false);
  if (_arrowDown) _arrowDown->GetNode().SetActive(false);
  _arrowSequence.Complete();
  Image* arrow = up ? _arrowUp.Get() : _arrowDown.Get();
  if (!arrow) co_return;
  Node& node = arrow->GetNode();
  const float move = up ? ArrowMove : -ArrowMove;
  // The up arrow starts at -12 and swings to 12, the down arrow the other way round; it is made
  // transparent before it is switched on, so it fades in from there.
  node.SetAnchoredPosition({0, -move});
  node.SetAlpha(0);
  node.SetActive(true);
  _arrowSequence = Tweens::Sequence(node)
                       .Append(Tweens::Fade(node, 1, ArrowFadeSeconds))
                       .Append(Tweens::AnchoredMoveY(node, move, ArrowMoveSeconds).SetLoops(ArrowLoops, LoopType::Yoyo))
                       .Append(Tweens::Fade(node, 0, ArrowFadeSeconds));
  co_await _arrowSequence;
  node.SetActive(false);
}

void LeagueIconViewBase::ShowRankText() {
  if (!_isOnline) {
    _rank->SetText("!");
    return;
  }
  _rank->SetText(_currentRank > 0 ? fmt::format("{}", _currentRank) : "");
}

void LeagueIconViewBase::SetStateText(bool isThereUnclaimedReward, bool isFinished) {
  // A reward to collect wins over a finished league in label, colour and pulse when both are true.
  const bool showStatus = isThereUnclaimedReward || isFinished;
  _status->SetActive(showStatus);
  _timer->GetNode().SetActive(!showStatus);
  if (!showStatus) {
    PulseStatus(false);
    return;
  }
  // The icon shouts what the popup's button says in a sentence; a missing translation shows nothing.
  const std::optional<std::string> status = _terms->Find(isThereUnclaimedReward ? "League/collect" : "League/ended");
  _statusText->SetText(KelvoLib::ToEnLocaleUpper(status.value_or("")));
  // Set anew before PulseStatus, because the pulse tints from the present colour to white and,
  // once killed, leaves the text at whatever shade it had reached.
  _statusText->SetColor(isThereUnclaimedReward ? CollectColor : EndedColor);
  PulseStatus(isThereUnclaimedReward);
}

// What waits to be collected pulses, whitening and shrinking a little; the ended label stands still.
void LeagueIconViewBase::PulseStatus(bool pulse) {
  _statusPulse.Kill();
  _statusColor.Kill();
  _status->SetScale(1);
  if (!pulse) return;
  _statusPulse = Tweens::Scale(*_status, StatusPulseScale, StatusPulseSeconds)
                     .SetEase(Ease::Linear)
                     .SetLoops(LoopForever, LoopType::Yoyo);
  _statusColor = Tweens::Tint(*_statusText, Color{1, 1, 1, 1}, StatusPulseSeconds)
                     .SetEase(Ease::Linear)
                     .SetLoops(LoopForever, LoopType::Yoyo);
}

void LeagueIconViewBase::OnConnectionStatusChanged(bool isConnected) {
  IconViewBase::OnConnectionStatusChanged(isConnected);
  _isOnline = isConnected;
  ShowRankText();
}

Task<> LeagueIconViewBase::AnimateScoreUpdate(int diff, int previousMultiplier, int currentMultiplier,
                                              float phase1Duration, float delayAfterPhase1) {
  // The badge shows the multiplier that scored, and bumps to the next when the streak grew.
  _multiplierValue->SetText(fmt::format("x{0}", previousMultiplier));
  _multiplier->SetActive(true);
  _multiplier->SetScale(0);
  // With a phase of 0.8 seconds the badge takes 0.4 to pop in, then 0.2 up and 0.2 down for the
  // bump; an unchanged multiplier skips the bump and its half of the time.
  co_await Tweens::Scale(*_multiplier, 1, phase1Duration / 2).SetEase(Ease::OutBack);
  if (currentMultiplier != previousMultiplier) {
    _multiplierValue->SetText(fmt::format("x{0}", currentMultiplier));
    co_await Tweens::Sequence(*_multiplier)
        .Append(Tweens::Scale(*_multiplier, MultiplierBump, phase1Duration / 4))
        .Append(Tweens::Scale(*_multiplier, 1, phase1Duration / 4));
  }
  co_await Delay(delayAfterPhase1);
  if (_flyingBadge) co_await FlyBadge();
  if (_hitAnimation) _hitAnimation->TryPlayAnim(HitDelayMilliseconds);
  co_await AnimateScoreText(diff);
  co_await Tweens::Scale(*_multiplier, 0, MultiplierHideSeconds);
  _multiplier->SetActive(false);
}

// The league's badge pops up beside the icon, and flies into it as the icon is hit.
Task<> LeagueIconViewBase::FlyBadge() {
  Node& badge = _flyingBadge->GetNode();
  const Vec2 home = badge.AnchoredPosition();
  badge.SetAnchoredPosition({home.x + BadgeOffset, home.y});
  badge.SetScale(0);
  badge.SetActive(true);
  // The negative x scale mirrors the badge.
  co_await Tweens::Scale(badge, Vec2{-BadgeScale, BadgeScale}, BadgePopSeconds).SetEase(Ease::OutBack);
  co_await Delay(static_cast<float>(BadgeRestMilliseconds) / 1000);
  // Neither tween is awaited, so the task ends as the flight starts and the caller goes on to the
  // hit and the points. The shrink is over at 0.45 seconds, just before the flight ends at 0.5 and
  // the badge is put away.
  Tweens::Scale(badge, 0, BadgeShrinkSeconds).SetDelay(BadgeShrinkDelay);
  Tweens::AnchoredMoveX(badge, home.x, BadgeFlightSeconds).SetEase(Ease::InOutQuad).OnComplete([&badge, home] {
    badge.SetActive(false);
    badge.SetAnchoredPosition(home);
  });
}

Task<> LeagueIconViewBase::AnimateScoreText(int diff) {
  _gainedSequence.Kill();
  Node& gained = _gained->GetNode();
  _gained->SetText(fmt::format("+{0}", diff));
  gained.SetAnchoredPosition({gained.AnchoredPosition().x, GainedStartY});
  // An earlier run leaves the text faded out, so its alpha is restored before it pops.
  gained.SetAlpha(1);
  gained.SetActive(true);
  gained.SetScale(0);
  _gainedSequence = Tweens::Sequence(gained)
                        .Append(Tweens::Scale(gained, 1, GainedPopSeconds))
                        .Append(Tweens::AnchoredMoveY(gained, GainedStartY + GainedRise, GainedRiseSeconds))
                        .Join(Tweens::Fade(gained, 0, GainedFadeSeconds).SetDelay(GainedFadeDelay))
                        .SetTimeScale(GainedTimeScale);
  co_await _gainedSequence;
  gained.SetActive(false);
}

void LeagueIconViewBase::OnDestroy() {
  _gainedSequence.Kill();
  _arrowSequence.Kill();
  _statusPulse.Kill();
  _statusColor.Kill();
  // The flight's tweens have no field, and their completion callback holds the badge by reference,
  // so they are ended through the node.
  if (_flyingBadge) Tweens::Kill(_flyingBadge->GetNode());
  IconViewBase::OnDestroy();
}

void LeagueIconView::UpdateBadge(LeagueTier tier, bool showRank) {
  _cup->SetSprite(CupSprite(tier));
  if (Image* badge = FlyingBadge()) badge->SetSprite(CupSprite(tier));
  ShowRank(showRank);
}

}  // namespace Kelvo::Lumora::League
