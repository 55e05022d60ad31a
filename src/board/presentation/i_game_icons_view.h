#pragma once

#include <string>

#include "engine/core.h"

namespace Kelvo::Engine {
class Curve;
class Node;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora::Game {

struct GameIconData;

// An icon that a feature shows beside the board.
class IGameIconBase {
 public:
  virtual ~IGameIconBase() = default;

  virtual void DestroyItself() = 0;
  virtual void OnShow() = 0;
  virtual void OnHide() = 0;
  virtual void SetInteraction(bool isInteractable) = 0;
};

// The two columns of such icons. The scene "Game" exports it.
class IGameIconsView {
 public:
  virtual ~IGameIconsView() = default;

  // Makes the icons that the game model lists, and destroys the removed ones.
  virtual Task<> UpdateIcons() = 0;
  // Null if there is none of that key.
  virtual IGameIconBase* GetIcon(const std::string& key) const = 0;
  virtual void RemoveIcon(const GameIconData& data) = 0;
  virtual void SetInteraction(bool isInteractable) = 0;
  // Slide the columns in and out with the board.
  virtual void PlayEnterAnim(float duration, float delay, const Curve& curve) = 0;
  virtual void Hide(float duration, float delay, const Curve& curve) = 0;
  virtual Node& SortingGroup() const = 0;
  virtual int DefaultSortingOrder() const = 0;
};

}  // namespace Kelvo::Lumora::Game
