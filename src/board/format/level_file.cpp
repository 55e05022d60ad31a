/*
 * Converts level and tileset files between FlatBuffers bytes and plain descriptions. Decoding
 * verifies the whole buffer first, and only then follows its offsets and copies what it finds into
 * values that own their data; a level is then handed to `ValidateLevel`. Encoding runs the other
 * way and builds the buffer from the inside out, because FlatBuffers needs a nested object
 * finished before the table that refers to it is begun. Reader and writer share the code tables
 * below, so both directions agree on what a stored code means. Failures while decoding surface as
 * `LevelFileError`, carrying the name that the caller passed in.
 */
#include "board/format/level_file.h"

#include "board/format/level_generated.h"
#include "board/format/tileset_generated.h"

namespace Kelvo::Lumora::Game {
namespace {

using flatbuffers::FlatBufferBuilder;
using flatbuffers::Offset;

// A starting size and not a limit: the builder grows its buffer when a level needs more.
constexpr size_t BuilderCapacity = 65536;

// The board's value for each of the file's codes.
constexpr std::array BlockerOfCode{BlockerType::None,        BlockerType::ChainBlocker, BlockerType::GlueBlocker,
                                   BlockerType::IceBlocker,  BlockerType::BombBlocker,  BlockerType::FrogBlocker,
                                   BlockerType::GrassBlocker};
// The index of an entry is its code in the file, for reading and writing alike: code 1 reads as
// Left, and Left is written as 1. Reordering either table would change the meaning of existing
// files. None has to stay first, because `ToCode` falls back to 0.
constexpr std::array PositionOfCode{NeighborPositionType::None, NeighborPositionType::Left, NeighborPositionType::Right,
                                    NeighborPositionType::Top, NeighborPositionType::Bottom};

// The verifier checks offsets and sizes but not enum values, so a code beyond the table can arrive
// here. It reads as None instead of indexing past the end: with seven blockers, code 6 is
// GrassBlocker and code 7 is None.
template <class Value, size_t Count>
Value FromCode(const std::array<Value, Count>& values, auto code) {
  const auto index = static_cast<uint8_t>(code);
  return index < Count ? values[index] : Value::None;
}

// The reverse of `FromCode`: the position at which the value is found is its code, so GlueBlocker
// gives 2. A value that the table lacks becomes 0, the code of None.
template <class Code>
Code ToCode(const auto& values, auto value) {
  const auto found = std::ranges::find(values, value);
  return static_cast<Code>(found == values.end() ? 0 : found - values.begin());
}

// An absent vector reads as an empty one.
template <class Element, class Convert = std::identity>
auto ReadAll(const flatbuffers::Vector<Element>* stored, Convert convert = {}) {
  // The call inside `decltype` is never run, so a null `stored` does no harm here. The decay turns
  // the reference that `std::identity` returns into a type that a vector can hold.
  std::vector<std::decay_t<decltype(convert(stored->Get(0)))>> values;
  if (stored) {
    values.reserve(stored->size());
    for (const auto element : *stored) values.push_back(convert(element));
  }
  return values;
}

// Struct fields are optional in FlatBuffers and read as null when absent. Such a pair becomes
// `Vector()` and is not treated as an error.
template <class Vector>
Vector ReadPair(const auto* stored) {
  return stored ? Vector(stored->x(), stored->y()) : Vector();
}

// The result points into `bytes`, which must outlive it. Accessors called on it do no bounds
// checks of their own, so nothing may be read from a buffer before this has passed. The null
// argument means that no file identifier is asked for.
template <class Root>
const Root& VerifiedRoot(std::span<const uint8_t> bytes, std::string_view name) {
  if (bytes.empty() || !flatbuffers::Verifier(bytes.data(), bytes.size()).VerifyBuffer<Root>(nullptr)) {
    throw LevelFileError(name, "the file is damaged");
  }
  return *flatbuffers::GetRoot<Root>(bytes.data());
}

// Expects a root that `VerifiedRoot` has accepted. It keeps only the name, for its error messages,
// and as a view, so the caller's text must live as long as the reader.
class LevelReader {
 public:
  explicit LevelReader(std::string_view name) : _name(name) {}

