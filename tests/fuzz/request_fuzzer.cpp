// Any request body is either refused, or makes a message that is safe to copy and that survives being packed again.

#include "protocol/messages.h"
#include "protocol/wire/envelope.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Kelvo::Lumora::Wire;
  Buffer packed;
  try {
    const WebRequestDataTypeUnion request = UnpackRequest({data, size});
    packed = PackRequest(WebRequestDataTypeUnion(request));
  } catch (const WireError&) {
    return 0;
  }
  UnpackRequest(packed);
  return 0;
}
