#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::MainScene {

// The full-screen loading picture. Its template is "LevelLoading".
class ILevelLoadingView {
 public:
  virtual ~ILevelLoadingView() = default;

  virtual Task<> Show() = 0;
  virtual void ShowInstant() = 0;
  virtual Task<> Hide() = 0;
  // Takes a layer of the table in docs/engine.md.
  virtual void OverrideSortingOrder(int order) = 0;
  virtual void SetDefaultSortingOrder() = 0;
};

}  // namespace Kelvo::Lumora::MainScene
