#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/catalogue.h"
#include "engine/assets/sprite.h"
#include "engine/runtime/inject.h"
#include "engine/runtime/object.h"
#include "engine/runtime/task.h"

namespace Kelvo::Engine {

class HttpClient;
class SpriteAtlas;

// Everything that the game loads, by key. An entry is shipped with the game or downloaded into a cache.
// A `name` below is a key or a label, and stands for every entry that carries it.
class AssetStore final : public Object {
 public:
  // Reads the main catalogue, or takes it from `mainCatalogue`, which reads the layout's one ahead; throws
  // AssetError if it is missing or bad.
  AssetStore(ContentLayout content, std::filesystem::path cacheFolder, CatalogueReading mainCatalogue = {});
  // Waits for its atlases' decoding ahead, which checks their files' digests with a library whose state goes as the
  // process ends.
  ~AssetStore() override;

  bool IsKnown(std::string_view name) const;
  // In catalogue order.
  std::vector<std::string> Keys(std::string_view name) const;
  std::vector<std::string> AllKeys() const;
  // Null for an unknown key.
  const CatalogueEntry* FindEntry(std::string_view key) const;
  // Known, and shipped or already downloaded.
  bool IsPresent(std::string_view name) const;

  // These throw AssetError unless the key is present and undamaged.
  std::vector<uint8_t> LoadBytes(std::string_view key) const;
  std::string LoadText(std::string_view key) const;
  // The reading of LoadText, to run later on any thread, for a file too large to read while a frame waits: the job
  // owns all that it needs. Throws AssetError at once for an unknown key; the job throws what LoadText would.
  std::function<std::string()> Reader(std::string_view key) const;
  // A counted load: holders share one copy, which is released with the last of them.
  std::shared_ptr<const std::string> Load(std::string_view key);
  // How many hold the result of Load, or a sprite of this atlas.
  int UseCount(std::string_view key) const;

  // No sprite if the name is unknown or its atlas has not been downloaded.
  Sprite FindSprite(std::string_view spriteName);
  // Throws AssetError instead.
  Sprite GetSprite(std::string_view spriteName);
  // The atlas whose sprites only `scope` finds, whatever their names. Throws AssetError unless it is known and every
  // page of it is on the device.
  SpriteAtlas LoadAtlas(std::string_view scope);
  // While on, each atlas starts decoding as soon as a sprite of it is found, rather than when it is first drawn: for
  // the first scenes, which are built before the window has shown a picture.
  // Stopped, it forgets the pictures that were decoded ahead and not drawn yet, such as the loading screen's.
  void SetDecodingAhead(bool isDecodingAhead);

  // Downloads come from "<address>/files/<digest>".
  void SetHostAddress(std::string address) { _hostAddress = std::move(address); }
  const std::string& HostAddress() const { return _hostAddress; }
  // The bytes still to be fetched. Throws AssetError for an unknown name.
  int64_t DownloadSize(std::string_view name) const;
  // Each file is checked and enters the cache whole or not at all. Fails with AssetError.
  Task<> Download(std::string name);
  void ClearDownloads(std::string_view name);
  // Also those that no catalogue lists any more.
  void ClearAllDownloads();

  // Adds entries; a key that is known already keeps its first entry. Throws AssetError, and adds nothing, if it is bad.
  void AddCatalogue(std::string_view json, std::string_view origin);
  Task<> DownloadCatalogue(std::string url);

 private:
  using Asset = CatalogueIndex::Asset;
  template <class T>
  using Index = CatalogueIndex::Index<T>;

  Asset& RequireKey(std::string_view key) const;
  const std::vector<Asset*>& RequireName(std::string_view name) const;
  std::filesystem::path PathOf(const CatalogueEntry& entry) const;
  bool HasFile(const CatalogueEntry& entry) const;
  std::shared_ptr<Texture> OpenAtlas(Asset& atlas);
  static Sprite SpriteOf(std::shared_ptr<Texture> texture, const Asset& atlas, const AtlasRegion& region);
  Task<> DownloadFile(CatalogueEntry entry);
  Task<std::string> Fetch(std::string url);

  Inject<HttpClient> _http{this};
  ContentLayout _content;
  std::filesystem::path _cacheFolder;
  std::string _hostAddress;
  bool _isDecodingAhead = false;
  CatalogueIndex _index;
  // By digest, so that two callers share one request.
  Index<Task<>> _downloads;
};

// The sprites of one scoped atlas, for a view whose art is chosen by a key: two scopes may each hold a "header". The
// atlas stays in memory while a copy holds it. By default it is "no atlas".
class SpriteAtlas {
 public:
  explicit operator bool() const { return !_scope.empty(); }
  const std::string& Scope() const { return _scope; }
  // In this atlas first, then among everyone's sprites; no sprite if neither has the name.
  Sprite Find(std::string_view spriteName) const;

 private:
  friend class AssetStore;

  std::string _scope;
  std::map<std::string, Sprite, std::less<>> _sprites;
  Weak<AssetStore> _store;
};

}  // namespace Kelvo::Engine
