#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/runtime/inject.h"
#include "engine/runtime/object.h"
#include "engine/runtime/task.h"

struct Mix_Chunk;

namespace Kelvo::Engine {

struct MixerLibrary;

struct Playback {
  float volume = 1;
  // Where in the clip to start, in seconds.
  float offset = 0;
  bool loop = false;
};

// Numbered voices that each play one clip: first the effect voices, then the music voices.
// A voice's state follows the frame clock rather than the device, so the game behaves the same when it is silent.
class Mixer final : public Object, public IInitializable {
 public:
  static constexpr int EffectVoices = 15;
  static constexpr int MusicVoices = 2;
  static constexpr int FirstMusicVoice = EffectVoices;

  enum class Output { Device, Silent };

  // Silent too, with a warning, when the machine has no sound device.
  explicit Mixer(Output output = Output::Device) : _output(output) {}
  ~Mixer() override;

  // Starts opening the device, which takes a tenth of a second or more, from the next frame on unless it is held by
  // then; what is played meanwhile is heard from where it has got to once the device is open.
  void Initialize() override;
  // Keeps the device from opening until it is let go of. A window holds it until its first picture has shown: opening
  // it loads the sound system's libraries, a hundred and more, and the window's loading of the graphics driver waited
  // for each.
  void HoldDevice() { _isHeld = true; }
  void LetGoOfDevice() { _isHeld = false; }

  // Replaces whatever the voice was playing.
  void Play(int voice, std::shared_ptr<const AudioClip> clip, Playback playback = {});
  void Stop(int voice);
  bool IsPlaying(int voice) const;
  // Whether what it plays may yet be heard: not where it is silent, nor once its device could not be opened. What it
  // plays otherwise needs only its clip's length.
  bool IsHeard() const { return _output == Output::Device && !_isDeviceMissing; }
  // What the voice was given, even if that has played out; null after Stop.
  const AudioClip* Clip(int voice) const { return _voices.at(voice).clip.get(); }

  // From 0 to 1.
  float Volume(int voice) const { return _voices.at(voice).volume; }
  void SetVolume(int voice, float volume);

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    // When the clip's beginning was, or would have been, played; in unscaled time.
    double startTime = 0;
    double endTime = 0;
    bool loop = false;
    // What the device is reading, where that is not the clip's own samples.
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
  };

  Task<> OpenDevice();
  void PlayOnDevice(int voice, float offset);

  Output _output;
  std::array<Voice, EffectVoices + MusicVoices> _voices;
  // Set once the device has opened.
  const MixerLibrary* _library = nullptr;
  bool _hasDevice = false;
  bool _isDeviceMissing = false;
  bool _isHeld = false;
};

}  // namespace Kelvo::Engine
