#include "engine/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/runtime/console.h"
#include "engine/runtime/runtime.h"

namespace Kelvo::Engine {
namespace {

constexpr int BufferSamples = 1024;
constexpr int AllChannels = -1;
constexpr int Forever = -1;

// The device can only start at the beginning, so a loop carries the part that it skips at its end.
std::vector<int16_t> SamplesToPlay(const AudioClip& clip, float offset, bool loop) {
  const auto& all = clip.Samples();
  const auto start = all.begin() + std::min(static_cast<size_t>(offset * AudioClip::SampleRate), all.size());
  std::vector<int16_t> samples(start, all.end());
  if (loop) samples.insert(samples.end(), all.begin(), start);
  return samples;
}

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card the ALSA library prints a page of its own errors to the terminal before SDL
// reports the one line that matters, so it is kept quiet while the device opens.
class QuietAlsa {
 public:
  QuietAlsa() {
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::string_view(driver) != "alsa") return;
    _library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (_library) _setHandler = reinterpret_cast<SetHandler>(dlsym(_library, "snd_lib_error_set_handler"));
    if (_setHandler) _setHandler(IgnoreAlsaMessage);
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;
  ~QuietAlsa() {
    // Null restores the library's own printing.
    if (_setHandler) _setHandler(nullptr);
    if (_library) dlclose(_library);
  }

 private:
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);

  void* _library = nullptr;
  SetHandler _setHandler = nullptr;
};

}  // namespace

Mixer::Mixer(Output output) {
  if (output == Output::Device) OpenDevice();
}

Mixer::~Mixer() {
  if (!_hasDevice) return;
  for (int voice = 0; voice < std::ssize(_voices); ++voice) Stop(voice);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::OpenDevice() {
  const bool hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  {
    const QuietAlsa quiet;
    _hasDevice = hasDriver && Mix_OpenAudioDevice(AudioClip::SampleRate, AUDIO_S16SYS, /*channels=*/1, BufferSamples,
                                                  /*device=*/nullptr, /*allowed_changes=*/0) == 0;
  }
  if (!_hasDevice) {
    Console::Warning(fmt::format("Playing without sound: {}", SDL_GetError()));
    if (hasDriver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(static_cast<int>(_voices.size()));
  GetRuntime().Paused.Subscribe(this, [] { Mix_Pause(AllChannels); });
  GetRuntime().Resumed.Subscribe(this, [] { Mix_Resume(AllChannels); });
}

void Mixer::Play(int voice, std::shared_ptr<const AudioClip> clip, Playback playback) {
  Stop(voice);
  if (!clip) return;
  Voice& state = _voices.at(voice);
  const float offset = std::clamp(playback.offset, 0.f, clip->Length());
  state.endTime = playback.loop ? std::numeric_limits<double>::infinity()
                                : GetRuntime().Time(Clock::Unscaled) + (clip->Length() - offset);
  state.clip = std::move(clip);
  SetVolume(voice, playback.volume);
  if (!_hasDevice) return;

  state.samples = SamplesToPlay(*state.clip, offset, playback.loop);
  state.chunk =
      Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(state.samples.data()), state.samples.size() * sizeof(int16_t));
  Mix_PlayChannel(voice, state.chunk, playback.loop ? Forever : 0);
}

void Mixer::Stop(int voice) {
  Voice& state = _voices.at(voice);
  // This also halts the channel that plays it.
  if (state.chunk) Mix_FreeChunk(state.chunk);
  state = {.volume = state.volume};
}

bool Mixer::IsPlaying(int voice) const {
  const Voice& state = _voices.at(voice);
  return state.clip && GetRuntime().Time(Clock::Unscaled) < state.endTime;
}

void Mixer::SetVolume(int voice, float volume) {
  _voices.at(voice).volume = std::clamp(volume, 0.f, 1.f);
  if (_hasDevice) Mix_Volume(voice, static_cast<int>(std::lround(Volume(voice) * MIX_MAX_VOLUME)));
}

}  // namespace Kelvo::Engine
