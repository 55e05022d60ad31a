#pragma once

#include "ui/audio/audio_container.h"

namespace Kelvo::Lumora::Popups {
class UserLocalSettingsViewModel;
}

namespace Kelvo::Lumora::Ui {

enum class PmSoundType { None, TileTap, TileMerge };
enum class PmMusicType { None, MainTheme, PuzzleTheme };

// The game's two themes and two effects, looked up under the labels "local_musics" and "local_sounds". Each call reads
// the player's switches anew.
class IMainAudioService {
 public:
  virtual ~IMainAudioService() = default;

  // A theme is remembered even while music is off, for `PlayLastMusic`. A new theme replaces the old one as soon as it
  // is read, which may take some frames; one that is replaced or stopped before then never plays.
  virtual void PlayMainThemeMusic() = 0;
  virtual void PlayLevelThemeMusic() = 0;
  virtual void PlayLastMusic() = 0;
  virtual void StopMusic() = 0;
  // The music plays on in silence.
  virtual void StopMusicSlowly(float transitionDuration) = 0;

  virtual void PlayTileTap() = 0;
  virtual void PlayTileMerge() = 0;

  // Moments that have no sound of their own.
  virtual void PlayButtonClick() {}
  virtual void PlayTooltipOpen() {}
  virtual void PlayTooltipClose() {}
  virtual void PlayMenuOpen() {}
  virtual void PlayMenuHide() {}
};

class MainAudioService final : public Object, public IMainAudioService {
 public:
  void PlayMainThemeMusic() override { PlayTheme(PmMusicType::MainTheme); }
  void PlayLevelThemeMusic() override { PlayTheme(PmMusicType::PuzzleTheme); }
  void PlayLastMusic() override { PlayTheme(_lastTheme); }
  void StopMusic() override;
  void StopMusicSlowly(float transitionDuration) override;
  void PlayTileTap() override { PlayEffect(PmSoundType::TileTap); }
  void PlayTileMerge() override { PlayEffect(PmSoundType::TileMerge); }

 private:
  using Sounds = Services::AudioContainer<PmSoundType>;
  using Themes = Services::AudioContainer<PmMusicType>;

  void PlayTheme(PmMusicType theme);
  void PlayEffect(PmSoundType effect);
  Task<> StartTheme(PmMusicType theme, int request);

  Inject<Services::KelvoAudioManager> _audio{this};
  Inject<Popups::UserLocalSettingsViewModel> _localSettings{this};
  Ref<Sounds> _sounds = Make<Sounds>("local_sounds");
  Ref<Themes> _themes = Make<Themes>("local_musics", Themes::Keeping::WhileHeld);
  // Nothing plays for None, before any theme was chosen.
  PmMusicType _lastTheme = PmMusicType::None;
  // Counts the choices and stops of music, so that a read that ends after a later one is dropped.
  int _themeRequest = 0;
};

}  // namespace Kelvo::Lumora::Ui
