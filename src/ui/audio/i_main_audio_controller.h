#pragma once

namespace Kelvo::Lumora::Ui {

// The game's music and sounds, played only while the player has them switched on.
class IMainAudioController {
 public:
  virtual ~IMainAudioController() = default;

  // A theme is remembered even while music is off, for `PlayLastMusic`.
  virtual void PlayMainThemeMusic() = 0;
  virtual void PlayLevelTheme() = 0;
  virtual void PlayLastMusic() = 0;
  virtual void StopMusic() = 0;

  virtual void PlayTileTap() = 0;
  virtual void PlayTileMerge() = 0;

  // Moments that have no sound of their own.
  virtual void PlayButtonClick() {}
  virtual void PlayTooltipOpen() {}
  virtual void PlayTooltipClose() {}
  virtual void PlayMenuOpen() {}
  virtual void PlayMenuHide() {}
};

}  // namespace Kelvo::Lumora::Ui
