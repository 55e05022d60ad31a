// Any text is either refused, or is a catalogue that can be written and read again.

#include "engine/assets/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Kelvo::Engine;
  std::vector<CatalogueEntry> entries;
  try {
    entries = ParseCatalogue({reinterpret_cast<const char*>(data), size}, "fuzzed");
  } catch (const AssetError&) {
    return 0;
  }
  if (ParseCatalogue(FormatCatalogue(entries), "rewritten").size() != entries.size()) std::abort();
  return 0;
}
