#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/runtime/geometry.h"

namespace Kelvo::Engine {

// An asset is unknown, absent or damaged. The message names the key or the file.
struct AssetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where a sprite lies in its atlas.
struct AtlasRegion {
  std::string name;
  glm::ivec2 position{0, 0};
  glm::ivec2 extent{0, 0};
  // As in Sprite.
  glm::vec2 size{0, 0};
  SpriteBorder border;

  // It covers the screen, and so it is never drawn smaller than its pixels.
  bool IsBackground() const { return size.x >= ScreenWidth && size.y >= ScreenHeight; }
};

struct CatalogueEntry {
  std::string key;
  std::vector<std::string> labels;
  // The file that it was built from, for error messages.
  std::string source;
  // The SHA-256 of the bytes, which is also the name of their file.
  std::string digest;
  int64_t size = 0;
  bool downloadable = false;
  // Only for an atlas, whose bytes are a premultiplied PNG.
  glm::ivec2 atlasSize{0, 0};
  std::vector<AtlasRegion> sprites;
  // An atlas whose sprites are found only through this name, and may have the names of another scope's: empty for one
  // whose sprite names are everyone's.
  std::string scope;
};

// Throws AssetError, naming `origin`, unless the whole text is a sound catalogue.
std::vector<CatalogueEntry> ParseCatalogue(std::string_view json, std::string_view origin);
std::string FormatCatalogue(std::span<const CatalogueEntry> entries);

// The entries that an AssetStore knows, found by key, by name and by sprite. Moved, it keeps its places, since the
// indexes point into the deque.
struct CatalogueIndex {
  struct Asset {
    CatalogueEntry entry;
    std::weak_ptr<const std::string> bytes;
    std::weak_ptr<Texture> texture;
  };
  struct SpriteLocation {
    Asset* atlas;
    const AtlasRegion* region;
  };
  template <class T>
  using Index = std::map<std::string, T, std::less<>>;

  // A key that is known already keeps its first entry.
  void Add(std::vector<CatalogueEntry> entries);

  std::deque<Asset> assets;
  Index<Asset*> byKey;
  // By key and by label, in catalogue order.
  Index<std::vector<Asset*>> byName;
  Index<SpriteLocation> sprites;
  // The pages of each scoped atlas, whose sprites are not among everyone's.
  Index<std::vector<Asset*>> scopes;
};

// A catalogue read, parsed and indexed on a thread of its own from when this is made, for the one AssetStore that
// takes it later: the game's window opens meanwhile. Copies share the one reading; default-made, it reads nothing.
class CatalogueReading {
 public:
  CatalogueReading() = default;
  explicit CatalogueReading(std::filesystem::path file);

  // Waits for the index and hands it over to the first caller; nothing for the others, or if it reads nothing.
  // Throws what reading the file or ParseCatalogue would.
  std::optional<CatalogueIndex> Take() const;

 private:
  std::shared_ptr<std::future<CatalogueIndex>> _index;
};

// SHA-256 in lower-case hexadecimal.
std::string ContentDigest(std::string_view bytes);

// The folders of built content.
struct ContentLayout {
  // Found from the running program in build/<preset>/bin: the testers' builds share build/content, and the player's
  // build has its own build/player/content, which leaves out the testers' panels.
  static ContentLayout BesideProgram();

  std::filesystem::path MainCatalogue() const { return root / "catalogue.json"; }
  std::filesystem::path ShippedFiles() const { return root / "shipped"; }
  // What the asset host serves: the secondary catalogue, and "files/<digest>" for every downloadable entry.
  std::filesystem::path SecondaryCatalogue() const { return root / "remote" / "secondary.json"; }
  std::filesystem::path RemoteFiles() const { return root / "remote" / "files"; }
  // The copy of content/server.
  std::filesystem::path ServerFiles() const { return root / "server"; }

  std::filesystem::path root;
};

}  // namespace Kelvo::Engine
