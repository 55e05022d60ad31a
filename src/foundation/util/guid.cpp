#include "foundation/util/guid.h"

#include "engine/storage/crypto.h"

namespace Kelvo::KelvoLib::inline Util {

std::string NewGuid() {
  Bytes bytes = SecureRandomBytes(16);
  // The version and variant bits of a random identifier (RFC 4122).
  bytes[6] = (bytes[6] & 0x0f) | 0x40;
  bytes[8] = (bytes[8] & 0x3f) | 0x80;
  std::string text = ToHex(bytes);
  for (const int hyphen : {8, 13, 18, 23}) text.insert(hyphen, "-");
  return text;
}

}  // namespace Kelvo::KelvoLib::inline Util
