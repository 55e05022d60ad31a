#pragma once

#include "engine/core.h"
#include "kit/header/game_header_settings.h"
#include "ui/particles/i_particle_target.h"

namespace Kelvo::Lumora::MainScene {

class LifeView;

// The header's elements that a tutorial dims; the others return to their own colours.
struct HeaderFade {
  bool hammer = false;
  bool life = false;
  bool coin = false;
  bool star = false;
  bool exit = false;
  bool settings = false;
  bool mainMenu = false;
};

// The header on the screen. Most callers want `IGameHeaderController`, which also keeps the counters right.
class IGameHeaderView {
 public:
  virtual ~IGameHeaderView() = default;

  virtual bool IsInteractable() const = 0;
  virtual void SetInteraction(bool isInteractable) = 0;
  virtual GameHeaderSettings Settings() const = 0;
  virtual void SetGameHeaderSettings(GameHeaderSettings settings) = 0;

  // False once a hide has ended.
  virtual bool IsVisible() const = 0;
  virtual Task<> HideHeader(float duration, float delay) = 0;
  virtual Task<> ShowHeader(float duration, float delay) = 0;
  virtual void WarmUpAnimations() = 0;
  virtual Task<> SwitchHeaderToHammer(bool showHammer) = 0;

  // Pulses the star counter.
  virtual void PlayStartHitAnimation() = 0;
  // Moves the coins and stars to where the level-complete screen wants them, or back.
  virtual void SetLevelCompletePositions(bool state) = 0;
  // `color` is a grey level from 0 to 1.
  virtual void SetGameHeaderFade(HeaderFade fade, float duration, float color) = 0;

  virtual LifeView& GetLifeView() = 0;
  virtual Ui::IParticleTarget& GetHammerView() = 0;
};

}  // namespace Kelvo::Lumora::MainScene
