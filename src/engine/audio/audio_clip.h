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

  // Throws AssetError, giving `name`, unless the bytes are a 16-bit mono WAV at SampleRate.
  AudioClip(std::string name, ByteSpan wav);

  const std::string& Name() const { return _name; }
  // In seconds.
  float Length() const { return static_cast<float>(_samples.size()) / SampleRate; }
  const std::vector<int16_t>& Samples() const { return _samples; }

 private:
  std::string _name;
  std::vector<int16_t> _samples;
};

}  // namespace Kelvo::Engine