  LevelDescription Read(const LevelData::LevelModel& level) const {
    // `GetString` gives an empty string for an absent name, so a tileset without one still loads.
    const auto readTileset = [](const LevelData::LevelTilesetData* tileset) {
      return TileSetModel{flatbuffers::GetString(tileset->tileset_name()), tileset->inlevel_first_id()};
    };
    return {.levelName = flatbuffers::GetString(level.level_name()),
            .topLayerGroup = ReadGroup(level.top_layer_group()),
            .bottomLayerGroup = ReadGroup(level.bottom_layer_group()),
            .tilesets = ReadAll(level.tilesets(), readTileset),
            .properties = ReadProperties(level),
            .gridSize = ReadPair<glm::u8vec2>(level.grid_size())};
  }

 private:
  LayerGroupDescription ReadGroup(const LevelData::LayerGroup* group) const {
    // Unlike a vector, a missing group is not taken for an empty one: a group without layers has
    // to be present in the file.
    if (!group) throw LevelFileError(_name, "a layer group is missing");
    return {ReadAll(group->layers(), [this](const auto* layer) { return ReadLayer(*layer); }),
            ReadPair<glm::vec2>(group->offset())};
  }

  LayerDescription ReadLayer(const LevelData::Layer& layer) const {
    return {ReadAll(layer.cells(), [this](const auto* cell) { return ReadCell(*cell); }),
            ReadPair<glm::vec2>(layer.cell_size()), ReadPair<glm::vec2>(layer.offset()), layer.order()};
  }

  CellDescription ReadCell(const LevelData::Cell& cell) const {
    const auto* position = cell.position();
    // Only an empty place may leave out its position. This has to be caught here, since the
    // description holds a plain vector in which a missing position would look like a real one.
    if (!position && cell.data() != EmptyPlaceData) {
      throw LevelFileError(_name, fmt::format("cell {0} has no position", cell.id()));
    }
    const auto readNeighbor = [](const LevelData::Neighbor* neighbor) {
      return NeighborModel{neighbor->id(), FromCode(PositionOfCode, neighbor->neighbor_type())};
    };
    // Children, parents and neighbours are copied as bare ids. Whether they lead to existing cells
    // can be judged only when all cells are read, which is left to `ValidateLevel`.
    return {.id = cell.id(),
            .data = cell.data(),
            .position = position ? glm::vec3(position->x(), position->y(), position->z()) : glm::vec3(),
            .blocker = FromCode(BlockerOfCode, cell.cell_blocker_type()),
            .makerTiles = ReadMakerTiles(cell),
            .children = ReadAll(cell.children()),
            .parents = ReadAll(cell.parents()),
            .neighbors = ReadAll(cell.neighbors(), readNeighbor),
            .index = ReadPair<glm::u8vec2>(cell.index())};
  }

  // The result tells two cases apart: no value means that the cell is not a tile maker, while an
  // empty list means a maker whose tiles are absent or none.
  std::optional<std::vector<uint16_t>> ReadMakerTiles(const LevelData::Cell& cell) const {
    const auto* object = cell.cell_object();
    if (!object || !object->properties() || object->properties()->size() == 0) return std::nullopt;
    // A vector of unions is stored as two parallel vectors, one of types and one of values. The
    // verifier accepts them only with equal lengths, so a first value implies a first type. The
    // type must be tested before `GetAs`, which casts without checking.
    if (object->properties_type()->Get(0) != LevelData::CellObjectProperty::TileMaker) {
      throw LevelFileError(_name, fmt::format("the object on cell {0} is not a tile maker", cell.id()));
    }
    return ReadAll(object->properties()->GetAs<LevelData::TileMaker>(0)->tiles());
  }

  // A property that the file does not give stays without a value, which differs from one given as
  // 0.
  LevelProperties ReadProperties(const LevelData::LevelModel& level) const {
    LevelProperties properties;
    const auto* values = level.properties();
    for (flatbuffers::uoffset_t i = 0; values && i < values->size(); ++i) {
      const auto type = level.properties_type()->GetEnum<LevelData::LevelProperty>(i);
      // Tests whether a value is present, not what it is, so a second entry is refused even if the
      // first was 0 or an empty list. Without this the last entry would silently win.
      const auto setOnce = [&](auto& property, auto value) {
        if (property) throw LevelFileError(_name, fmt::format("{0} is given twice", EnumNameLevelProperty(type)));
        property = std::move(value);
      };
      switch (type) {
        case LevelData::LevelProperty::TilesToFill:
          setOnce(properties.tilesToFill,
                  ReadAll(values->GetAs<LevelData::TilesToFill>(i)->tiles(),
                          [](const auto* tile) { return TileFill{tile->tile_id(), tile->tile_count()}; }));
          break;
        case LevelData::LevelProperty::IceBlockerData:
          setOnce(properties.iceAmountToBreak, values->GetAs<LevelData::IceBlockerData>(i)->amount_to_break());
          break;
        case LevelData::LevelProperty::TimeBlockerData:
          setOnce(properties.timerSeconds, values->GetAs<LevelData::TimeBlockerData>(i)->time());
          break;
        case LevelData::LevelProperty::DuelTimeData:
          setOnce(properties.duelSeconds, values->GetAs<LevelData::DuelTimeData>(i)->time());
          break;
        case LevelData::LevelProperty::BombData:
          setOnce(properties.bombExplodeCount, values->GetAs<LevelData::BombData>(i)->explode_time());
          break;
        // Types not handled above are passed over, so a level that has them still loads. They
        // leave no trace in the description and are lost if it is encoded again.
        default:
          break;
      }
    }
    return properties;
  }

