#pragma once

#include <string>
#include <vector>

#include "engine/assets/catalogue.h"
#include "engine/assets/files.h"
#include "tests/support/temp_folder.h"

namespace Kelvo::Testing {

// Built content of a test's own, for an AssetStore to open.
class ContentFolder {
 public:
  // Lists the entry in the main catalogue, with the digest and size of `bytes`, and ships it unless it is downloadable.
  Engine::CatalogueEntry Add(Engine::CatalogueEntry entry, std::string_view bytes) {
    entry.digest = Engine::ContentDigest(bytes);
    entry.size = std::ssize(bytes);
    if (!entry.downloadable) Engine::WriteAssetFile(Layout().ShippedFiles() / entry.digest, bytes);
    _entries.push_back(entry);
    Engine::WriteAssetFile(Layout().MainCatalogue(), Engine::FormatCatalogue(_entries));
    return entry;
  }

  Engine::ContentLayout Layout() const { return {_folder.Path() / "content"}; }
  std::filesystem::path CacheFolder() const { return _folder.Path() / "cache"; }

 private:
  TempFolder _folder;
  std::vector<Engine::CatalogueEntry> _entries;
};

}  // namespace Kelvo::Testing
