/*
 * Turns a WAV held in memory into a clip through SDL, throwing on a format it does not take, and
 * keeps either the samples or only their count.
 */
#include "engine/audio/audio_clip.h"

#include <SDL_audio.h>
#include <fmt/format.h>

#include <memory>

#include "engine/assets/catalogue.h"

namespace Kelvo::Engine {

AudioClip::AudioClip(std::string name, ByteSpan wav, bool keepsSamples) : _name(std::move(name)) {
  SDL_AudioSpec format{};
  Uint8* data = nullptr;
  Uint32 size = 0;
  SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), SDL_TRUE, &format, &data, &size);
  // Frees SDL's buffer on each way out, the throw included, so samples that are kept must be
  // copied.
  const std::unique_ptr<Uint8, void (*)(Uint8*)> owner(data, SDL_FreeWAV);
  if (!data || size == 0 || format.format != AUDIO_S16SYS || format.channels != 1 || format.freq != SampleRate) {
    throw AssetError(fmt::format("{}: not a 16-bit mono WAV at {} Hz", _name, SampleRate));
  }
  _sampleCount = size / sizeof(int16_t);
  const auto* samples = reinterpret_cast<const int16_t*>(data);
  if (keepsSamples) _samples.assign(samples, samples + _sampleCount);
}

}  // namespace Kelvo::Engine
