/*
 * Lends out board records by kind, each kind from its own Records store. A store first hands out
 * records that were given back singly, then the next one not yet taken, and grows when both run
 * out. Contents are reset on spawning, not on return, so a pointer kept after a despawn may later
 * show another tile's data.
 */
#pragma once

#include <deque>
#include <tuple>

#include "board/model/cell_model.h"
#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Game {

// Owns every cell, member and blocker of one board. Records are reused from level to level and never move or die.
class LevelModelPool final : public Object {
 public:
  CellModel& SpawnCellModel(int id, CellGroupParent group, BaseCellMemberModel* member = nullptr);
  TileModel& SpawnTileModel(int data, int id) { return SpawnMember(_tiles, data, id, CellMemberType::Tile); }
  TileMakerModel& SpawnTileMakerModel(int data, int id) {
    return SpawnMember(_tileMakers, data, id, CellMemberType::TileMaker);
  }
  BaseCellMemberModel& SpawnDummyCellMemberModel(int data, int id) {
    return SpawnMember(_placeholders, data, id, CellMemberType::DummyCellMember);
  }
  template <class Model>
  Model& SpawnBlockerModel() {
    return std::get<Records<Model>>(_blockers).Take() = Model();
  }

  void DespawnTileModel(TileModel& tile) { _tiles.GiveBack(tile); }
  void DespawnAll();

 private:
  template <class Record>
  class Records {
   public:
    Records() : Records(10) {}
    // The size must be above 0, because Take grows by doubling.
    explicit Records(size_t initialSize) { GrowTo(initialSize); }

    Record& Take() {
      if (!_givenBack.empty()) {
        Record& record = *_givenBack.back();
        _givenBack.pop_back();
        return record;
      }
      if (_takenCount == _records.size()) GrowTo(2 * _records.size());
      return _records[_takenCount++];
    }

    void GiveBack(Record& record) { _givenBack.push_back(&record); }

    // Both lines are needed: a record left in _givenBack would be handed out a second time once
    // the count reached it.
    void GiveAllBack() {
      _givenBack.clear();
      _takenCount = 0;
    }

   private:
    void GrowTo(size_t size) {
      while (_records.size() < size) {
        [[maybe_unused]] Record& record = _records.emplace_back();
        if constexpr (std::derived_from<Record, BaseCellMemberModel>) {
          // The record's index, set once when it is made: the first gets 0.
          record.poolId = static_cast<int>(_records.size()) - 1;
        }
      }
    }

    // A deque, because adding at its end leaves references to earlier records valid; a vector
    // would move them.
    std::deque<Record> _records;
    size_t _takenCount = 0;
    std::vector<Record*> _givenBack;
  };

  template <class Member>
  static Member& SpawnMember(Records<Member>& records, int data, int id, CellMemberType type) {
    Member& member = records.Take();
    // Saves the poolId before the reset below wipes it, as it belongs to the record and not to the
    // member.
    const BaseCellMemberModel identity{.id = id, .data = data, .type = type, .poolId = member.poolId};
    member = Member();
    static_cast<BaseCellMemberModel&>(member) = identity;
    return member;
  }

  Records<CellModel> _cells{200};
  Records<TileModel> _tiles{100};
  Records<TileMakerModel> _tileMakers;
  Records<BaseCellMemberModel> _placeholders;
  std::tuple<Records<ChainBlockerModel>, Records<GlueBlockerModel>, Records<IceBlockerModel>, Records<BombBlockerModel>,
             Records<GrassBlockerModel>, Records<FrogBlockerModel>>
      _blockers;
};

}  // namespace Kelvo::Lumora::Game
