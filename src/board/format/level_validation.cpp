/*
 * Checks a level against the rules that play relies on and throws at the first one broken. A run
 * checks the tilesets, then indexes the cells of both groups by id, and only then follows the
 * links between cells, since a link may lead to a cell indexed later or in the other group. The
 * winnable check builds on that run: it peels the covering away from the top and counts the tiles
 * of each kind, relying on links already proved sound.
 */
#include "board/format/level_file.h"

namespace Kelvo::Lumora::Game {
namespace {

// The table is indexed by the enum's own value, not by the file's code. Its entries fit None, Top,
// Right, Bottom, Left numbered from 0: value 1 gives Bottom and value 3 gives Top. Reordering the
// enum would break it without an error.
NeighborPositionType Opposite(NeighborPositionType position) {
  using enum NeighborPositionType;
  constexpr std::array Opposites{None, Bottom, Left, Top, Right};
  return Opposites[static_cast<size_t>(position)];
}

bool Contains(const auto& values, const auto& value) { return std::ranges::find(values, value) != values.end(); }

// Serves for a single run: the index is never cleared, so a second run would find every id used
// twice. It holds references and pointers into the level, which must outlive it unchanged.
class LevelValidator {
 public:
  LevelValidator(const LevelDescription& level, std::string_view name) : _level(level), _name(name) {}

  void Run() {
    CheckTilesets();
    IndexCells(_level.topLayerGroup);
    IndexCells(_level.bottomLayerGroup);
    for (const CellDescription* cell : _cells) {
      CheckCovering(*cell);
      CheckNeighbors(*cell);
      CheckMember(*cell);
      CheckBlocker(*cell);
    }
  }

  // `Run` has to come first, because the two checks after it look cells up without testing that
  // they exist.
  void RunWinnable() {
    Run();
    CheckCoveringEnds();
    CheckTriples();
  }

 private:
  // The text is formatted only on failure, but the arguments are evaluated on every call, so they
  // must be readable even when the condition holds.
  template <class... Args>
  void Require(bool condition, fmt::format_string<Args...> reason, Args&&... args) const {
    if (!condition) throw LevelFileError(_name, fmt::format(reason, std::forward<Args>(args)...));
  }

  void CheckTilesets() const {
    std::set<std::string_view> names;
    // Starting at -1 lets the first tileset begin at 0. Ids must then rise strictly: 1 and 101
    // pass, while a second 101 fails. `CheckKind` relies on this order to find the lowest id at
    // the front.
    int previousFirstId = -1;
    for (const auto& [name, firstId] : _level.tilesets) {
      Require(names.insert(name).second, "tileset {0} is listed twice", name);
      Require(firstId > previousFirstId, "tileset {0} is out of order", name);
      previousFirstId = firstId;
    }
  }

  void IndexCells(const LayerGroupDescription& group) {
    for (const LayerDescription& layer : group.layers) {
      for (const CellDescription& cell : layer.cells) {
        // Empty places get no index, so their ids are not checked and a link to one counts as a
        // link to a missing cell.
        if (cell.data == EmptyPlaceData) continue;
        // Must precede the resize below, whose size follows from the id.
        Require(cell.id <= MaxCellId, "cell id {0} is too large", cell.id);
        Require(std::isfinite(cell.position.x) && std::isfinite(cell.position.y), "cell {0} has no position", cell.id);
        // Ids may have gaps: after cells 0 and 5 the vector has six entries, and 1 to 4 hold no
        // value.
        if (cell.id >= _indexOfId.size()) _indexOfId.resize(cell.id + 1);
        Require(!_indexOfId[cell.id], "cell id {0} is used twice", cell.id);
        // Taken before the push, so it is the position that the cell is about to get. The order is
        // that of the file, with the top group before the bottom one.
        _indexOfId[cell.id] = _cells.size();
        _cells.push_back(&cell);
      }
    }
  }

  // Turns an id into its cell or throws in the name of the cell that refers to it. The id is a
  // `size_t`, so the `cell.id + 1` of a glue blocker is not cut down to 16 bits.
  const CellDescription& Referenced(const CellDescription& from, size_t id) const {
    Require(id < _indexOfId.size() && _indexOfId[id], "cell {0} refers to the missing cell {1}", from.id, id);
    return *_cells[*_indexOfId[id]];
  }

  // Demands that both ends record each link. A cell that lists itself as parent needs no test in
  // the second loop: it would have to be its own child too, which the first loop refuses.
  void CheckCovering(const CellDescription& cell) const {
    for (const uint16_t child : cell.children) {
      Require(child != cell.id && Contains(Referenced(cell, child).parents, cell.id),
              "cell {0} is not a parent of its child {1}", cell.id, child);
    }
    for (const uint16_t parent : cell.parents) {
      Require(Contains(Referenced(cell, parent).children, cell.id), "cell {0} is not a child of its parent {1}",
              cell.id, parent);
    }
  }

