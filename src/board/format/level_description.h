// What a level file holds, as plain records. `level_file.h` reads, writes and checks them.
#pragma once

#include <cstdint>
#include <glm/ext/vector_uint2_sized.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Kelvo::Lumora::Game {

// Values of a cell's `data` that name no tile kind.
inline constexpr uint16_t EmptyPlaceData = 0;
inline constexpr uint16_t PlaceholderData = 65534;
inline constexpr uint16_t NoTileData = 65535;

inline constexpr int MaxCellId = 32767;

// This many tiles of a kind clear, and tiles leave the game in no other way.
inline constexpr int TripleSize = 3;

// The file numbers blockers and directions differently; the codec maps them by name.
// No blocker has the type `TileMaker`: tutorials use it to list makers among a level's obstacles.
enum class BlockerType {
  None,
  ChainBlocker,
  GlueBlocker,
  IceBlocker,
  BombBlocker,
  GrassBlocker,
  FrogBlocker,
  TileMaker
};
enum class NeighborPositionType { None, Top, Right, Bottom, Left };

struct NeighborModel {
  int id = 0;
  NeighborPositionType neighborPosition = NeighborPositionType::None;

  bool operator==(const NeighborModel&) const = default;
};

struct CellDescription {
  uint16_t id = 0;
  // A tile kind, the icon of a tile maker, `PlaceholderData`, or `EmptyPlaceData` for a record that makes no cell.
  uint16_t data = EmptyPlaceData;
  // In world units, y up.
  glm::vec3 position{};
  // A glued pair carries its glue on the left cell only; the right cell has the next id and comes later.
  BlockerType blocker = BlockerType::None;
  // Present on a tile maker: the kinds it puts into its `Bottom` neighbour, first one first.
  std::optional<std::vector<uint16_t>> makerTiles{};
  // The cells that this one lies on, and those that lie on it.
  std::vector<uint16_t> children{};
  std::vector<uint16_t> parents{};
  std::vector<NeighborModel> neighbors{};
  // For editors only.
  glm::u8vec2 index{};

  bool IsTileMaker() const { return makerTiles && data != PlaceholderData; }
  bool operator==(const CellDescription&) const = default;
};

struct LayerDescription {
  std::vector<CellDescription> cells{};
  // For editors only.
  glm::vec2 cellSize{};
  glm::vec2 offset{};
  uint8_t order = 0;

  bool operator==(const LayerDescription&) const = default;
};

struct LayerGroupDescription {
  // In drawing order: lowest layer first.
  std::vector<LayerDescription> layers{};
  // For editors only.
  glm::vec2 offset{};

  bool operator==(const LayerGroupDescription&) const = default;
};

// A tileset and the start of its range of tile kinds within one level.
struct TileSetModel {
  std::string tilesetName;
  int firstTileId = 0;

  bool operator==(const TileSetModel&) const = default;
};

struct TileFill {
  int tileId = 0;
  int tileCount = 0;

  bool operator==(const TileFill&) const = default;
};

struct LevelProperties {
  std::optional<int> iceAmountToBreak{};
  // Moves until a bomb explodes; a level with a bomb must give it.
  std::optional<int> bombExplodeCount{};
  // The level clock, in seconds.
  std::optional<int> timerSeconds{};
  // No rule reads these two.
  std::optional<int> duelSeconds{};
  std::optional<std::vector<TileFill>> tilesToFill{};

  bool operator==(const LevelProperties&) const = default;
};

struct LevelDescription {
  std::string levelName;
  LayerGroupDescription topLayerGroup{};
  // Drawn last; its covered tiles lie face down.
  LayerGroupDescription bottomLayerGroup{};
  // In ascending `firstTileId`.
  std::vector<TileSetModel> tilesets{};
  LevelProperties properties{};
  // For editors only.
  glm::u8vec2 gridSize{};

  bool operator==(const LevelDescription&) const = default;
};

struct TilesetTile {
  uint16_t tileId = 0;
  // The number in the icon's name.
  uint16_t nameId = 0;

  bool operator==(const TilesetTile&) const = default;
};

struct TilesetDescription {
  std::string tilesetName;
  std::vector<TilesetTile> tiles{};
  uint16_t lastTileId = 0;

  bool operator==(const TilesetDescription&) const = default;
};

}  // namespace Kelvo::Lumora::Game
