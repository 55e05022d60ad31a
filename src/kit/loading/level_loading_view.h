/*
 * Fades a full-screen node in and out, where a hide first waits for the pictures below it.
 */
#pragma once

#include "engine/graphics/picture_gate.h"
#include "engine/motion/tween.h"
#include "engine/view.h"
#include "kit/loading/i_level_loading_view.h"

namespace Kelvo::Lumora::MainScene {

class LevelLoadingView final : public Component, public ILevelLoadingView {
 public:
  Task<> Show() override;
  void ShowInstant() override;
  Task<> Hide() override;
  void OverrideSortingOrder(int order) override { GetNode().SetLayer(order); }
  void SetDefaultSortingOrder() override { GetNode().SetLayer(_defaultLayer); }

 private:
  // Keeps the template's own layer for `SetDefaultSortingOrder` to restore.
  void Configure(const Attributes&) override { _defaultLayer = GetNode().Layer(); }
  Tween FadeTo(float alpha);

  Inject<PictureGate> _pictures{this};
  std::optional<int> _defaultLayer;
  // Goes up with each show; a hide that had to wait gives up if it has changed.
  int _showings = 0;
  Tween _fade;
};

}  // namespace Kelvo::Lumora::MainScene