  std::string_view _name;
};

// Each part is written in a statement of its own, so that the bytes do not depend on the order in which a compiler
// evaluates arguments.
class LevelWriter {
 public:
  explicit LevelWriter(FlatBufferBuilder& builder) : _builder(builder) {}

  // Call this once for each writer. The property vectors are members that are filled but never
  // emptied, so a second level would also carry the properties of the first.
  Offset<LevelData::LevelModel> Write(const LevelDescription& level) {
    const auto top = WriteGroup(level.topLayerGroup);
    const auto bottom = WriteGroup(level.bottomLayerGroup);
    std::vector<Offset<LevelData::LevelTilesetData>> tilesets;
    for (const auto& [name, firstId] : level.tilesets) {
      tilesets.push_back(LevelData::CreateLevelTilesetDataDirect(_builder, name.c_str(), firstId));
    }
    // Fills `_propertyTypes` and `_properties`, so it must come before the call below that stores
    // them.
    WriteProperties(level.properties);
    const LevelData::Vec2UByte gridSize(level.gridSize.x, level.gridSize.y);
    return LevelData::CreateLevelModelDirect(_builder, level.levelName.c_str(), top, bottom, &tilesets, &gridSize,
                                             &_propertyTypes, &_properties);
  }

 private:
  // Works from the bottom up: the cells of a layer are finished before the layer, and the layers
  // before the group. The vectors gather offsets of finished tables, and the small structs are
  // copied into the table, so locals suffice for them.
  Offset<LevelData::LayerGroup> WriteGroup(const LayerGroupDescription& group) {
    std::vector<Offset<LevelData::Layer>> layers;
    for (const LayerDescription& layer : group.layers) {
      std::vector<Offset<LevelData::Cell>> cells;
      for (const CellDescription& cell : layer.cells) cells.push_back(WriteCell(cell));
      const LevelData::Vec2Float cellSize(layer.cellSize.x, layer.cellSize.y);
      const LevelData::Vec2Float offset(layer.offset.x, layer.offset.y);
      layers.push_back(LevelData::CreateLayerDirect(_builder, &cells, &cellSize, &offset, layer.order));
    }
    const LevelData::Vec2Float offset(group.offset.x, group.offset.y);
    return LevelData::CreateLayerGroupDirect(_builder, &layers, &offset);
  }

  Offset<LevelData::Cell> WriteCell(const CellDescription& cell) {
    // An offset left at its default is null, and the field is then omitted. `ReadMakerTiles` turns
    // that back into no value.
    Offset<LevelData::CellObject> object;
    // Tests for presence and not for content, so a maker with an empty list is still written as a
    // maker. The single type and value land at index 0, where `ReadMakerTiles` looks.
    if (cell.makerTiles) {
      const std::vector types{LevelData::CellObjectProperty::TileMaker};
      const std::vector values{LevelData::CreateTileMakerDirect(_builder, &*cell.makerTiles).Union()};
      object = LevelData::CreateCellObjectDirect(_builder, &types, &values);
    }
    const auto blockerType = ToCode<LevelData::CellBlocker>(BlockerOfCode, cell.blocker);
    // All blocker tables are empty, so one of them stands for any.
    const auto blocker =
        blockerType == LevelData::CellBlocker::NONE ? Offset<void>() : LevelData::CreateChainBlocker(_builder).Union();
    std::vector<LevelData::Neighbor> neighbors;
    for (const auto& [id, position] : cell.neighbors) {
      // The stored struct takes the side first and the id second, the reverse of the order in
      // `NeighborModel`.
      neighbors.emplace_back(ToCode<LevelData::NeighborType>(PositionOfCode, position), id);
    }
    const LevelData::Vec2UByte index(cell.index.x, cell.index.y);
    const LevelData::Vec3Float position(cell.position.x, cell.position.y, cell.position.z);
    // The position is written even for an empty place that was read without one, so decoding and
    // encoding a file need not give back the same bytes.
    return LevelData::CreateCellDirect(_builder, cell.id, object, blockerType, blocker, &index, &position, cell.data,
                                       &cell.children, &cell.parents, &neighbors);
  }

