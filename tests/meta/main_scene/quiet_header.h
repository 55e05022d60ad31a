/*
 * Implements the game header with no state and no effects, for tests whose subject needs a header
 * but does not depend on it. Setters drop what they are given, so getters answer the same whatever
 * was set before.
 */
#pragma once

#include "kit/header/i_game_header_controller.h"

namespace Kelvo::Lumora::MainScene {

// A header that shows nothing and settles at once; a test overrides what it wants to watch.
struct QuietHeader : IGameHeaderController {
  // Stays true even after SetInteraction(false).
  bool IsInteractable() const override { return true; }
  void SetInteraction(bool) override {}
  void SetExitListener(Weak<IGameExitListener>) override {}
  void SetPlusIcon(bool) override {}
  // Returns itself so that calls can be chained; the settings are not kept, and GetHeaderSettings
  // still gives default ones.
  IGameHeaderController& SetHeaderSettings(GameHeaderSettings) override { return *this; }
  GameHeaderSettings GetHeaderSettings() const override { return {}; }
  Task<> UpdateLife(bool) override { return {}; }
  Task<> UpdateLife(int64_t, bool) override { return {}; }
  Task<> UpdateCoin(bool) override { return {}; }
  Task<> UpdateCoin(int64_t, bool) override { return {}; }
  Task<> UpdateStar(bool) override { return {}; }
  Task<> UpdateStar(int64_t, bool) override { return {}; }
  Task<> UpdateHammer(bool) override { return {}; }
  Task<> UpdateHammer(int64_t, bool) override { return {}; }
  void UpdateAll() override {}
  void SetToModelValues() override {}
  Task<> SwitchHeaderToHammer(bool) override { return {}; }
  Task<> Hide(float, float) override { return {}; }
  Task<> Show(float, float) override { return {}; }
  Task<> PicturesReady(GameHeaderSettings) override { return {}; }
};

}  // namespace Kelvo::Lumora::MainScene
