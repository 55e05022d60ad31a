/*
 * Declares the base of a feature's icon and the view that holds the loaded icons by key. The view
 * drives the icons through the base's virtual methods, which by default just record the state.
 */
#pragma once

#include <map>
#include <set>

#include "board/model/game_model.h"
#include "board/presentation/i_game_icons_view.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Game {

// The root of a feature's icon template derives from it, or is one.
class GameIconBase : public Component, public IGameIconBase {
 public:
  bool IsShown() const { return _isShown; }
  bool IsInteractable() const { return _isInteractable; }

  void DestroyItself() override { GetNode().Destroy(); }
  void OnShow() override { _isShown = true; }
  void OnHide() override { _isShown = false; }
  void SetInteraction(bool isInteractable) override { _isInteractable = isInteractable; }

 protected:
  bool _isShown = false;
  // An icon begins hidden and not interactable, until the view or a derived class says otherwise.
  bool _isInteractable = false;
};

class GameIconsView final : public Component, public IGameIconsView {
 public:
  Task<> UpdateIcons() override;
  // Returns null for a key that is not loaded. The pointer is borrowed and must not be kept past
  // an update that removes the icon.
  IGameIconBase* GetIcon(const std::string& key) const override;
  void RemoveIcon(const GameIconData& data) override;
  void SetInteraction(bool isInteractable) override;
  void PlayEnterAnim(float duration, float delay, const Curve& curve) override;
  void Hide(float duration, float delay, const Curve& curve) override;
  Node& SortingGroup() const override { return GetNode(); }
  // One below the order that `GameCanvasView` starts with, 1010.
  int DefaultSortingOrder() const override { return 1009; }

 private:
  void OnEnable() override;
  // Takes the data by value, because the key is needed again after the load, when the model's list
  // may have changed.
  Task<> InstantiateIcon(GameIconData data);
  void SlideColumns(float x, float duration, float delay, const Curve& curve);
  // Where the columns wait, just beyond the edges of the screen.
  float OffscreenX() const;

  Inject<GameModel> _gameModel{this};
  Child<Node> _leftSide{this, "LeftSide"};
  Child<Node> _rightSide{this, "RightSide"};
  std::map<std::string, Ref<GameIconBase>> _activeIcons;
  // They stay until the next update.
  std::set<std::string> _removedIcons;
};

}  // namespace Kelvo::Lumora::Game
