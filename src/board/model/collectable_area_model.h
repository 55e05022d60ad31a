#pragma once

#include <array>
#include <string_view>

#include "board/model/cell_model.h"
#include "engine/runtime/event.h"
#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Game {

// One copy of the tray. `CollectableAreaController` has the rules that change it.
class CollectableAreaModel : public Object {
 public:
  // Far more than the player may fill: the view copy also holds the triples that are still flying or blasting.
  static constexpr int AreaMaxSize = 21;
  static constexpr int DefaultGameOverLimit = 7;
  static constexpr std::string_view DataModel = "DataModel";
  static constexpr std::string_view ViewModel = "ViewModel";

  explicit CollectableAreaModel(std::string_view modelType);

  Event<int> OnOccupiedCellCountUpdated;
  std::array<CellModel, AreaMaxSize> cellModels;

  std::string_view ModelType() const { return _modelType; }
  TileModel* TileAt(int slot) const { return cellModels[slot].Tile(); }
  // Null if the member is not in this copy.
  CellModel* GetCellFromMember(const BaseCellMemberModel& member);

  int OccupiedCellCount() const { return _occupiedCellCount; }
  void IncreaseOccupiedCellCount(int amount);
  void DecreaseOccupiedCellCount(int amount) { IncreaseOccupiedCellCount(-amount); }
  // Empties the tray without an event.
  void PrepareForReuse();

  // The level is lost when this many tiles lie in the logic copy.
  int GameOverLimit() const { return _gameOverLimit; }
  void AddSlot();
  void RemoveSlot();
  void SetGameOverLimit(int count) { _gameOverLimit = count; }
  void ResetGameOverLimit() { _gameOverLimit = DefaultGameOverLimit; }

 private:
  std::string_view _modelType;
  int _occupiedCellCount = 0;
  int _gameOverLimit = DefaultGameOverLimit;
};

// Decides the game: it changes at the moment of the tap.
class CollectableAreaLogicModel final : public CollectableAreaModel {
 public:
  CollectableAreaLogicModel() : CollectableAreaModel(DataModel) {}
};

// Follows what the player sees, and agrees with the logic copy once the animations have ended.
class CollectableAreaViewModel final : public CollectableAreaModel {
 public:
  CollectableAreaViewModel() : CollectableAreaModel(ViewModel) {}
};

}  // namespace Kelvo::Lumora::Game
