/*
 * Fits nodes to the screen and its safe area. ScreenMetrics supplies the sizes and derives the
 * scale and screen type from them; the components read it through injection and apply the result
 * to their own node. GameScaler and SafeAreaFitter do so in OnStart, after Configure has read
 * their flags, while CanvasScaler acts whenever it is given a reference.
 */
#include "ui/views/screen_fitting.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<GameScaler, ScreenFitter, SafeAreaFitter, CanvasScaler> Registration;

constexpr float MaxPixelHeight = 2740;
constexpr float SmallestTabletInches = 6.5f;
constexpr float TallestTabletRatio = 1.6f;
constexpr float TallestWideRatio = 1.7f;

}  // namespace

float ScreenMetrics::ScaleFactor() const {
  const Vec2 factors = _safeArea.Size() / MobileRef;
  // The smaller factor lets the reference fit both ways: factors of 0.9 and 0.8 give 0.8.
  return std::min(factors.x, factors.y);
}

ScreenType ScreenMetrics::GetScreenType() const {
  const float ratio = _size.y / _size.x;
  // A tablet must be both large and squat. At 7 inches a ratio of 1.5 is Tablet and 1.65 is Wide;
  // at 6 inches 1.5 is Wide too.
  if (Inches() >= SmallestTabletInches && ratio <= TallestTabletRatio) return ScreenType::Tablet;
  return ratio <= TallestWideRatio ? ScreenType::Wide : ScreenType::Narrow;
}

void GameScaler::Configure(const Attributes& attributes) {
  _centersToSafeArea = attributes.GetBool("center-to-safe-area", true);
}

void GameScaler::OnStart() {
  Node& node = GetNode();
  node.SetScale(node.Scale() * _screen->ScaleFactor());
  if (_centersToSafeArea) node.SetLocalPosition(node.LocalPosition() + _screen->SafeArea().Center());
}

bool ScreenMetrics::IsWideByTargetResolution() const {
  return _safeArea.Size().y / _safeArea.Size().x > MobileRef.y / MobileRef.x;
}

void CanvasScaler::SetReferenceResolution(Vec2 reference, ScaleMode mode) {
  _reference = reference;
  _mode = mode;
  const Vec2 screen = _screen->Size();
  const Vec2 factors = screen / reference;
  const float scale = mode == ScaleMode::Expand ? std::min(factors.x, factors.y) : factors.x;
  Node& node = GetNode();
  node.SetScale(scale);
  // Dividing by the scale makes the scaled node cover the screen exactly. For a 1440x1920 screen
  // and a 1080x1920 reference, MatchWidth scales by 1.33 to a size of 1080x1440, and Expand by 1
  // to 1440x1920.
  node.SetSize(screen / scale);
}

void SafeAreaFitter::Configure(const Attributes& attributes) {
  _calculateTop = attributes.GetBool("safe-top", true);
  _calculateBottom = attributes.GetBool("safe-bottom", true);
  _limitsHeight = attributes.GetBool("limit-height");
}

void SafeAreaFitter::OnStart() {
  Rect area = _screen->SafeArea();
  if (_limitsHeight) {
    const Vec2 half = Vec2(_screen->Size().x, std::min(MaxPixelHeight * _screen->ScaleFactor(), area.Size().y)) / 2.f;
    const Vec2 center(0, area.Center().y);
    area = {center - half, center + half};
  }
  Node& node = GetNode();
  // The area is measured from the screen's centre, anchors from its corner, hence the half: a top
  // edge at 900 on a 2000 high screen becomes 0.95.
  node.SetAnchors(_calculateBottom ? area.min / _screen->Size() + 0.5f : node.AnchorMin(),
                  _calculateTop ? area.max / _screen->Size() + 0.5f : node.AnchorMax());
}

}  // namespace Kelvo::Lumora::Ui
