/*
 * Shares one mixer's voices between sounds and music. A sound takes the first idle voice and is
 * found again by its clip, since no handle is given out. Music uses two voice indices that swap at
 * a cross-fade, so that `_activeMusic` names the newest music. Gradual volume changes go through
 * `Fade`, which advances once a frame; other calls can run in between and swap the indices.
 */
#include "ui/audio/kelvo_audio_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/runtime.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Services {

Task<> KelvoAudioManager::PlaySound(KelvoSound sound) {
  if (!sound.audioClip) co_return;
  // The wait comes before the search, so a delayed sound holds no voice meanwhile.
  if (sound.delay > 0) co_await DelayUnscaled(sound.delay);
  for (int voice = 0; voice < Mixer::EffectVoices; ++voice) {
    if (_mixer->IsPlaying(voice)) continue;
    _mixer->Play(voice, sound.audioClip, {.volume = sound.volume, .offset = sound.fastForward});
    co_return;
  }
  KelvoLogger::Error("There is no available audio sources in the pool!!!");
}

void KelvoAudioManager::StopSound(const KelvoSound& sound) {
  if (const auto voice = FindVoice(sound)) _mixer->Stop(*voice);
}

Task<> KelvoAudioManager::StopSoundSlowly(KelvoSound sound, float transitionDuration) {
  if (const auto voice = FindVoice(sound)) co_await Fade(*voice, 0, transitionDuration);
}

bool KelvoAudioManager::IsActive(const KelvoSound& sound) const {
  return FindVoice(sound) || Plays(_activeMusic, sound);
}

Task<> KelvoAudioManager::SetMusicVolume(float volume, float transitionDuration, std::optional<float> duration) {
  // With a transition of 0.5 the volume moves in 0.5 seconds, and after the hold it returns in
  // 2.5.
  constexpr float ReturnSlowness = 5;
  if (!_mixer->IsPlaying(_activeMusic)) co_return;
  const float formerVolume = _mixer->Volume(_activeMusic);
  co_await Fade(_activeMusic, volume, transitionDuration);
  if (!duration) co_return;
  co_await Delay(*duration);
  co_await Fade(_activeMusic, formerVolume, ReturnSlowness * transitionDuration);
}

void KelvoAudioManager::Dispose() {
  _mixer->Stop(_activeMusic);
  _mixer->Stop(_passiveMusic);
}

Task<> KelvoAudioManager::StartMusic(KelvoMusic music, bool crossFade) {
  // Refers into the coroutine's own copy of `music`, so it stays valid across the waits below.
  const KelvoSound& sound = music.sound;
  if (!sound.audioClip) co_return;
  if (sound.delay > 0) co_await DelayUnscaled(sound.delay);
  if (!crossFade || !_mixer->IsPlaying(_activeMusic)) {
    _mixer->Play(_activeMusic, sound.audioClip, {sound.volume, sound.fastForward, music.loop});
    co_return;
  }
  // The roles change at once, so that a stop or another change during the fade meets the new music.
  std::swap(_activeMusic, _passiveMusic);
  // Copied, because another cross-fade may swap the members during the wait.
  const int fading = _passiveMusic;
  _mixer->Play(_activeMusic, sound.audioClip, {0, sound.fastForward, music.loop});
  co_await WhenAll(Fade(fading, 0, MusicTransitionTimeSeconds),
                   Fade(_activeMusic, sound.volume, MusicTransitionTimeSeconds));
  // A cross-fade begun meanwhile has made this voice the active one again, with newer music on it,
  // which must not be stopped.
  if (fading == _passiveMusic) _mixer->Stop(fading);
}

// Starts from the volume the voice has now, and needs a duration above 0 to reach the target. The
// cap at 1 makes a long last frame end on the target: 1.03 seconds into a fade of 1 counts as 1.
Task<> KelvoAudioManager::Fade(int voice, float target, float duration) {
  const float start = _mixer->Volume(voice);
  for (float elapsed = 0; elapsed < duration;) {
    co_await NextFrame();
    elapsed += GetRuntime().DeltaTime();
    _mixer->SetVolume(voice, std::lerp(start, target, std::min(elapsed / duration, 1.f)));
  }
}

// Compares the clip object itself, so copies of a `KelvoSound` match whatever their volume or
// delay.
bool KelvoAudioManager::Plays(int voice, const KelvoSound& sound) const {
  return _mixer->IsPlaying(voice) && _mixer->Clip(voice) == sound.audioClip.get();
}

std::optional<int> KelvoAudioManager::FindVoice(const KelvoSound& sound) const {
  for (int voice = 0; voice < Mixer::EffectVoices; ++voice) {
    if (Plays(voice, sound)) return voice;
  }
  return std::nullopt;
}

}  // namespace Kelvo::Lumora::Services
