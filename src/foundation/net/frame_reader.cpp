/*
 * Joins the bytes left from the previous call with the new ones, hands over each complete frame
 * and caches the rest. One call may thus deliver no message or several, whatever way the stream
 * was split.
 */
#include "foundation/net/frame_reader.h"

#include <fmt/ranges.h>

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::KelvoLib::inline Net {
namespace {

// Read unsigned, a negative length is simply a very large one.
uint32_t ReadLength(ByteSpan frame) {
  uint32_t length = 0;
  // The lowest byte comes first: 10 01 00 00 in hex gives 16 + 256 = 272.
  for (size_t i = 0; i < FrameReader::LengthBytes; ++i) length |= uint32_t{frame[i]} << (8 * i);
  return length;
}

}  // namespace

bool FrameReader::Read(ByteSpan received, const std::function<void(Bytes)>& onMessage) {
  Trace("*** Received Bytes", received);
  Bytes joined = std::exchange(_cachedData, {});
  const bool hadCache = !joined.empty();
  if (hadCache) Trace("*** Appending cached data", joined);
  joined.insert(joined.end(), received.begin(), received.end());
  if (hadCache) Trace("*** After appending data", joined);

  ByteSpan pending = joined;
  while (pending.size() > LengthBytes) {
    const uint32_t length = ReadLength(pending);
    // Tested before the size, so an oversized length is refused at once instead of collecting
    // bytes for it.
    if (length > MaxFrameBytes) return false;
    if (pending.size() < LengthBytes + length) break;

    Trace("*** Process message for data", pending);
    const ByteSpan payload = pending.subspan(LengthBytes, length);
    onMessage(Bytes(payload.begin(), payload.end()));
    pending = pending.subspan(LengthBytes + length);
    Trace("*** Loop through the remaining data", pending);
  }
  // With 10 bytes and a length of 3, the frame takes 7 and the other 3 wait here. They are copied
  // because pending only views the local buffer.
  _cachedData.assign(pending.begin(), pending.end());
  Trace(pending.size() > LengthBytes ? "*** Cached data due to missing frame"
                                     : "*** Cached data due to missing cropped part",
        pending);
  return true;
}

void FrameReader::Trace(std::string_view step, ByteSpan data) const {
  if (!_detailedLogEnabled || data.empty()) return;
  KelvoLogger::Info(fmt::format("{0} : {1:02X}", step, fmt::join(data, "-")));
}

}  // namespace Kelvo::KelvoLib::inline Net
