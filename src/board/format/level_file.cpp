#include "board/format/level_file.h"

#include "board/format/level_generated.h"
#include "board/format/tileset_generated.h"

namespace Kelvo::Lumora::Game {
namespace {

using flatbuffers::FlatBufferBuilder;
using flatbuffers::Offset;

constexpr size_t BuilderCapacity = 65536;

// The board's value for each of the file's codes.
constexpr std::array BlockerOfCode{BlockerType::None,        BlockerType::ChainBlocker, BlockerType::GlueBlocker,
                                   BlockerType::IceBlocker,  BlockerType::BombBlocker,  BlockerType::FrogBlocker,
                                   BlockerType::GrassBlocker};
constexpr std::array PositionOfCode{NeighborPositionType::None, NeighborPositionType::Left, NeighborPositionType::Right,
                                    NeighborPositionType::Top, NeighborPositionType::Bottom};

template <class Value, size_t Count>
Value FromCode(const std::array<Value, Count>& values, auto code) {
  const auto index = static_cast<uint8_t>(code);
  return index < Count ? values[index] : Value::None;
}

template <class Code>
Code ToCode(const auto& values, auto value) {
  const auto found = std::ranges::find(values, value);
  return static_cast<Code>(found == values.end() ? 0 : found - values.begin());
}

// An absent vector reads as an empty one.
template <class Element, class Convert = std::identity>
auto ReadAll(const flatbuffers::Vector<Element>* stored, Convert convert = {}) {
  std::vector<std::decay_t<decltype(convert(stored->Get(0)))>> values;
  if (stored) {
    values.reserve(stored->size());
    for (const auto element : *stored) values.push_back(convert(element));
  }
  return values;
}

template <class Vector>
Vector ReadPair(const auto* stored) {
  return stored ? Vector(stored->x(), stored->y()) : Vector();
}

template <class Root>
const Root& VerifiedRoot(std::span<const uint8_t> bytes, std::string_view name) {
  if (bytes.empty() || !flatbuffers::Verifier(bytes.data(), bytes.size()).VerifyBuffer<Root>(nullptr)) {
    throw LevelFileError(name, "the file is damaged");
  }
  return *flatbuffers::GetRoot<Root>(bytes.data());
}

class LevelReader {
 public:
  explicit LevelReader(std::string_view name) : _name(name) {}

  LevelDescription Read(const LevelData::LevelModel& level) const {
    const auto readTileset = [](const LevelData::LevelTilesetData* tileset) {
      return TileSetModel{flatbuffers::GetString(tileset->tileset_name()), tileset->inlevel_first_id()};
    };
    return {.LevelName = flatbuffers::GetString(level.level_name()),
            .TopLayerGroup = ReadGroup(level.top_layer_group()),
            .BottomLayerGroup = ReadGroup(level.bottom_layer_group()),
            .Tilesets = ReadAll(level.tilesets(), readTileset),
            .Properties = ReadProperties(level),
            .GridSize = ReadPair<glm::u8vec2>(level.grid_size())};
  }

 private:
  LayerGroupDescription ReadGroup(const LevelData::LayerGroup* group) const {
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
    if (!position && cell.data() != EmptyPlaceData) {
      throw LevelFileError(_name, fmt::format("cell {0} has no position", cell.id()));
    }
    const auto readNeighbor = [](const LevelData::Neighbor* neighbor) {
      return NeighborModel{neighbor->id(), FromCode(PositionOfCode, neighbor->neighbor_type())};
    };
    return {.Id = cell.id(),
            .Data = cell.data(),
            .Position = position ? glm::vec3(position->x(), position->y(), position->z()) : glm::vec3(),
            .Blocker = FromCode(BlockerOfCode, cell.cell_blocker_type()),
            .MakerTiles = ReadMakerTiles(cell),
            .Children = ReadAll(cell.children()),
            .Parents = ReadAll(cell.parents()),
            .Neighbors = ReadAll(cell.neighbors(), readNeighbor),
            .Index = ReadPair<glm::u8vec2>(cell.index())};
  }

