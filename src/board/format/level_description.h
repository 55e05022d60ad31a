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

// Values of a cell's `Data` that name no tile kind.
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
  int Id = 0;
  NeighborPositionType NeighborPosition = NeighborPositionType::None;

  bool operator==(const NeighborModel&) const = default;
};

struct CellDescription {
  uint16_t Id = 0;
  // A tile kind, the icon of a tile maker, `PlaceholderData`, or `EmptyPlaceData` for a record that makes no cell.
  uint16_t Data = EmptyPlaceData;
  // In world units, y up.
  glm::vec3 Position{};
  // A glued pair carries its glue on the left cell only; the right cell has the next id and comes later.
  BlockerType Blocker = BlockerType::None;
  // Present on a tile maker: the kinds it puts into its `Bottom` neighbour, first one first.
  std::optional<std::vector<uint16_t>> MakerTiles{};
  // The cells that this one lies on, and those that lie on it.
  std::vector<uint16_t> Children{};
  std::vector<uint16_t> Parents{};
  std::vector<NeighborModel> Neighbors{};
  // For editors only.
  glm::u8vec2 Index{};

  bool IsTileMaker() const { return MakerTiles && Data != PlaceholderData; }
  bool operator==(const CellDescription&) const = default;
};

struct LayerDescription {
  std::vector<CellDescription> Cells{};
  // For editors only.
  glm::vec2 CellSize{};
  glm::vec2 Offset{};
  uint8_t Order = 0;

  bool operator==(const LayerDescription&) const = default;
};

struct LayerGroupDescription {
  // In drawing order: lowest layer first.
  std::vector<LayerDescription> Layers{};
  // For editors only.
  glm::vec2 Offset{};

  bool operator==(const LayerGroupDescription&) const = default;
};

// A tileset and the start of its range of tile kinds within one level.
struct TileSetModel {
  std::string TilesetName;
  int FirstTileId = 0;

  bool operator==(const TileSetModel&) const = default;
};

struct TileFill {
  int TileId = 0;
  int TileCount = 0;

  bool operator==(const TileFill&) const = default;
};

struct LevelProperties {
  std::optional<int> IceAmountToBreak{};
  // Moves until a bomb explodes; a level with a bomb must give it.
  std::optional<int> BombExplodeCount{};
  // The level clock, in seconds.
  std::optional<int> TimerSeconds{};
  // No rule reads these two.
  std::optional<int> DuelSeconds{};
  std::optional<std::vector<TileFill>> TilesToFill{};

  bool operator==(const LevelProperties&) const = default;
};

struct LevelDescription {
  std::string LevelName;
  LayerGroupDescription TopLayerGroup{};
  // Drawn last; its covered tiles lie face down.
  LayerGroupDescription BottomLayerGroup{};
  // In ascending `FirstTileId`.
  std::vector<TileSetModel> Tilesets{};
  LevelProperties Properties{};
  // For editors only.
  glm::u8vec2 GridSize{};

  bool operator==(const LevelDescription&) const = default;
};

struct TilesetTile {
  uint16_t TileId = 0;
  // The number in the icon's name.
  uint16_t NameId = 0;

  bool operator==(const TilesetTile&) const = default;
};

struct TilesetDescription {
  std::string TilesetName;
  std::vector<TilesetTile> Tiles{};
  uint16_t LastTileId = 0;

  bool operator==(const TilesetDescription&) const = default;
};

}  // namespace Kelvo::Lumora::Game
