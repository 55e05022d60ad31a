/*
 * Writes an action as one line of text, made of a part that depends on its kind and the time.
 * `GameAction::ToString` picks that part by visiting the variant. The `TextOf` overloads render
 * cells, picks and nested actions, and the last of these calls `ToString` again, so an undo or a
 * spawn contains the full line of the action it holds, with that action's own time.
 */
#include "board/history/game_action.h"

namespace Kelvo::Lumora::Game {
namespace {

std::string TextOf(const CellModel* cell) { return cell->ToString(); }
std::string TextOf(const SelectedCell& pick) { return pick.ToString(); }
// A null action gives an empty text, so a spawn that no move caused still has its
// `LastUndoableAction:` label with nothing after it.
std::string TextOf(const std::shared_ptr<const GameAction>& action) { return action ? action->ToString() : ""; }

template <class Item>
std::string TextOf(const std::vector<Item>& items) {
  std::vector<std::string> texts;
  for (const Item& item : items) texts.push_back(TextOf(item));
  return fmt::to_string(fmt::join(texts, ", "));
}

// Each line up to its time. The blanks are part of what the server receives.
struct LineStart {
  std::string operator()(const MoveAction& move) const {
    return fmt::format("[MoveAction] CellId: {0} MemberId: {1} Timestamp: ", move.cell->id, move.member.id);
  }
  // Cells and members are listed in the same order, so the first member belongs to the tapped
  // cell.
  std::string operator()(const GlueMoveAction& glue) const {
    const auto& [tapped, partner] = glue.moves;
    return fmt::format("[GlueMoveAction] Cells: [{0},{1}] Members: [{2},{3}] Timestamp: ", TextOf(tapped.cell),
                       TextOf(partner.cell), tapped.member.ToString(), partner.member.ToString());
  }
  std::string operator()(const TileMakerAction& spawn) const {
    return fmt::format(
        "[TileSpawnAction] CellId: {0} MemberId: {1} LastUndoableAction:{2} TileMakerModel:{3} Timestamp: ",
        spawn.cell->id, spawn.member.id, TextOf(spawn.lastUndoableAction), spawn.tileMakerCellId);
  }
  std::string operator()(const BlastAction&) const { return "[BlastAction] Timestamp: "; }
  // From here on no blank follows `Timestamp:`, unlike in the kinds above.
  std::string operator()(const ExtraSlotAction&) const { return "[ExtraSlotAction] Timestamp:"; }
  std::string operator()(const MagicWandAction& wand) const {
    return fmt::format("[MagicWandAction] Ids:[{0}] Timestamp:", TextOf(wand.picks));
  }
  std::string operator()(const ShuffleAction& shuffle) const {
    return fmt::format("[ShuffleAction] OldCells:[{0}] NewCells:[{1}] Timestamp:", fmt::join(shuffle.oldCells, ","),
                       fmt::join(shuffle.newCells, ","));
  }
  std::string operator()(const TileReturnAction& tileReturn) const {
    return fmt::format("[TileReturnAction] Ids:[{0}] Timestamp:", TextOf(tileReturn.cellsToReturn));
  }
  std::string operator()(const UndoAction& undo) const {
    return fmt::format("[UndoAction] Action:[{0}] Timestamp:", TextOf(undo.action));
  }
};

}  // namespace

// The visit compiles only if `LineStart` handles each kind in `Details`, so a new kind needs its
// own overload. A time of 12.5 is appended as `12.5`.
std::string GameAction::ToString() const { return std::visit(LineStart(), what) + fmt::to_string(timeStamp); }

}  // namespace Kelvo::Lumora::Game
