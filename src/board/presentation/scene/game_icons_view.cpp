/*
 * Keeps two columns of feature icons in line with the game model and slides them in from both
 * sides of the screen. An update first loads what the model lists and then destroys the icons
 * marked by `RemoveIcon`. Showing, hiding and interaction calls reach just the icons loaded by
 * then.
 */
#include "board/presentation/scene/game_icons_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<GameIconBase, GameIconsView> Registration;

constexpr float ShownX = 402.8f;

}  // namespace

void GameIconsView::OnEnable() {
  GetNode().SetSortingOrder(DefaultSortingOrder());
  _leftSide->SetLocalPosition({-OffscreenX(), _leftSide->LocalPosition().y});
  _rightSide->SetLocalPosition({OffscreenX(), _rightSide->LocalPosition().y});
}

Task<> GameIconsView::UpdateIcons() {
  std::vector<Task<>> loads;
  for (const GameIconData& data : _gameModel->activeIcons) loads.push_back(InstantiateIcon(data));
  co_await WhenAll(std::move(loads));
  // Only loaded keys are ever marked and icons leave the map only here, so `extract` finds each
  // key. The exchange empties the set, so a mark counts for one update.
  for (const std::string& key : std::exchange(_removedIcons, {})) _activeIcons.extract(key).mapped()->DestroyItself();
}

Task<> GameIconsView::InstantiateIcon(GameIconData data) {
  // Clearing the mark comes before the early return; otherwise an icon that was removed and then
  // listed again would be destroyed at the end of this update.
  _removedIcons.erase(data.iconKey);
  if (_activeIcons.contains(data.iconKey)) co_return;
  const Ref<Node> side((data.side == GameIconData::GameIconSide::Right ? _rightSide : _leftSide).Get());
  const auto icon = co_await Services::InstantiateComponent<GameIconBase>(*this, data.iconKey, side);
  // Another update may have stored the same key during the load. The first icon then stays and
  // this one is destroyed. A failed load stores nothing.
  if (icon && !_activeIcons.try_emplace(data.iconKey, icon).second) icon->DestroyItself();
}

IGameIconBase* GameIconsView::GetIcon(const std::string& key) const {
  return _activeIcons.contains(key) ? _activeIcons.at(key).Get() : nullptr;
}

void GameIconsView::RemoveIcon(const GameIconData& data) {
  if (_activeIcons.contains(data.iconKey)) _removedIcons.insert(data.iconKey);
}

void GameIconsView::SetInteraction(bool isInteractable) {
  for (const auto& [key, icon] : _activeIcons) icon->SetInteraction(isInteractable);
}

void GameIconsView::PlayEnterAnim(float duration, float delay, const Curve& curve) {
  SlideColumns(ShownX, duration, delay, curve);
  for (const auto& [key, icon] : _activeIcons) icon->OnShow();
}

void GameIconsView::Hide(float duration, float delay, const Curve& curve) {
  SlideColumns(OffscreenX(), duration, delay, curve);
  for (const auto& [key, icon] : _activeIcons) icon->OnHide();
}

// The division turns a screen width into the node's local units: a width of 1000 at scale 2 gives
// 500.
float GameIconsView::OffscreenX() const { return ScreenWidth / GetNode().Scale().x; }

void GameIconsView::SlideColumns(float x, float duration, float delay, const Curve& curve) {
  Tweens::LocalMoveX(_leftSide, -x, duration).SetDelay(delay).SetEase(curve);
  Tweens::LocalMoveX(_rightSide, x, duration).SetDelay(delay).SetEase(curve);
}

}  // namespace Kelvo::Lumora::Game
