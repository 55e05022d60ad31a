/*
 * Drives the runtime frame by frame from code and inspects the node tree that results. The pointer
 * and text helpers put window events into Input's queue and then call Step, so the events wait
 * there for the next frame. FindVisible and DescribeScreen walk the Stage's roots through
 * VisitShown and therefore see the tree as the last step left it, while IsTappable relies on
 * Input's hit test. SaveScreenshot renders the same Stage through an offscreen window of its own.
 */
#include "engine/host/headless_host.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include "engine/graphics/scene_renderer.h"
#include "engine/graphics/text.h"
#include "engine/host/window.h"
#include "engine/http/http_client.h"
#include "engine/input/hit_area.h"
#include "engine/input/input.h"
#include "engine/input/tap_gate.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"
#include "engine/scene/graphic.h"
#include "engine/scene/stage.h"

namespace Kelvo::Engine {
namespace {

constexpr int FramesHeldDown = 2;

// Rounds to the nearest frame: 0.02 s is 1.2 frames and gives 1, while 0.005 s gives 0, for which
// RunFor does nothing.
int FramesIn(float seconds) { return static_cast<int>(std::lround(seconds / HeadlessHost::FrameSeconds)); }

// Whether the node itself lets what it draws, and what lies below it, be shown.
bool IsShownSelf(const Node& node) {
  return node.IsActive() && node.IsVisible() && node.Alpha() > 0 && node.Scale().x != 0;
}

// Calls `visit` with each node that is shown and its depth, parents first.
void VisitShown(const std::vector<Ref<Node>>& nodes, int depth, const std::function<void(Node&, int)>& visit) {
  // A node that is not shown ends the walk for its whole subtree, so a visited node has only shown
  // nodes above it, up to the list the walk began with.
  for (const Ref<Node>& node : nodes) {
    if (!IsShownSelf(*node)) continue;
    visit(*node, depth);
    VisitShown(node->Children(), depth + 1, visit);
  }
}

bool IsOnScreen(const Node& node) {
  const Rect common = node.WorldRect().Intersection(Rect::Screen());
  // Equality passes, so a node without width or height still counts while it lies within the
  // screen.
  return common.min.x <= common.max.x && common.min.y <= common.max.y;
}

bool Matches(const Node& node, std::string_view path) {
  const size_t slash = path.rfind('/');
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
  if (node.Name() != path.substr(slash + 1)) return false;
  if (slash == path.npos) return true;
  // Levels may be skipped: "Shop/Buy" matches Buy inside Panel inside Shop. Each ancestor is tried
  // in turn, so a near one that fails does not hide a match higher up.
  for (const Node* above = node.Parent(); above; above = above->Parent()) {
    if (Matches(*above, path.substr(0, slash))) return true;
  }
  return false;
}

}  // namespace

void HeadlessHost::Step(int frames) {
  HttpClient& http = _runtime.ProcessScope().Resolve<HttpClient>();
  for (int frame = 0; frame < frames; ++frame) {
    // A paused frame moves only the wall clock and skips the after-frame callback, yet it still
    // counts towards `frames`.
    if (_runtime.IsPaused()) {
      _runtime.GetWallClock().Advance(FromSeconds(FrameSeconds));
      continue;
    }
    http.WaitUntilIdle();
    _runtime.GetWorkers().WaitUntilIdle();
    _runtime.Step(FrameSeconds);
    if (_afterFrame) _afterFrame();
  }
}

void HeadlessHost::RunFor(float seconds) { Step(FramesIn(seconds)); }

bool HeadlessHost::RunUntil(const std::function<bool()>& condition, float seconds) {
  // The condition is tested before the first step and again after the last one, so with 0 seconds
  // it is tested once and nothing runs.
  for (int left = FramesIn(seconds); !condition(); --left) {
    if (left <= 0) return false;
    Step();
  }
  return true;
}

void HeadlessHost::Tap(Vec2 position) { Drag(position, position, FramesHeldDown * FrameSeconds); }

void HeadlessHost::Drag(Vec2 from, Vec2 to, float seconds) {
  Input& input = _runtime.ProcessScope().Resolve<Input>();
  input.Enqueue(WindowEvents::PointerDown{from});
  // At least one frame passes between press and release, however short the drag.
  const int frames = std::max(1, FramesIn(seconds));
  for (int frame = 1; frame <= frames; ++frame) {
    // Stepping before each move gives the press a frame of its own. At 0.05 s there are 3 frames,
    // with moves to 1/3, 2/3 and the end; the last move shares the closing step with the release.
    Step();
    if (from != to) input.Enqueue(WindowEvents::PointerMove{Lerp(from, to, static_cast<float>(frame) / frames)});
  }
  input.Enqueue(WindowEvents::PointerUp{to});
  Step();
}

void HeadlessHost::Type(std::string text) {
  _runtime.ProcessScope().Resolve<Input>().Enqueue(WindowEvents::TextInput{std::move(text)});
  Step();
}

void HeadlessHost::Compose(std::string text) {
  _runtime.ProcessScope().Resolve<Input>().Enqueue(WindowEvents::TextComposition{std::move(text)});
  Step();
}

Node* HeadlessHost::FindVisible(std::string_view path) const {
  Node* found = nullptr;
  VisitShown(_runtime.ProcessScope().Resolve<Stage>().Roots(), 0, [&](Node& node, int) {
    // A later match replaces an earlier one, unless that would trade a tappable node for one that
    // is not.
    if (Matches(node, path) && IsOnScreen(node) && (!found || IsTappable(node) || !IsTappable(*found))) found = &node;
  });
  return found;
}

bool HeadlessHost::IsTappable(const Node& node) const {
  const HitArea* area = _runtime.ProcessScope().Resolve<Input>().HitTest(node.WorldRect().Center());
  if (!area || !area->IsInteractable()) return false;
  if (const ITapGate* gate = area->GetNode().FindAbove<ITapGate>(); gate && !gate->TakesTaps()) return false;
  // The area hit may belong to something inside the node, such as a button in a panel. An area
  // above counts only for a node without a HitArea of its own, as with a label on a button.
  return area->GetNode().IsUnder(node) || (!node.TryGet<HitArea>() && node.IsUnder(area->GetNode()));
}

bool HeadlessHost::Shows(const Node& node) {
  const auto isShown = [](const Node& below) {
    for (const Node* above = &below; above; above = above->Parent()) {
      if (!IsShownSelf(*above)) return false;
    }
    return IsOnScreen(below);
  };
  // The graphics of the active nodes alone: a switched-off subtree draws nothing. A hit area takes taps and a mask cuts
  // what is below it, but neither is seen.
  return std::ranges::any_of(node.FindAll<Graphic>(), [&](const Ref<Graphic>& graphic) {
    return graphic->IsEnabled() && graphic->Alpha() > 0 && !graphic->IsMask() && !graphic.As<HitArea>() &&
           isShown(graphic->GetNode());
  });
}

std::string HeadlessHost::DescribeScreen() const {
  std::string lines;
  VisitShown(_runtime.ProcessScope().Resolve<Stage>().Roots(), 0, [&](Node& node, int depth) {
    // This leaves only the callback: children of a node that is off screen are still visited, so
    // the indentation can jump by more than one.
    if (!IsOnScreen(node)) return;
    const Rect rect = node.WorldRect();
    const Vec2 corner = ToScreenshot({rect.min.x, rect.max.y});
    lines += fmt::format("{:{}}{} [{:.0f} {:.0f} {:.0f}x{:.0f}]", "", depth, node.Name(), corner.x, corner.y,
                         rect.Size().x, rect.Size().y);
    if (const Text* text = node.TryGet<Text>()) lines += fmt::format(" \"{}\"", text->GetText());
    if (node.TryGet<HitArea>()) lines += IsTappable(node) ? " (tappable)" : " (not tappable)";
    lines += '\n';
  });
  return lines;
}

void HeadlessHost::SaveScreenshot(const std::filesystem::path& file, int width) const {
  Window window("Screenshot", Window::Mode::Offscreen);
  SceneRenderer renderer;
  const int height = static_cast<int>(width * ScreenHeight / ScreenWidth);
  const std::vector<uint8_t> png =
      window.Capture(renderer.Build(_runtime.ProcessScope().Resolve<Stage>()), width, height).EncodePng();
  std::ofstream stream(file, std::ios::binary);
  // Flushing before the test brings out errors that buffering would hide, and a file that did not
  // open fails here too.
  if (!stream.write(reinterpret_cast<const char*>(png.data()), std::ssize(png)).flush()) {
    throw std::runtime_error(fmt::format("{} cannot be written.", file.string()));
  }
}

}  // namespace Kelvo::Engine