  // Properties are written in this fixed order, whatever their order in the file that was read.
  // Each test is for presence, so a time of 0 is written and comes back as 0.
  void WriteProperties(const LevelProperties& properties) {
    if (properties.tilesToFill) {
      std::vector<LevelData::TileData> tiles;
      for (const auto& [id, count] : *properties.tilesToFill) tiles.emplace_back(id, count);
      AddProperty(LevelData::CreateTilesToFillDirect(_builder, &tiles));
    }
    if (const auto amount = properties.iceAmountToBreak)
      AddProperty(LevelData::CreateIceBlockerData(_builder, *amount));
    if (const auto time = properties.timerSeconds) AddProperty(LevelData::CreateTimeBlockerData(_builder, *time));
    if (const auto time = properties.duelSeconds) AddProperty(LevelData::CreateDuelTimeData(_builder, *time));
    if (const auto count = properties.bombExplodeCount) AddProperty(LevelData::CreateBombData(_builder, *count));
  }

  // The type comes from the table's own class, so it cannot disagree with the value. Both vectors
  // must grow together, since entry i of one describes entry i of the other.
  template <class Table>
  void AddProperty(Offset<Table> table) {
    constexpr auto Type = LevelData::LevelPropertyTraits<Table>::enum_value;
    _propertyTypes.push_back(Type);
    _properties.push_back(table.Union());
  }

  FlatBufferBuilder& _builder;
  std::vector<LevelData::LevelProperty> _propertyTypes;
  std::vector<Offset<void>> _properties;
};

// The builder fills its memory from the end towards the front, so the finished bytes start at
// `GetBufferPointer` and not at the start of the allocation. They are copied out because the
// builder frees them when it is destroyed.
std::vector<uint8_t> Finish(FlatBufferBuilder& builder, auto root) {
  builder.Finish(root);
  return {builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()};
}

}  // namespace

LevelFileError::LevelFileError(std::string_view name, std::string_view reason)
    : std::runtime_error(fmt::format("Cannot use \"{0}\": {1}", name, reason)) {}

// The level owns all its data, so `bytes` may be released once this returns. A level that breaks a
// rule leaves by exception and is never returned.
LevelDescription DecodeLevel(std::span<const uint8_t> bytes, std::string_view name) {
  LevelDescription level = LevelReader(name).Read(VerifiedRoot<LevelData::LevelModel>(bytes, name));
  ValidateLevel(level, name);
  return level;
}

// Does not validate: a level that breaks the rules is encoded as it stands and is refused by
// `DecodeLevel`.
std::vector<uint8_t> EncodeLevel(const LevelDescription& level) {
  FlatBufferBuilder builder(BuilderCapacity);
  return Finish(builder, LevelWriter(builder).Write(level));
}

// Only the structure of the buffer is checked here; ids and names are taken as they are.
TilesetDescription DecodeTileset(std::span<const uint8_t> bytes, std::string_view name) {
  const auto& tileset = VerifiedRoot<TilesetData::Tileset>(bytes, name);
  return {flatbuffers::GetString(tileset.tileset_name()),
          ReadAll(tileset.tiles(), [](const auto* tile) { return TilesetTile{tile->tile_id(), tile->name_id()}; }),
          tileset.last_tile_id()};
}

std::vector<uint8_t> EncodeTileset(const TilesetDescription& tileset) {
  FlatBufferBuilder builder(BuilderCapacity);
  // The name is written first, in a statement of its own. In the last call `CreateVector` is then
  // the only argument that writes to the builder, which keeps the order of the bytes fixed.
  const auto name = builder.CreateString(tileset.tilesetName);
  std::vector<Offset<TilesetData::TilesetTile>> tiles;
  for (const auto& [tileId, nameId] : tileset.tiles) {
    tiles.push_back(TilesetData::CreateTilesetTile(builder, tileId, nameId));
  }
  return Finish(builder, TilesetData::CreateTileset(builder, name, builder.CreateVector(tiles), tileset.lastTileId));
}

}  // namespace Kelvo::Lumora::Game
