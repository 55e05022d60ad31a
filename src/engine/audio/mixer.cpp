#include "engine/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/runtime/console.h"
#include "engine/runtime/runtime.h"

namespace Kelvo::Engine {

// The mixer's library, loaded as the device opens. Linked to the program, it brought with it the libraries of a dozen
// codecs and a synthesiser, which the game never uses, since it plays its own samples: they took the loader some 7 ms
// before `main`, on the way to the first picture.
struct MixerLibrary {
  decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
  decltype(&Mix_PlayChannel) playChannel = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_Pause) pause = nullptr;
  decltype(&Mix_Resume) resume = nullptr;
};

namespace {

constexpr int BufferSamples = 1024;
constexpr int AllChannels = -1;
constexpr int Forever = -1;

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

constexpr const char* MixerLibraryFile = "libSDL2_mixer-2.0.so.0";

// Null, with SDL's error set, where the library or one of its calls cannot be found. It stays loaded for the process.
const MixerLibrary* LoadMixerLibrary() {
  static const std::optional<MixerLibrary> loaded = []() -> std::optional<MixerLibrary> {
    void* const library = SDL_LoadObject(MixerLibraryFile);
    if (!library) return std::nullopt;
    MixerLibrary calls;
    bool isWhole = true;
    const auto find = [&]<typename Call>(Call& call, const char* name) {
      call = reinterpret_cast<Call>(SDL_LoadFunction(library, name));
      isWhole = isWhole && call;
    };
    find(calls.openAudioDevice, "Mix_OpenAudioDevice");
    find(calls.closeAudio, "Mix_CloseAudio");
    find(calls.allocateChannels, "Mix_AllocateChannels");
    find(calls.quickLoadRaw, "Mix_QuickLoad_RAW");
    find(calls.playChannel, "Mix_PlayChannel");
    find(calls.freeChunk, "Mix_FreeChunk");
    find(calls.volume, "Mix_Volume");
    find(calls.pause, "Mix_Pause");
    find(calls.resume, "Mix_Resume");
    if (isWhole) return calls;
    SDL_UnloadObject(library);
    return std::nullopt;
  }();
  return loaded ? &*loaded : nullptr;
}

}  // namespace

void Mixer::Initialize() {
  if (_output == Output::Device) OpenDevice().RunSilent();
}

Mixer::~Mixer() {
  if (!_hasDevice) return;
  for (int voice = 0; voice < std::ssize(_voices); ++voice) Stop(voice);
  _library->closeAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// On a worker thread, since most of the time goes in waiting for the sound system. No other call reaches SDL's audio
// or the mixer until it has ended.
Task<> Mixer::OpenDevice() {
  co_await WaitWhile([this] { return _isHeld; });
  const auto failure = std::make_shared<std::optional<std::string>>();
  const auto library = std::make_shared<const MixerLibrary*>(nullptr);
  co_await RunInBackground([failure, library] {
    const bool hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    *library = hasDriver ? LoadMixerLibrary() : nullptr;
    bool isOpen = false;
    if (*library) {
      const QuietAlsa quiet;
      isOpen = (*library)->openAudioDevice(AudioClip::SampleRate, AUDIO_S16SYS, /*channels=*/1, BufferSamples,
                                           /*device=*/nullptr, /*allowed_changes=*/0) == 0;
    }
    if (!isOpen) {
      // SDL keeps its error for each thread.
      *failure = SDL_GetError();
      if (hasDriver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // SDL did not start this thread, so it would keep that error's memory for good.
    SDL_TLSCleanup();
  });
  if (*failure) {
    _isDeviceMissing = true;
    Console::Warning(fmt::format("Playing without sound: {}", **failure));
    co_return;
  }
  _library = *library;
  _hasDevice = true;
  _library->allocateChannels(static_cast<int>(_voices.size()));
  GetRuntime().Paused.Subscribe(this, [this] { _library->pause(AllChannels); });
  GetRuntime().Resumed.Subscribe(this, [this] { _library->resume(AllChannels); });
  const double now = GetRuntime().Time(Clock::Unscaled);
  for (int voice = 0; voice < std::ssize(_voices); ++voice) {
    SetVolume(voice, Volume(voice));
    if (IsPlaying(voice)) PlayOnDevice(voice, static_cast<float>(now - _voices[voice].startTime));
  }
}

void Mixer::Play(int voice, std::shared_ptr<const AudioClip> clip, Playback playback) {
  Stop(voice);
  if (!clip) return;
  Voice& state = _voices.at(voice);
  const float offset = std::clamp(playback.offset, 0.f, clip->Length());
  const double now = GetRuntime().Time(Clock::Unscaled);
  state.startTime = now - offset;
  state.endTime = playback.loop ? std::numeric_limits<double>::infinity() : now + (clip->Length() - offset);
  state.loop = playback.loop;
  state.clip = std::move(clip);
  SetVolume(voice, playback.volume);
  if (_hasDevice) PlayOnDevice(voice, offset);
}

void Mixer::PlayOnDevice(int voice, float offset) {
  Voice& state = _voices.at(voice);
  if (state.loop && state.clip->Length() > 0) offset = std::fmod(offset, state.clip->Length());
  const std::vector<int16_t>& all = state.clip->Samples();
  const auto start = all.begin() + std::min(static_cast<size_t>(offset * AudioClip::SampleRate), all.size());
  // The device reads the clip's own samples, which the voice holds, from the offset on. It can only start a loop at the
  // beginning, though, so a loop that starts later plays a copy that carries the part that it skips at its end.
  std::span<const int16_t> samples(start, all.end());
  if (state.loop && start != all.begin()) {
    state.samples.assign(start, all.end());
    state.samples.insert(state.samples.end(), all.begin(), start);
    samples = state.samples;
  }
  // The device only reads what it is given.
  state.chunk =
      _library->quickLoadRaw(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())), samples.size_bytes());
  _library->playChannel(voice, state.chunk, state.loop ? Forever : 0);
}

void Mixer::Stop(int voice) {
  Voice& state = _voices.at(voice);
  // This also halts the channel that plays it.
  if (state.chunk) _library->freeChunk(state.chunk);
  state = {.volume = state.volume};
}

bool Mixer::IsPlaying(int voice) const {
  const Voice& state = _voices.at(voice);
  return state.clip && GetRuntime().Time(Clock::Unscaled) < state.endTime;
}

void Mixer::SetVolume(int voice, float volume) {
  _voices.at(voice).volume = std::clamp(volume, 0.f, 1.f);
  if (_hasDevice) _library->volume(voice, static_cast<int>(std::lround(Volume(voice) * MIX_MAX_VOLUME)));
}

}  // namespace Kelvo::Engine
