#pragma once

#include <cstdint>

#include "engine/core.h"
#include "kit/header/game_header_settings.h"

namespace Kelvo::Lumora::MainScene {

// Receives the header's exit button.
class IGameExitListener {
 public:
  virtual ~IGameExitListener() = default;
  virtual void Exit() = 0;

  Event<> OnExitButtonClicked;
};

// The counters and buttons at the top of every screen. What a counter shows may trail the player's real amount.
class IGameHeaderController {
 public:
  virtual ~IGameHeaderController() = default;

  // While it is off, the buttons ignore presses.
  virtual bool IsInteractable() const = 0;
  virtual void SetInteraction(bool state) = 0;
  virtual void SetExitListener(Weak<IGameExitListener> listener) = 0;
  virtual void SetPlusIcon(bool isEnabled) = 0;
  virtual IGameHeaderController& SetHeaderSettings(GameHeaderSettings settings) = 0;
  virtual GameHeaderSettings GetHeaderSettings() const = 0;

  // Without an amount a counter goes to the player's; with one, that is added to what it shows.
  // The task ends with the counting.
  virtual Task<> UpdateLife(bool animate) = 0;
  virtual Task<> UpdateLife(int64_t amount, bool animate) = 0;
  virtual Task<> UpdateCoin(bool animate) = 0;
  virtual Task<> UpdateCoin(int64_t amount, bool animate) = 0;
  virtual Task<> UpdateStar(bool animate) = 0;
  virtual Task<> UpdateStar(int64_t amount, bool animate) = 0;
  virtual Task<> UpdateHammer(bool animate) = 0;
  virtual Task<> UpdateHammer(int64_t amount, bool animate) = 0;
  // All four go to the player's amounts at once; `SetToModelValues` refreshes the life countdown too.
  virtual void UpdateAll() = 0;
  virtual void SetToModelValues() = 0;
  // The coins and hammers show the player's amounts less those that are still to fly in, whatever they showed
  // before: the flights count them up to the player's, so the counters never go down on the way.
  void ShowAwaitingFlights(int64_t coins, int64_t hammers) {
    UpdateCoin(false).RunSilent();
    UpdateCoin(-coins, false).RunSilent();
    UpdateHammer(false).RunSilent();
    UpdateHammer(-hammers, false).RunSilent();
  }

  // Swaps the life counter for the hammers, or back.
  virtual Task<> SwitchHeaderToHammer(bool showHammer) = 0;
  // Slide the whole header.
  virtual Task<> Hide(float duration, float delay) = 0;
  virtual Task<> Show(float duration, float delay) = 0;
  // Ends once the pictures of what these settings show are decoded and in the driver, those of buttons that are off
  // until then among them, so that the frame that turns them on decodes and uploads none of them.
  virtual Task<> PicturesReady(GameHeaderSettings settings) = 0;
};

}  // namespace Kelvo::Lumora::MainScene
