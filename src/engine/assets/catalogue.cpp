#include "engine/assets/catalogue.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <nlohmann/json.hpp>

#include "engine/storage/crypto.h"

namespace Kelvo::Engine {
namespace {

using Json = nlohmann::json;

constexpr size_t DigestLength = 64;

float ReadPixels(const Json& number) {
  constexpr double MostPixels = 1 << 20;
  const double pixels = number;
  if (std::abs(pixels) > MostPixels) throw AssetError(fmt::format("{} pixels are too many", pixels));
  return static_cast<float>(pixels);
}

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
    if (start < 0 || region.extent[axis] <= 0 || start + region.extent[axis] > atlasSize[axis]) {
      throw AssetError(fmt::format("the sprite '{}' lies outside its atlas", region.name));
    }
  }
  return region;
}

CatalogueEntry ReadEntry(const Json& json) {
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
    for (const Json& sprite : json.at("sprites")) entry.sprites.push_back(ReadRegion(sprite, entry.atlasSize));
  }
  return entry;
}

Json WriteEntry(const CatalogueEntry& entry) {
  Json json{{"key", entry.key},       {"labels", entry.labels}, {"source", entry.source},
            {"digest", entry.digest}, {"size", entry.size},     {"downloadable", entry.downloadable}};
  if (!entry.sprites.empty()) json["atlas"] = {entry.atlasSize.x, entry.atlasSize.y};
  for (const auto& [name, position, extent, size, border] : entry.sprites) {
    json["sprites"].push_back({{"name", name},
                               {"position", {position.x, position.y}},
                               {"extent", {extent.x, extent.y}},
                               {"size", {size.x, size.y}},
                               {"border", {border.left, border.top, border.right, border.bottom}}});
  }
  return json;
}

}  // namespace

std::vector<CatalogueEntry> ParseCatalogue(std::string_view json, std::string_view origin) {
  try {
    const Json catalogue = Json::parse(json);
    std::vector<CatalogueEntry> entries;
    for (const Json& entry : catalogue.at("entries")) entries.push_back(ReadEntry(entry));
    return entries;
  } catch (const std::exception& error) {
    throw AssetError(fmt::format("{}: bad catalogue: {}", origin, error.what()));
  }
}

std::string FormatCatalogue(std::span<const CatalogueEntry> entries) {
  std::vector<std::string> lines;
  for (const auto& entry : entries) lines.push_back(WriteEntry(entry).dump());
  return fmt::format("{{\"entries\":[\n{}\n]}}\n", fmt::join(lines, ",\n"));
}

std::string ContentDigest(std::string_view bytes) { return ToHex(Sha256(AsBytes(bytes))); }

ContentLayout ContentLayout::BesideProgram() {
  const auto binFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  return {binFolder.parent_path().parent_path() / "content"};
}

}  // namespace Kelvo::Engine
