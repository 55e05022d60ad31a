#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/storage/bytes.h"

namespace Kelvo::KelvoLib::inline Net {

// Cuts a stream into messages, each of which follows its length as a signed 32-bit little-endian number.
class FrameReader {
 public:
  static constexpr size_t LengthBytes = 4;
  static constexpr uint32_t MaxFrameBytes = 1 << 20;

  explicit FrameReader(bool detailedLogEnabled = false) : _detailedLogEnabled(detailedLogEnabled) {}

  // Hands over every message that these bytes complete. False when the peer announces a negative or oversized length;
  // nothing after that can be trusted.
  [[nodiscard]] bool Read(ByteSpan received, const std::function<void(Bytes)>& onMessage);

 private:
  void Trace(std::string_view step, ByteSpan data) const;

  bool _detailedLogEnabled;
  Bytes _cachedData;
};

}  // namespace Kelvo::KelvoLib::inline Net
