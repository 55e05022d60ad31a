#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/bytes.h"

namespace Kelvo::Engine {

// A decoded sound: `std::make_shared<AudioClip>(key, assets.LoadBytes(key))`.
class AudioClip {
 public:
  static constexpr int SampleRate = 44100;

  // Throws AssetError, giving `name`, unless the bytes are a 16-bit mono WAV at SampleRate. Without its samples it
  // keeps only its length, which is all that a mixer that is never heard needs of it: a theme's samples take megabytes.
  AudioClip(std::string name, ByteSpan wav, bool keepsSamples = true);

  const std::string& Name() const { return _name; }
  // In seconds.
  float Length() const { return static_cast<float>(_sampleCount) / SampleRate; }
  // Empty for a clip made without them.
  const std::vector<int16_t>& Samples() const { return _samples; }

 private:
  std::string _name;
  size_t _sampleCount = 0;
  std::vector<int16_t> _samples;
};

}  // namespace Kelvo::Engine