  // A tile is freed only once every tile on it has gone, so the covering must reach down to tiles that lie free.
  void CheckCoveringEnds() const {
    std::vector<size_t> parentCounts;
    std::vector<size_t> free;
    for (const CellDescription* cell : _cells) {
      // Sets are used because a list may repeat an id. A parent listed twice counts once here, and
      // is subtracted once below.
      parentCounts.push_back(std::set(cell->parents.begin(), cell->parents.end()).size());
      if (parentCounts.back() == 0) free.push_back(parentCounts.size() - 1);
    }
    // Takes away free cells one by one and frees those they covered. If A covers B and B covers C,
    // the counts 0, 1, 1 all reach 0; if A and B cover each other, neither is ever free. The loop
    // uses an index because `free` grows, and may move, while it runs.
    for (size_t next = 0; next < free.size(); ++next) {
      for (const uint16_t child : std::set(_cells[free[next]]->children.begin(), _cells[free[next]]->children.end())) {
        const size_t index = *_indexOfId[child];
        if (--parentCounts[index] == 0) free.push_back(index);
      }
    }
    for (size_t index = 0; index < _cells.size(); ++index) {
      Require(parentCounts[index] == 0, "cell {0} lies under a ring of cells that cover one another",
              _cells[index]->id);
    }
  }

  // Tiles leave only in threes of a kind, those that the tile makers bring included.
  void CheckTriples() const {
    std::map<uint16_t, int> countOfKind;
    for (const CellDescription* cell : _cells) {
      // A maker's own data is not counted, only the tiles it brings: two cells of kind 5 and a
      // maker that brings one more make three.
      if (IsTile(*cell)) ++countOfKind[cell->data];
      if (cell->IsTileMaker()) {
        for (const uint16_t kind : *cell->makerTiles) ++countOfKind[kind];
      }
    }
    for (const auto& [kind, count] : countOfKind) {
      Require(count % TripleSize == 0, "the tiles of kind {0} number {1}, which is not a multiple of {2}", kind, count,
              TripleSize);
    }
  }

  // The walk along a row of chains ends only because neighbours are mutual and single.
  void CheckNeighbors(const CellDescription& cell) const {
    for (const auto& [id, position] : cell.neighbors) {
      // Looked up before the side is tested, so even a neighbour without a side must exist.
      const CellDescription& neighbor = Referenced(cell, id);
      if (position == NeighborPositionType::None) continue;
      Require(std::ranges::count(cell.neighbors, position, &NeighborModel::neighborPosition) == 1,
              "cell {0} has two neighbours on one side", cell.id);
      // If cell 4 has cell 5 on its right, cell 5 must list cell 4 on its left.
      Require(Contains(neighbor.neighbors, NeighborModel{cell.id, Opposite(position)}),
              "cell {0} is not a neighbour of its neighbour {1}", cell.id, id);
    }
  }

  void CheckMember(const CellDescription& cell) const {
    if (cell.data == PlaceholderData) return;
    CheckKind(cell, cell.data);
    if (!cell.IsTileMaker()) return;
    for (const uint16_t kind : *cell.makerTiles) CheckKind(cell, kind);
    // One is enough to ask for, since `CheckNeighbors` has already refused two on the same side.
    Require(std::ranges::count(cell.neighbors, NeighborPositionType::Bottom, &NeighborModel::neighborPosition) > 0,
            "the tile maker on cell {0} has no cell below it", cell.id);
  }

  void CheckKind(const CellDescription& cell, uint16_t kind) const {
    // The emptiness test guards `front()`. A level stores only where each tileset starts, so the
    // upper bound is the reserved placeholder value and not the last tile of a set.
    const bool inRange = !_level.tilesets.empty() && kind >= _level.tilesets.front().firstTileId;
    Require(inRange && kind != EmptyPlaceData && kind < PlaceholderData, "tile {0} of cell {1} is in no tileset", kind,
            cell.id);
  }

  void CheckBlocker(const CellDescription& cell) const {
    if (cell.blocker == BlockerType::None) return;
    Require(IsTile(cell), "the blocker on cell {0} holds no tile", cell.id);
    if (cell.blocker == BlockerType::BombBlocker) {
      Require(_level.properties.bombExplodeCount.has_value(), "the bomb on cell {0} has no BombData", cell.id);
    }
    if (cell.blocker == BlockerType::GlueBlocker) {
      // Glue binds a cell to the one with the next id, so 7 goes with 8. The partner must also
      // come later in the indexed order, and as it may carry no blocker, glued pairs cannot form a
      // chain.
      const CellDescription& partner = Referenced(cell, cell.id + 1);
      const bool follows = _indexOfId[partner.id] > _indexOfId[cell.id];
      Require(follows && IsTile(partner) && partner.blocker == BlockerType::None,
              "the glue on cell {0} is not followed by a plain tile", cell.id);
    }
  }

  // Needs no test for empty places, since `IndexCells` never lets them in.
  static bool IsTile(const CellDescription& cell) { return cell.data != PlaceholderData && !cell.IsTileMaker(); }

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
