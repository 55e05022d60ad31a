#include "board/format/level_file.h"

namespace Kelvo::Lumora::Game {
namespace {

NeighborPositionType Opposite(NeighborPositionType position) {
  using enum NeighborPositionType;
  constexpr std::array Opposites{None, Bottom, Left, Top, Right};
  return Opposites[static_cast<size_t>(position)];
}

bool Contains(const auto& values, const auto& value) { return std::ranges::find(values, value) != values.end(); }

class LevelValidator {
 public:
  LevelValidator(const LevelDescription& level, std::string_view name) : _level(level), _name(name) {}

  void Run() {
    CheckTilesets();
    IndexCells(_level.TopLayerGroup);
    IndexCells(_level.BottomLayerGroup);
    for (const CellDescription* cell : _cells) {
      CheckCovering(*cell);
      CheckNeighbors(*cell);
      CheckMember(*cell);
      CheckBlocker(*cell);
    }
  }

  void RunWinnable() {
    Run();
    CheckCoveringEnds();
    CheckTriples();
  }

 private:
  template <class... Args>
  void Require(bool condition, fmt::format_string<Args...> reason, Args&&... args) const {
    if (!condition) throw LevelFileError(_name, fmt::format(reason, std::forward<Args>(args)...));
  }

  void CheckTilesets() const {
    std::set<std::string_view> names;
    int previousFirstId = -1;
    for (const auto& [name, firstId] : _level.Tilesets) {
      Require(names.insert(name).second, "tileset {0} is listed twice", name);
      Require(firstId > previousFirstId, "tileset {0} is out of order", name);
      previousFirstId = firstId;
    }
  }

  void IndexCells(const LayerGroupDescription& group) {
    for (const LayerDescription& layer : group.Layers) {
      for (const CellDescription& cell : layer.Cells) {
        if (cell.Data == EmptyPlaceData) continue;
        Require(cell.Id <= MaxCellId, "cell id {0} is too large", cell.Id);
        Require(std::isfinite(cell.Position.x) && std::isfinite(cell.Position.y), "cell {0} has no position", cell.Id);
        if (cell.Id >= _indexOfId.size()) _indexOfId.resize(cell.Id + 1);
        Require(!_indexOfId[cell.Id], "cell id {0} is used twice", cell.Id);
        _indexOfId[cell.Id] = _cells.size();
        _cells.push_back(&cell);
      }
    }
  }

  const CellDescription& Referenced(const CellDescription& from, size_t id) const {
    Require(id < _indexOfId.size() && _indexOfId[id], "cell {0} refers to the missing cell {1}", from.Id, id);
    return *_cells[*_indexOfId[id]];
  }

  void CheckCovering(const CellDescription& cell) const {
    for (const uint16_t child : cell.Children) {
      Require(child != cell.Id && Contains(Referenced(cell, child).Parents, cell.Id),
              "cell {0} is not a parent of its child {1}", cell.Id, child);
    }
    for (const uint16_t parent : cell.Parents) {
      Require(Contains(Referenced(cell, parent).Children, cell.Id), "cell {0} is not a child of its parent {1}",
              cell.Id, parent);
    }
  }

  // A tile is freed only once every tile on it has gone, so the covering must reach down to tiles that lie free.
  void CheckCoveringEnds() const {
    std::vector<size_t> parentCounts;
    std::vector<size_t> free;
    for (const CellDescription* cell : _cells) {
      parentCounts.push_back(std::set(cell->Parents.begin(), cell->Parents.end()).size());
      if (parentCounts.back() == 0) free.push_back(parentCounts.size() - 1);
    }
    for (size_t next = 0; next < free.size(); ++next) {
      for (const uint16_t child : std::set(_cells[free[next]]->Children.begin(), _cells[free[next]]->Children.end())) {
        const size_t index = *_indexOfId[child];
        if (--parentCounts[index] == 0) free.push_back(index);
      }
    }
    for (size_t index = 0; index < _cells.size(); ++index) {
      Require(parentCounts[index] == 0, "cell {0} lies under a ring of cells that cover one another",
              _cells[index]->Id);
    }
  }

  // Tiles leave only in threes of a kind, those that the tile makers bring included.
  void CheckTriples() const {
    std::map<uint16_t, int> countOfKind;
    for (const CellDescription* cell : _cells) {
      if (IsTile(*cell)) ++countOfKind[cell->Data];
      if (cell->IsTileMaker()) {
        for (const uint16_t kind : *cell->MakerTiles) ++countOfKind[kind];
      }
    }
    for (const auto& [kind, count] : countOfKind) {
      Require(count % TripleSize == 0, "the tiles of kind {0} number {1}, which is not a multiple of {2}", kind, count,
              TripleSize);
    }
  }

  // The walk along a row of chains ends only because neighbours are mutual and single.
  void CheckNeighbors(const CellDescription& cell) const {
    for (const auto& [id, position] : cell.Neighbors) {
      const CellDescription& neighbor = Referenced(cell, id);
      if (position == NeighborPositionType::None) continue;
      Require(std::ranges::count(cell.Neighbors, position, &NeighborModel::NeighborPosition) == 1,
              "cell {0} has two neighbours on one side", cell.Id);
      Require(Contains(neighbor.Neighbors, NeighborModel{cell.Id, Opposite(position)}),
              "cell {0} is not a neighbour of its neighbour {1}", cell.Id, id);
    }
  }

  void CheckMember(const CellDescription& cell) const {
    if (cell.Data == PlaceholderData) return;
    CheckKind(cell, cell.Data);
    if (!cell.IsTileMaker()) return;
    for (const uint16_t kind : *cell.MakerTiles) CheckKind(cell, kind);
    Require(std::ranges::count(cell.Neighbors, NeighborPositionType::Bottom, &NeighborModel::NeighborPosition) > 0,
            "the tile maker on cell {0} has no cell below it", cell.Id);
  }

  void CheckKind(const CellDescription& cell, uint16_t kind) const {
    const bool inRange = !_level.Tilesets.empty() && kind >= _level.Tilesets.front().FirstTileId;
    Require(inRange && kind != EmptyPlaceData && kind < PlaceholderData, "tile {0} of cell {1} is in no tileset", kind,
            cell.Id);
  }

  void CheckBlocker(const CellDescription& cell) const {
    if (cell.Blocker == BlockerType::None) return;
    Require(IsTile(cell), "the blocker on cell {0} holds no tile", cell.Id);
    if (cell.Blocker == BlockerType::BombBlocker) {
      Require(_level.Properties.BombExplodeCount.has_value(), "the bomb on cell {0} has no BombData", cell.Id);
    }
    if (cell.Blocker == BlockerType::GlueBlocker) {
      const CellDescription& partner = Referenced(cell, cell.Id + 1);
      const bool follows = _indexOfId[partner.Id] > _indexOfId[cell.Id];
      Require(follows && IsTile(partner) && partner.Blocker == BlockerType::None,
              "the glue on cell {0} is not followed by a plain tile", cell.Id);
    }
  }

  static bool IsTile(const CellDescription& cell) { return cell.Data != PlaceholderData && !cell.IsTileMaker(); }

  const LevelDescription& _level;
  std::string_view _name;
  std::vector<const CellDescription*> _cells;
  std::vector<std::optional<size_t>> _indexOfId;
};

}  // namespace

void ValidateLevel(const LevelDescription& level, std::string_view name) { LevelValidator(level, name).Run(); }

void ValidateWinnable(const LevelDescription& level, std::string_view name) {
  LevelValidator(level, name).RunWinnable();
}

}  // namespace Kelvo::Lumora::Game