  std::optional<std::vector<uint16_t>> ReadMakerTiles(const LevelData::Cell& cell) const {
    const auto* object = cell.cell_object();
    if (!object || !object->properties() || object->properties()->size() == 0) return std::nullopt;
    if (object->properties_type()->Get(0) != LevelData::CellObjectProperty::TileMaker) {
      throw LevelFileError(_name, fmt::format("the object on cell {0} is not a tile maker", cell.id()));
    }
    return ReadAll(object->properties()->GetAs<LevelData::TileMaker>(0)->tiles());
  }

  LevelProperties ReadProperties(const LevelData::LevelModel& level) const {
    LevelProperties properties;
    const auto* values = level.properties();
    for (flatbuffers::uoffset_t i = 0; values && i < values->size(); ++i) {
      const auto type = level.properties_type()->GetEnum<LevelData::LevelProperty>(i);
      const auto setOnce = [&](auto& property, auto value) {
        if (property) throw LevelFileError(_name, fmt::format("{0} is given twice", EnumNameLevelProperty(type)));
        property = std::move(value);
      };
      switch (type) {
        case LevelData::LevelProperty::TilesToFill:
          setOnce(properties.TilesToFill,
                  ReadAll(values->GetAs<LevelData::TilesToFill>(i)->tiles(),
                          [](const auto* tile) { return TileFill{tile->tile_id(), tile->tile_count()}; }));
          break;
        case LevelData::LevelProperty::IceBlockerData:
          setOnce(properties.IceAmountToBreak, values->GetAs<LevelData::IceBlockerData>(i)->amount_to_break());
          break;
        case LevelData::LevelProperty::TimeBlockerData:
          setOnce(properties.TimerSeconds, values->GetAs<LevelData::TimeBlockerData>(i)->time());
          break;
        case LevelData::LevelProperty::DuelTimeData:
          setOnce(properties.DuelSeconds, values->GetAs<LevelData::DuelTimeData>(i)->time());
          break;
        case LevelData::LevelProperty::BombData:
          setOnce(properties.BombExplodeCount, values->GetAs<LevelData::BombData>(i)->explode_time());
          break;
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

  Offset<LevelData::LevelModel> Write(const LevelDescription& level) {
    const auto top = WriteGroup(level.TopLayerGroup);
    const auto bottom = WriteGroup(level.BottomLayerGroup);
    std::vector<Offset<LevelData::LevelTilesetData>> tilesets;
    for (const auto& [name, firstId] : level.Tilesets) {
      tilesets.push_back(LevelData::CreateLevelTilesetDataDirect(_builder, name.c_str(), firstId));
    }
    WriteProperties(level.Properties);
    const LevelData::Vec2UByte gridSize(level.GridSize.x, level.GridSize.y);
    return LevelData::CreateLevelModelDirect(_builder, level.LevelName.c_str(), top, bottom, &tilesets, &gridSize,
                                             &_propertyTypes, &_properties);
  }

 private:
  Offset<LevelData::LayerGroup> WriteGroup(const LayerGroupDescription& group) {
    std::vector<Offset<LevelData::Layer>> layers;
    for (const LayerDescription& layer : group.Layers) {
      std::vector<Offset<LevelData::Cell>> cells;
      for (const CellDescription& cell : layer.Cells) cells.push_back(WriteCell(cell));
      const LevelData::Vec2Float cellSize(layer.CellSize.x, layer.CellSize.y);
      const LevelData::Vec2Float offset(layer.Offset.x, layer.Offset.y);
      layers.push_back(LevelData::CreateLayerDirect(_builder, &cells, &cellSize, &offset, layer.Order));
    }
    const LevelData::Vec2Float offset(group.Offset.x, group.Offset.y);
    return LevelData::CreateLayerGroupDirect(_builder, &layers, &offset);
  }

  Offset<LevelData::Cell> WriteCell(const CellDescription& cell) {
    Offset<LevelData::CellObject> object;
    if (cell.MakerTiles) {
      const std::vector types{LevelData::CellObjectProperty::TileMaker};
      const std::vector values{LevelData::CreateTileMakerDirect(_builder, &*cell.MakerTiles).Union()};
      object = LevelData::CreateCellObjectDirect(_builder, &types, &values);
    }
    const auto blockerType = ToCode<LevelData::CellBlocker>(BlockerOfCode, cell.Blocker);
    // All blocker tables are empty, so one of them stands for any.
    const auto blocker =
        blockerType == LevelData::CellBlocker::NONE ? Offset<void>() : LevelData::CreateChainBlocker(_builder).Union();
    std::vector<LevelData::Neighbor> neighbors;
    for (const auto& [id, position] : cell.Neighbors) {
      neighbors.emplace_back(ToCode<LevelData::NeighborType>(PositionOfCode, position), id);
    }
    const LevelData::Vec2UByte index(cell.Index.x, cell.Index.y);
    const LevelData::Vec3Float position(cell.Position.x, cell.Position.y, cell.Position.z);
    return LevelData::CreateCellDirect(_builder, cell.Id, object, blockerType, blocker, &index, &position, cell.Data,
                                       &cell.Children, &cell.Parents, &neighbors);
  }

  void WriteProperties(const LevelProperties& properties) {
    if (properties.TilesToFill) {
      std::vector<LevelData::TileData> tiles;
      for (const auto& [id, count] : *properties.TilesToFill) tiles.emplace_back(id, count);
      AddProperty(LevelData::CreateTilesToFillDirect(_builder, &tiles));
    }
    if (const auto amount = properties.IceAmountToBreak)
      AddProperty(LevelData::CreateIceBlockerData(_builder, *amount));
    if (const auto time = properties.TimerSeconds) AddProperty(LevelData::CreateTimeBlockerData(_builder, *time));
    if (const auto time = properties.DuelSeconds) AddProperty(LevelData::CreateDuelTimeData(_builder, *time));
    if (const auto count = properties.BombExplodeCount) AddProperty(LevelData::CreateBombData(_builder, *count));
  }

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

std::vector<uint8_t> Finish(FlatBufferBuilder& builder, auto root) {
  builder.Finish(root);
  return {builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()};
}

}  // namespace

LevelFileError::LevelFileError(std::string_view name, std::string_view reason)
    : std::runtime_error(fmt::format("Cannot use \"{0}\": {1}", name, reason)) {}

LevelDescription DecodeLevel(std::span<const uint8_t> bytes, std::string_view name) {
  LevelDescription level = LevelReader(name).Read(VerifiedRoot<LevelData::LevelModel>(bytes, name));
  ValidateLevel(level, name);
  return level;
}

std::vector<uint8_t> EncodeLevel(const LevelDescription& level) {
  FlatBufferBuilder builder(BuilderCapacity);
  return Finish(builder, LevelWriter(builder).Write(level));
}

TilesetDescription DecodeTileset(std::span<const uint8_t> bytes, std::string_view name) {
  const auto& tileset = VerifiedRoot<TilesetData::Tileset>(bytes, name);
  return {flatbuffers::GetString(tileset.tileset_name()),
          ReadAll(tileset.tiles(), [](const auto* tile) { return TilesetTile{tile->tile_id(), tile->name_id()}; }),
          tileset.last_tile_id()};
}

std::vector<uint8_t> EncodeTileset(const TilesetDescription& tileset) {
  FlatBufferBuilder builder(BuilderCapacity);
  const auto name = builder.CreateString(tileset.TilesetName);
  std::vector<Offset<TilesetData::TilesetTile>> tiles;
  for (const auto& [tileId, nameId] : tileset.Tiles) {
    tiles.push_back(TilesetData::CreateTilesetTile(builder, tileId, nameId));
  }
  return Finish(builder, TilesetData::CreateTileset(builder, name, builder.CreateVector(tiles), tileset.LastTileId));
}

}  // namespace Kelvo::Lumora::Game
