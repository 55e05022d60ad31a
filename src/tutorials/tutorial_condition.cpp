/*
 * Looks for a bomb whose counter is at 1 and points the tutorial's entry at its cell. The entry is
 * filled in before the event is raised, so that a subscriber reads the settings for this bomb.
 * SetData has to come first, as a check without a level does nothing.
 */
#include "tutorials/tutorial_condition.h"

#include "board/model/level_model.h"
#include "tutorials/blocker_tutorial_config.h"

namespace Kelvo::Lumora::Tutorials {

void TutorialCondition::SetData(Game::LevelModel& level, BlockerRangeTutorialData& tutorialData) {
  // The level is held weakly, but the entry by a plain pointer, so the entry must stay in place
  // for as long as checks are made.
  _level = &level;
  _tutorialData = &tutorialData;
}

void BombTutorialCondition::CheckCondition() {
  if (!_level) return;
  for (const Game::CellModel* cell : _level->CellsWithBlocker(Game::BlockerType::BombBlocker)) {
    if (cell->Blocker<Game::BombBlockerModel>()->counter != 1) continue;
    GenerateSettingsForCell(cell->id);
    OnConditionMet.Raise(_type);
    // One bomb is enough for a check, even if several are at 1.
    return;
  }
}

void BombTutorialCondition::GenerateSettingsForCell(int cellId) {
  _tutorialData->highlightedCells = {cellId};
  _tutorialData->completeOnMoveCells = {cellId};
  _tutorialData->popupPositionReferenceCell = cellId;
  _tutorialData->popupOffset = 0;
  // With `cellIds` {7, 9} and offsets of 200 and -100, a bomb on cell 7 gives 200 and one on cell
  // 8 gives -100. A level without a match keeps 0.
  for (const auto& match : _bombLevelIdMatches) {
    if (match.levelId != _level->LevelId()) continue;
    const bool isListed = std::ranges::count(match.cellIds, cellId) > 0;
    _tutorialData->popupOffset = isListed ? match.cellIdContainsOffset : match.otherCellIdOffset;
  }
}

}  // namespace Kelvo::Lumora::Tutorials
