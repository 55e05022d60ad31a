#pragma once

#include <memory>
#include <optional>

#include "engine/audio/mixer.h"
#include "engine/core.h"

namespace Kelvo::Lumora::Services {

// Nothing is played for one without a clip. Times are in seconds.
struct KelvoSound {
  std::shared_ptr<const AudioClip> audioClip;
  float volume = 1;
  float fastForward = 0;
  float delay = 0;
};

struct KelvoMusic {
  KelvoSound sound;
  bool loop = false;
};

// Plays sounds on a pool of voices, and music on one voice while a second stands by for cross-fades.
class KelvoAudioManager final : public Object, public IDisposable {
 public:
  static constexpr float MusicTransitionTimeSeconds = 1;

  // A sound is dropped when every voice is busy.
  Task<> PlaySound(KelvoSound sound);
  // These two act on the first voice that plays the sound's clip.
  void StopSound(const KelvoSound& sound);
  Task<> StopSoundSlowly(KelvoSound sound, float transitionDuration);
  bool IsActive(const KelvoSound& sound) const;

  Task<> PlayMusic(KelvoMusic music) { return StartMusic(std::move(music), /*crossFade=*/false); }
  Task<> PlayMusicWithTransition(KelvoMusic music) { return StartMusic(std::move(music), /*crossFade=*/true); }
  // With a duration, the former volume comes back after it, five times as slowly.
  Task<> SetMusicVolume(float volume, float transitionDuration, std::optional<float> duration = {});
  // The music runs on in silence.
  Task<> StopMusicSlowly(float transitionDuration) { return Fade(_activeMusic, 0, transitionDuration); }
  void StopMusic() { _mixer->Stop(_activeMusic); }

  void Dispose() override;

 private:
  Task<> StartMusic(KelvoMusic music, bool crossFade);
  Task<> Fade(int voice, float target, float duration);
  bool Plays(int voice, const KelvoSound& sound) const;
  std::optional<int> FindVoice(const KelvoSound& sound) const;

  Inject<Mixer> _mixer{this};
  int _activeMusic = Mixer::FirstMusicVoice;
  int _passiveMusic = Mixer::FirstMusicVoice + 1;
};

}  // namespace Kelvo::Lumora::Services
