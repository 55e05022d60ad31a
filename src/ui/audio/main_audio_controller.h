#pragma once

#include "app/services/audio/audio_container.h"
#include "ui/audio/i_main_audio_controller.h"

namespace Kelvo::Lumora::Popups {
class UserLocalSettingsViewModel;
}

namespace Kelvo::Lumora::Ui {

enum class PmSoundType { None, TileTap, TileMerge };
enum class PmMusicType { None, MainTheme, PuzzleTheme };

class MainAudioController final : public Object, public IMainAudioController {
 public:
  void PlayMainThemeMusic() override { PlayTheme(PmMusicType::MainTheme); }
  void PlayLevelTheme() override { PlayTheme(PmMusicType::PuzzleTheme); }
  void PlayLastMusic() override { PlayTheme(_lastTheme); }
  void StopMusic() override { _audio->StopMusic(); }
  void PlayTileTap() override { PlayEffect(PmSoundType::TileTap); }
  void PlayTileMerge() override { PlayEffect(PmSoundType::TileMerge); }

 private:
  using Sounds = Services::AudioContainer<PmSoundType>;
  using Themes = Services::AudioContainer<PmMusicType>;

  void PlayTheme(PmMusicType theme);
  void PlayEffect(PmSoundType effect);

  Inject<Services::KelvoAudioManager> _audio{this};
  Inject<Popups::UserLocalSettingsViewModel> _localSettings{this};
  Ref<Sounds> _sounds = Make<Sounds>("local_sounds");
  Ref<Themes> _themes = Make<Themes>("local_musics");
  PmMusicType _lastTheme = PmMusicType::None;
};

}  // namespace Kelvo::Lumora::Ui
