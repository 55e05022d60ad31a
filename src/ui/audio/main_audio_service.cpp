/*
 * Loads a chosen theme and then loops it, while effects play from clips already loaded. A load
 * carries the request number of its choice and plays only if no later choice or stop has raised
 * the count.
 */
#include "ui/audio/main_audio_service.h"

#include "ui/audio/user_local_settings_view_model.h"

namespace Kelvo::Lumora::Ui {

void MainAudioService::PlayTheme(PmMusicType theme) {
  _lastTheme = theme;
  // Raised before the switch is asked, so a choice made with music off still cancels an earlier
  // load.
  ++_themeRequest;
  if (_localSettings->MusicEnabled()) StartTheme(theme, _themeRequest).RunSilent();
}

void MainAudioService::StopMusic() {
  ++_themeRequest;
  _audio->StopMusic();
}

void MainAudioService::StopMusicSlowly(float transitionDuration) {
  ++_themeRequest;
  _audio->StopMusicSlowly(transitionDuration).RunSilent();
}

Task<> MainAudioService::StartTheme(PmMusicType theme, int request) {
  const Services::KelvoSound sound = co_await _themes->LoadAudioItem(theme);
  // Another theme, or a stop, came while it was read.
  if (request != _themeRequest) co_return;
  co_await _audio->PlayMusic({sound, /*loop=*/true});
}

void MainAudioService::PlayEffect(PmSoundType effect) {
  if (_localSettings->SfxEnabled()) _audio->PlaySound(_sounds->GetAudioItem(effect)).RunSilent();
}

}  // namespace Kelvo::Lumora::Ui
