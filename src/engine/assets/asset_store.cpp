/*
 * Finds assets through the catalogue index, reads their files and checks them against the listed
 * size and digest before handing anything out. Lookups go from a name or sprite to an Asset, whose
 * weak pointers let holders share loaded bytes and textures without the store keeping them alive.
 * Atlases are opened as textures that decode later, from a job with its own copy of the entry and
 * path. Downloads are checked by the same rule on a worker and land in the cache folder, where the
 * next lookup finds them. Catalogues can be added at run time and extend the same index.
 */
#include "engine/assets/asset_store.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/files.h"
#include "engine/http/http_client.h"
#include "engine/storage/bytes.h"

namespace Kelvo::Engine {
namespace {

namespace fs = std::filesystem;

// Bounds one call of Download; calls that run side by side each have their own batch.
constexpr size_t DownloadsAtOnce = 16;

// The size is compared first, so a file that was cut short is turned down without being hashed.
bool Matches(const CatalogueEntry& entry, std::string_view bytes) {
  return std::ssize(bytes) == entry.size && ContentDigest(bytes) == entry.digest;
}

// Uses nothing of the store, only its arguments, so that the jobs from Reader and OpenAtlas can
// run it on another thread.
std::string ReadVerified(const CatalogueEntry& entry, const fs::path& file) {
  if (!fs::exists(file)) throw AssetError(fmt::format("{}: '{}' is not at {}", entry.source, entry.key, file.string()));
  std::string bytes = ReadAssetFile(file);
  if (Matches(entry, bytes)) return bytes;
  // Dropped from the cache, so that the next download mends it.
  std::error_code ignored;
  if (entry.downloadable) fs::remove(file, ignored);
  throw AssetError(fmt::format("{}: '{}' is damaged at {}", entry.source, entry.key, file.string()));
}

Bitmap DecodeAtlas(const CatalogueEntry& entry, const fs::path& file) {
  auto bitmap = Bitmap::Decode(AsBytes(ReadVerified(entry, file)));
  // SpriteOf divides by the listed atlas size, so a picture with other sides would put each
  // sprite's corners in the wrong place.
  if (!bitmap || glm::ivec2(bitmap->width, bitmap->height) != entry.atlasSize) {
    throw AssetError(fmt::format("{}: {} is not the atlas '{}'", entry.source, file.string(), entry.key));
  }
  return std::move(*bitmap);
}

}  // namespace

AssetStore::AssetStore(ContentLayout content, fs::path cacheFolder, CatalogueReading mainCatalogue)
    : _content(std::move(content)), _cacheFolder(std::move(cacheFolder)) {
  // Without a reading made ahead, the catalogue is read and parsed here, before the constructor
  // returns.
  if (std::optional<CatalogueIndex> index = mainCatalogue.Take()) {
    _index = std::move(*index);
  } else {
    AddCatalogue(ReadAssetFile(_content.MainCatalogue()), _content.MainCatalogue().string());
  }
}

AssetStore::~AssetStore() { Texture::WaitForDecodingAhead(); }

bool AssetStore::IsKnown(std::string_view name) const { return _index.byName.contains(name); }

std::vector<std::string> AssetStore::Keys(std::string_view name) const {
  std::vector<std::string> keys;
  // An unknown name gives an empty list here, where RequireName would throw. ClearDownloads relies
  // on this to do nothing for such a name.
  if (!IsKnown(name)) return keys;
  for (const Asset* asset : RequireName(name)) keys.push_back(asset->entry.key);
  return keys;
}

std::vector<std::string> AssetStore::AllKeys() const {
  std::vector<std::string> keys;
  for (const Asset& asset : _index.assets) keys.push_back(asset.entry.key);
  return keys;
}

const CatalogueEntry* AssetStore::FindEntry(std::string_view key) const {
  const auto found = _index.byKey.find(key);
  return found == _index.byKey.end() ? nullptr : &found->second->entry;
}

bool AssetStore::IsPresent(std::string_view name) const {
  return IsKnown(name) && std::ranges::all_of(RequireName(name), [&](Asset* asset) { return HasFile(asset->entry); });
}

std::vector<uint8_t> AssetStore::LoadBytes(std::string_view key) const {
  const std::string bytes = LoadText(key);
  return {bytes.begin(), bytes.end()};
}

std::string AssetStore::LoadText(std::string_view key) const {
  const CatalogueEntry& entry = RequireKey(key).entry;
  return ReadVerified(entry, PathOf(entry));
}

std::function<std::string()> AssetStore::Reader(std::string_view key) const {
  const CatalogueEntry& entry = RequireKey(key).entry;
  return [entry, file = PathOf(entry)] { return ReadVerified(entry, file); };
}

std::shared_ptr<const std::string> AssetStore::Load(std::string_view key) {
  Asset& asset = RequireKey(key);
  auto bytes = asset.bytes.lock();
  // The local pointer takes the bytes first, since the weak one alone would let them go at once.
  // If LoadText throws, the asset is left as it was and a later call tries again.
  if (!bytes) asset.bytes = bytes = std::make_shared<const std::string>(LoadText(key));
  return bytes;
}

int AssetStore::UseCount(std::string_view key) const {
  const Asset& asset = RequireKey(key);
  // The store's own weak pointers add nothing to these counts. Two holders of the bytes and three
  // sprites of the atlas give 5.
  return static_cast<int>(asset.bytes.use_count() + asset.texture.use_count());
}

Sprite AssetStore::FindSprite(std::string_view spriteName) {
  const auto found = _index.sprites.find(spriteName);
  if (found == _index.sprites.end()) return {};
  const auto [atlas, region] = found->second;
  auto texture = OpenAtlas(*atlas);
  if (!texture) return {};
  return SpriteOf(std::move(texture), *atlas, *region);
}

// Texture coordinates are fractions of the atlas: in one of 1024 by 512, a region at (256, 128)
// with an extent of (128, 64) runs from (0.25, 0.25) to (0.375, 0.375). The drawn size comes from
// the region's own field, not from its extent.
Sprite AssetStore::SpriteOf(std::shared_ptr<Texture> texture, const Asset& atlas, const AtlasRegion& region) {
  const glm::vec2 atlasSize = atlas.entry.atlasSize;
  return {.texture = std::move(texture),
          .uvMin = glm::vec2(region.position) / atlasSize,
          .uvMax = glm::vec2(region.position + region.extent) / atlasSize,
          .size = region.size,
          .border = region.border};
}

Sprite AssetStore::GetSprite(std::string_view spriteName) {
  if (Sprite sprite = FindSprite(spriteName)) return sprite;
  // FindSprite gives the same empty sprite for both failures, so the index is asked again to tell
  // them apart in the message.
  const bool isKnown = _index.sprites.contains(spriteName);
  throw AssetError(fmt::format("The sprite '{}' {}", spriteName, isKnown ? "is not downloaded" : "does not exist"));
}

SpriteAtlas AssetStore::LoadAtlas(std::string_view scope) {
  const auto pages = _index.scopes.find(scope);
  if (pages == _index.scopes.end()) throw AssetError(fmt::format("No atlas has the scope '{}'", scope));
  SpriteAtlas atlas;
  atlas._scope = scope;
  atlas._store = Weak(this);
  // A page that cannot be opened throws, and the half-filled atlas goes with its textures. If two
  // pages list the same sprite name, the earlier page's sprite stays, as emplace does not
  // overwrite.
  for (Asset* page : pages->second) {
    auto texture = OpenAtlas(*page);
    if (!texture) throw AssetError(fmt::format("The atlas '{}' is not downloaded", page->entry.key));
    for (const AtlasRegion& region : page->entry.sprites)
      atlas._sprites.emplace(region.name, SpriteOf(texture, *page, region));
  }
  return atlas;
}

Sprite SpriteAtlas::Find(std::string_view spriteName) const {
  if (const auto found = _sprites.find(spriteName); found != _sprites.end()) return found->second;
  // The atlas does not keep the store alive. Once the store has gone, its own sprites are still
  // found and other names give no sprite.
  const Ref<AssetStore> store = _store.Lock();
  return store ? store->FindSprite(spriteName) : Sprite();
}

int64_t AssetStore::DownloadSize(std::string_view name) const {
  int64_t size = 0;
  for (const Asset* asset : RequireName(name)) {
    if (!HasFile(asset->entry)) size += asset->entry.size;
  }
  return size;
}

Task<> AssetStore::Download(std::string name) {
  // A copy, since a catalogue may be added meanwhile.
  const std::vector<Asset*> assets = RequireName(name);
  std::vector<Task<>> batch;
  for (const Asset* asset : assets) {
    if (HasFile(asset->entry)) continue;
    Task<>& download = _downloads[asset->entry.digest];
    // A download that is still running is joined; one that is done is replaced, as its file is
    // evidently not in the cache, for instance after it was cleared.
    if (download.IsDone()) download = DownloadFile(asset->entry);
    batch.push_back(download);
    // The whole batch ends before the next one starts: 40 missing files go as 16, 16 and 8. The
    // exchange leaves an empty batch to fill again.
    if (batch.size() == DownloadsAtOnce) co_await WhenAll(std::exchange(batch, {}));
  }
  co_await WhenAll(std::move(batch));
}

void AssetStore::ClearAllDownloads() {
  std::error_code ignored;
  std::filesystem::remove_all(_cacheFolder, ignored);
}

void AssetStore::ClearDownloads(std::string_view name) {
  for (const std::string& key : Keys(name)) {
    // Bytes held from Load do not stop the removal, since they are in memory already.
    const Asset& asset = RequireKey(key);
    // An atlas that is in use may have yet to be decoded.
    if (!asset.entry.downloadable || !asset.texture.expired()) continue;
    std::error_code ignored;
    fs::remove(PathOf(asset.entry), ignored);
  }
}

void AssetStore::AddCatalogue(std::string_view json, std::string_view origin) {
  // Parsing ends before the index is touched, so a catalogue that throws leaves the known entries
  // as they were.
  _index.Add(ParseCatalogue(json, origin));
}

Task<> AssetStore::DownloadCatalogue(std::string url) { AddCatalogue(co_await Fetch(url), url); }

AssetStore::Asset& AssetStore::RequireKey(std::string_view key) const {
  const auto found = _index.byKey.find(key);
  if (found == _index.byKey.end()) throw AssetError(fmt::format("No asset has the key '{}'", key));
  return *found->second;
}

const std::vector<AssetStore::Asset*>& AssetStore::RequireName(std::string_view name) const {
  const auto found = _index.byName.find(name);
  if (found == _index.byName.end()) throw AssetError(fmt::format("No asset has the key or label '{}'", name));
  return found->second;
}

fs::path AssetStore::PathOf(const CatalogueEntry& entry) const {
  // Files are named by digest, so downloadable entries with equal bytes share one file in the
  // cache.
  return (entry.downloadable ? _cacheFolder : _content.ShippedFiles()) / entry.digest;
}

bool AssetStore::HasFile(const CatalogueEntry& entry) const {
  std::error_code error;
  // Shipped files count as present without a look at the disk; a missing one shows only when it is
  // read. For a download just the size is compared, which is cheap enough for each lookup, and
  // ReadVerified checks the digest later. The error is tested after file_size has set it.
  return !entry.downloadable || (std::cmp_equal(fs::file_size(PathOf(entry), error), entry.size) && !error);
}

void AssetStore::SetDecodingAhead(bool isDecodingAhead) {
  // Turning this on affects atlases opened from now on; OpenAtlas returns one that is already open
  // before it reads the flag.
  _isDecodingAhead = isDecodingAhead;
  if (isDecodingAhead) return;
  std::vector<TextureLevels> undrawn;
  for (const Asset& asset : _index.assets) {
    const auto texture = asset.texture.lock();
    if (!texture) continue;
    if (TextureLevels levels = texture->ForgetAhead(); !levels.bitmaps.empty()) undrawn.push_back(std::move(levels));
  }
  // The first picture took what it draws. A job for nothing would still hold the loop to stepping until it ended.
  if (undrawn.empty()) return;
  // As the first picture is shown: freeing them gives their pages back to the system, which takes milliseconds.
  RunInBackground([undrawn = std::move(undrawn)]() mutable { undrawn.clear(); }).RunSilent();
}

std::shared_ptr<Texture> AssetStore::OpenAtlas(Asset& atlas) {
  auto texture = atlas.texture.lock();
  // A live texture is returned before the file is looked for, so sprites in use go on sharing one
  // texture. Null means that the atlas is not on the device.
  if (texture || !HasFile(atlas.entry)) return texture;
  const CatalogueEntry& entry = atlas.entry;
  // A background has an atlas to itself.
  const bool isBackground = entry.sprites.size() == 1 && entry.sprites[0].IsBackground();
  atlas.texture = texture = std::make_shared<Texture>(
      entry.atlasSize.x, entry.atlasSize.y, [entry, file = PathOf(entry)] { return DecodeAtlas(entry, file); },
      !isBackground);
  if (_isDecodingAhead) texture->DecodeAhead();
  return texture;
}

// The entry is taken by value because the coroutine outlives the caller's reference while it waits
// for the network.
Task<> AssetStore::DownloadFile(CatalogueEntry entry) {
  const std::string url = fmt::format("{}/files/{}", _hostAddress, entry.digest);
  std::string bytes = co_await Fetch(url);
  // Checked and written on a worker: for a few atlases that land together, hashing and writing them took longer than
  // a frame.
  auto file = PathOf(entry);
  // The path is worked out before the entry is moved into the job, which holds copies and no
  // pointer to the store. A mismatch throws before the write, so bad bytes do not reach the cache.
  co_await RunInBackground([url, file = std::move(file), entry = std::move(entry), bytes = std::move(bytes)] {
    if (!Matches(entry, bytes)) throw AssetError(fmt::format("{}: not the bytes listed for '{}'", url, entry.key));
    WriteAssetFile(file, bytes);
  });
}

Task<std::string> AssetStore::Fetch(std::string url) {
  const HttpReply reply = co_await _http->Fetch({.url = url});
  // A reply without success becomes an exception here, so callers go on only with a complete body.
  if (!reply.IsSuccess()) throw AssetError(fmt::format("{}: {} (status {})", url, reply.message, reply.status));
  co_return std::string(AsText(reply.body));
}

}  // namespace Kelvo::Engine
