#pragma once

#include <optional>

#include "board/model/collectable_area_model.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Game {

// Names the step in the tray's log line.
enum class LogicAction { None, Move, Shift, Blast, Undo, MagicWand, TileReturn, Sync };

struct TrayLanding {
  int slot = 0;
  // The tiles from that slot on have moved one to the right.
  bool hasShifted = false;
};

// The rules of the tray: where a tile lands, when three clear, and how gaps close. The static operations serve both
// copies; the others work on the logic copy.
class CollectableAreaController final : public Object {
 public:
  // Raised once for each triple that leaves the logic copy.
  Event<> OnBlast;

  // Puts the tile behind the last one of its kind, or else into the first free slot. Only tiles that belong to no
  // triple, or to the triple `blastId`, count as its kind.
  static TrayLanding Insert(CollectableAreaModel& model, TileModel& tile, int blastId = NoBlastId);
  // Takes the tile out and pulls those behind it one slot left. Returns the slot it had.
  static int Remove(CollectableAreaModel& model, const TileModel& tile, LogicAction action);
  static void ShiftLeftToFillEmpty(CollectableAreaModel& model, LogicAction action);
  // Empties three slots and leaves the gap open.
  static void ClearTriple(CollectableAreaModel& model, int firstSlot);
  // Moves the tiles of the slots `first` to `last` by `shift`, which is negative.
  static void ShiftLeft(CollectableAreaModel& model, int first, int last, int shift);
  // The first slot of the leftmost three neighbours that are `alike`.
  static std::optional<int> FindTriple(const CollectableAreaModel& model,
                                       bool (*alike)(const TileModel&, const TileModel&));

  std::optional<int> CheckBlast() const;
  // Clears the triple, closes the gap and returns the blast id that its tiles now carry.
  int Blast(int firstSlot);
  bool IsAnyEmptyPlaceLeft() const;
  // The occupied cells by kind, both in slot order.
  std::vector<std::vector<CellModel*>> ClusterCells() const;

  // Gives the logic copy the order that the player sees. For moments when no tile is in flight.
  void SyncCollectableAreaModels();

 private:
  Inject<CollectableAreaLogicModel> _logicModel{this};
  Inject<CollectableAreaViewModel> _viewModel{this};
  int _blastIdCounter = 0;
};

}  // namespace Kelvo::Lumora::Game
