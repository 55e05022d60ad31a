#include "ui/audio/main_audio_service.h"

#include "ui/audio/user_local_settings_view_model.h"

namespace Kelvo::Lumora::Ui {

void MainAudioService::PlayTheme(PmMusicType theme) {
  _lastTheme = theme;
  if (_localSettings->MusicEnabled()) _audio->PlayMusic({_themes->GetAudioItem(theme), /*loop=*/true}).RunSilent();
}

void MainAudioService::PlayEffect(PmSoundType effect) {
  if (_localSettings->SfxEnabled()) _audio->PlaySound(_sounds->GetAudioItem(effect)).RunSilent();
}

}  // namespace Kelvo::Lumora::Ui
