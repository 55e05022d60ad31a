/*
 * Turns catalogue text into checked entries and back, and indexes entries by key, name, sprite and
 * scope. Large text laid out an entry a line is cut into parts that are parsed side by side; other
 * text, or text with a part that fails, goes through one whole parse, which words the error.
 * CatalogueReading runs the reading and CatalogueIndex::Add ahead of need and gives the index up
 * once. FormatCatalogue and ReadInPieces rely on the same layout, so they must change together.
 */
#include "engine/assets/catalogue.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <thread>

#include "developer_build.h"
#include "engine/assets/files.h"
#include "engine/storage/crypto.h"

namespace Kelvo::Engine {
namespace {

using Json = nlohmann::json;

constexpr size_t DigestLength = 64;

// The bound, 1048576 either way, keeps whole pixels exact in a float and lets ReadPair convert
// them to int without overflow. Negative numbers pass here; ReadRegion rejects them where they
// matter.
float ReadPixels(const Json& number) {
  constexpr double MostPixels = 1 << 20;
  const double pixels = number;
  if (std::abs(pixels) > MostPixels) throw AssetError(fmt::format("{} pixels are too many", pixels));
  return static_cast<float>(pixels);
}

// For an integer vector a fraction is cut off, so 3.7 becomes 3. A missing element throws, through
// at().
template <class Vector>
Vector ReadPair(const Json& pair) {
  return Vector(ReadPixels(pair.at(0)), ReadPixels(pair.at(1)));
}

AtlasRegion ReadRegion(const Json& json, glm::ivec2 atlasSize) {
  const Json& border = json.at("border");
  AtlasRegion region{.name = json.at("name"),
                     .position = ReadPair<glm::ivec2>(json.at("position")),
                     .extent = ReadPair<glm::ivec2>(json.at("extent")),
                     .size = ReadPair<glm::vec2>(json.at("size")),
                     .border = {ReadPixels(border.at(0)), ReadPixels(border.at(1)), ReadPixels(border.at(2)),
                                ReadPixels(border.at(3))}};
  for (int axis = 0; axis < 2; ++axis) {
    const int64_t start = region.position[axis];
    // Touching the far edge is allowed: in an atlas 256 wide, a start of 200 fits an extent of 56
    // but not 57.
    if (start < 0 || region.extent[axis] <= 0 || start + region.extent[axis] > atlasSize[axis]) {
      throw AssetError(fmt::format("the sprite '{}' lies outside its atlas", region.name));
    }
  }
  return region;
}

CatalogueEntry ReadEntry(const Json& json) {
  // A size that is no integer, even 12.0, becomes -1, which the check below turns into an
  // AssetError.
  CatalogueEntry entry{.key = json.at("key"),
                       .labels = json.at("labels"),
                       .source = json.at("source"),
                       .digest = json.at("digest"),
                       .size = json.at("size").is_number_integer() ? json.at("size").get<int64_t>() : -1,
                       .downloadable = json.at("downloadable")};
  // The digest becomes part of a path and of an address.
  const bool isDigest =
      entry.digest.size() == DigestLength && entry.digest.find_first_not_of("0123456789abcdef") == std::string::npos;
  if (!isDigest || entry.size < 0) throw AssetError(fmt::format("'{}' has a bad digest or size", entry.key));
  if (json.contains("atlas")) {
    entry.atlasSize = ReadPair<glm::ivec2>(json.at("atlas"));
    // The atlas size has to be read first, since each region is checked against it. An atlas
    // without a list of sprites throws.
    for (const Json& sprite : json.at("sprites")) entry.sprites.push_back(ReadRegion(sprite, entry.atlasSize));
    if (json.contains("scope")) entry.scope = json.at("scope");
  }
  return entry;
}

Json WriteEntry(const CatalogueEntry& entry) {
  Json json{{"key", entry.key},       {"labels", entry.labels}, {"source", entry.source},
            {"digest", entry.digest}, {"size", entry.size},     {"downloadable", entry.downloadable}};
  // ReadEntry demands sprites wherever it finds an atlas, so the atlas size is left out when there
  // are none.
  if (!entry.sprites.empty()) json["atlas"] = {entry.atlasSize.x, entry.atlasSize.y};
  if (!entry.scope.empty()) json["scope"] = entry.scope;
  // The names bind in the order AtlasRegion declares its members; swapping position and extent
  // there would swap them here without a compile error.
  for (const auto& [name, position, extent, size, border] : entry.sprites) {
    json["sprites"].push_back({{"name", name},
                               {"position", {position.x, position.y}},
                               {"extent", {extent.x, extent.y}},
                               {"size", {size.x, size.y}},
                               {"border", {border.left, border.top, border.right, border.bottom}}});
  }
  return json;
}

// How a catalogue is written: an entry a line.
constexpr std::string_view CatalogueHead = "{\"entries\":[\n";
constexpr std::string_view CatalogueTail = "\n]}";
// It can only fall between entries, because dump() without an indent writes no line breaks and
// escapes those inside strings.
constexpr std::string_view EntrySeparator = ",\n";
// A catalogue smaller than this is read in one piece.
constexpr size_t LeastPieceBytes = 64 << 10;
constexpr size_t MostPieces = 8;
// Read while the window opens, whose driver allocates a great deal as it starts: more threads contending for the
// allocator's two arenas held the window up by more than they saved.
constexpr size_t MostPiecesAhead = 2;

// The entries of a catalogue as FormatCatalogue writes it, read in pieces side by side: the game's own lists a few
// thousand, and reading them one after another held up its first picture. Nothing where the text is laid out
// otherwise or a piece does not read, which reading it whole then explains.
std::optional<std::vector<CatalogueEntry>> ReadInPieces(std::string_view json, size_t mostPieces) {
  while (!json.empty() && (json.back() == '\n' || json.back() == ' ')) json.remove_suffix(1);
  if (!json.starts_with(CatalogueHead) || !json.ends_with(CatalogueTail)) return std::nullopt;
  const std::string_view lines =
      json.substr(CatalogueHead.size(), json.size() - CatalogueHead.size() - CatalogueTail.size());
  // With 300 KiB of lines and eight cores this gives 4 pieces, or 2 when mostPieces is 2. Under
  // 128 KiB, or where the core count is unknown and reported as 0, it gives 1, and the text is
  // read whole.
  const size_t pieces = std::clamp<size_t>(
      std::min<size_t>(lines.size() / LeastPieceBytes, std::thread::hardware_concurrency()), 1, mostPieces);
  if (pieces == 1) return std::nullopt;

  // Each piece ends where an entry does.
  std::vector<std::string_view> parts;
  for (size_t start = 0; start < lines.size();) {
    // The search starts at an even share of the text, 75 KiB for the first of 4 pieces in 300 KiB,
    // or at `start` if a long entry ran past that share. If no separator follows, this part takes
    // the rest and there are fewer parts.
    const size_t cut = parts.size() + 1 == pieces
                           ? std::string_view::npos
                           : lines.find(EntrySeparator, std::max(start, lines.size() * (parts.size() + 1) / pieces));
    const size_t end = std::min(cut, lines.size());
    // An empty part would parse as an empty array, so a doubled separator met here is left to the
    // whole parse.
    if (end == start) return std::nullopt;
    parts.push_back(lines.substr(start, end - start));
    start = end == lines.size() ? end : end + EntrySeparator.size();
  }
  const auto read = [](std::string_view part) {
    std::vector<CatalogueEntry> entries;
    // The brackets make an array of the part, whose entries are already parted by commas.
    for (const Json& entry : Json::parse(fmt::format("[{}]", part))) entries.push_back(ReadEntry(entry));
    return entries;
  };
  std::vector<std::future<std::vector<CatalogueEntry>>> others;
  for (const std::string_view part : std::span(parts).subspan(1)) {
    others.push_back(std::async(std::launch::async | std::launch::deferred, read, part));
  }
  try {
    std::vector<CatalogueEntry> entries = read(parts[0]);
    // Collecting in the order of the parts keeps catalogue order, which decides the entry that
    // wins when CatalogueIndex::Add meets a key twice.
    for (auto& other : others) std::ranges::move(other.get(), std::back_inserter(entries));
    return entries;
  } catch (const std::exception&) {
    // Leaving waits for the parts still running on threads, as futures from std::async do when
    // destroyed, so none outlives the text it views.
    return std::nullopt;
  }
}

std::vector<CatalogueEntry> ParseInPieces(std::string_view json, std::string_view origin, size_t mostPieces) {
  if (std::optional<std::vector<CatalogueEntry>> entries = ReadInPieces(json, mostPieces)) return std::move(*entries);
  try {
    const Json catalogue = Json::parse(json);
    std::vector<CatalogueEntry> entries;
    for (const Json& entry : catalogue.at("entries")) entries.push_back(ReadEntry(entry));
    return entries;
  } catch (const std::exception& error) {
    // Faults in the JSON and AssetErrors from ReadEntry both end up here and gain the origin.
    throw AssetError(fmt::format("{}: bad catalogue: {}", origin, error.what()));
  }
}

}  // namespace

std::vector<CatalogueEntry> ParseCatalogue(std::string_view json, std::string_view origin) {
  return ParseInPieces(json, origin, MostPieces);
}

void CatalogueIndex::Add(std::vector<CatalogueEntry> entries) {
  for (CatalogueEntry& entry : entries) {
    if (byKey.contains(entry.key)) continue;
    // A deque never moves its elements when it grows at the end, so the pointers stored below stay
    // good.
    Asset& asset = assets.emplace_back(Asset{.entry = std::move(entry)});
    byKey[asset.entry.key] = &asset;
    // The set drops repeated labels and a label equal to the key, so an asset is listed once under
    // each name.
    std::set<std::string> names(asset.entry.labels.begin(), asset.entry.labels.end());
    names.insert(asset.entry.key);
    for (const std::string& name : names) byName[name].push_back(&asset);
    if (!asset.entry.scope.empty()) {
      scopes[asset.entry.scope].push_back(&asset);
      continue;
    }
    // emplace keeps the first region of a name. The location points into the entry's own vector,
    // which must not change afterwards.
    for (const AtlasRegion& region : asset.entry.sprites) sprites.emplace(region.name, SpriteLocation{&asset, &region});
  }
}

CatalogueReading::CatalogueReading(std::filesystem::path file)
    : _index(std::make_shared<std::future<CatalogueIndex>>(
          std::async(std::launch::async | std::launch::deferred, [file = std::move(file)] {
            CatalogueIndex index;
            index.Add(ParseInPieces(ReadAssetFile(file), file.string(), MostPiecesAhead));
            return index;
          }))) {}

std::optional<CatalogueIndex> CatalogueReading::Take() const {
  // get() leaves the future invalid, even when it throws, so later calls and those on other copies
  // return nothing.
  if (!_index || !_index->valid()) return std::nullopt;
  return _index->get();
}

std::string FormatCatalogue(std::span<const CatalogueEntry> entries) {
  std::vector<std::string> lines;
  for (const auto& entry : entries) lines.push_back(WriteEntry(entry).dump());
  // Doubled braces print as single ones. ReadInPieces strips the last line break before it looks
  // for the tail.
  return fmt::format("{{\"entries\":[\n{}\n]}}\n", fmt::join(lines, ",\n"));
}

std::string ContentDigest(std::string_view bytes) { return ToHex(Sha256(AsBytes(bytes))); }

ContentLayout ContentLayout::BesideProgram() {
  // From build/player/bin/program, the two steps up give build/player; a developer build goes one
  // further, to build/content.
  const auto buildFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  return {PEBBLEMOOR_DEVELOPER ? buildFolder.parent_path() / "content" : buildFolder / "content"};
}

}  // namespace Kelvo::Engine
