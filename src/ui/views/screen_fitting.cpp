#include "ui/views/screen_fitting.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<GameScaler, ScreenFitter> Registration;

constexpr float SmallestTabletInches = 6.5f;
constexpr float TallestTabletRatio = 1.6f;
constexpr float TallestWideRatio = 1.7f;

}  // namespace

float ScreenMetrics::ScaleFactor() const {
  const Vec2 factors = _safeArea.Size() / MobileRef;
  return std::min(factors.x, factors.y);
}

ScreenType ScreenMetrics::GetScreenType() const {
  const float ratio = _size.y / _size.x;
  if (glm::length(_size) / _dpi >= SmallestTabletInches && ratio <= TallestTabletRatio) return ScreenType::Tablet;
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

}  // namespace Kelvo::Lumora::Ui
