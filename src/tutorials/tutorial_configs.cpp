// Reads the tables of the board's tutorials.

#include "app/player/json_table.h"
#include "tutorials/blocker_tutorial_config.h"
#include "tutorials/booster_tutorial_config.h"
#include "tutorials/level_tutorial_config.h"
#include "tutorials/new_blocker_tutorial_config.h"
#include "tutorials/tutorial_condition.h"

namespace Kelvo::Lumora::Tutorials {
namespace {

using nlohmann::json;
using Player::LoadTable;
using Player::ReadEnum;

// A missing key leaves the field as it was, so the defaults of the struct stand for whatever the
// table omits. Enums go through ReadEnum, since the tables give them by name, as in "GlueBlocker".
// Other values are converted by the JSON library, which throws if the type does not fit.
template <class T>
void Read(const json& entry, const char* key, T& field) {
  if (!entry.contains(key)) return;
  if constexpr (std::is_enum_v<T>) {
    field = ReadEnum<T>(entry[key]);
  } else {
    entry[key].get_to(field);
  }
}

// All keys are optional: {"levelId": "id_1", "highlightedCells": [1, 2, 3]} sets two fields and
// leaves the rest at their defaults. A key that is not read here is ignored without an error, so a
// misspelt one shows only as a default value.
TileTutorialData ReadTileTutorial(const json& entry) {
  TileTutorialData data;
  Read(entry, "levelId", data.levelId);
  Read(entry, "blockerType", data.blockerType);
  Read(entry, "highlightedCells", data.highlightedCells);
  Read(entry, "completeOnMoveCells", data.completeOnMoveCells);
  Read(entry, "pointerAnimationCells", data.pointerAnimationCells);
  Read(entry, "popupPositionReferenceCell", data.popupPositionReferenceCell);
  Read(entry, "localizationKey", data.localizationKey);
  Read(entry, "showButton", data.showButton);
  Read(entry, "isAnchoredToTop", data.isAnchoredToTop);
  Read(entry, "popupOffset", data.popupOffset);
  Read(entry, "popupWidth", data.popupWidth);
  Read(entry, "showOverlay", data.showOverlay);
  Read(entry, "minRequiredMoveCount", data.minRequiredMoveCount);
  Read(entry, "canTileClickable", data.canTileClickable);
  return data;
}

// Keeps the order of the table, which decides between entries for the same level, because the
// lookups take the first.
std::vector<TileTutorialData> ReadTileTutorials(const json& list) {
  std::vector<TileTutorialData> tutorials;
  for (const json& entry : list) tutorials.push_back(ReadTileTutorial(entry));
  return tutorials;
}

// The type is required, and any but BombTutorial fails the loading of the whole table. A further
// kind of condition needs its own branch here.
Ref<TutorialCondition> ReadCondition(const Object& owner, const json& condition) {
  if (ReadEnum<TutorialType>(condition.at("type")) != TutorialType::BombTutorial) {
    throw AssetError("BlockerTutorialConfig: only BombTutorial has a condition");
  }
  std::vector<BombLevelIdMatch> matches;
  // May be left out, in which case the bomb's popup has an offset of 0 on all levels.
  for (const json& entry : condition.value("bombLevelIdMatches", json::array())) {
    // The reference is good only until the next `emplace_back`, which may move the elements; by
    // then the entry has been read.
    BombLevelIdMatch& match = matches.emplace_back();
    Read(entry, "levelId", match.levelId);
    Read(entry, "cellIds", match.cellIds);
    Read(entry, "cellIdContainsOffset", match.cellIdContainsOffset);
    Read(entry, "otherCellIdOffset", match.otherCellIdOffset);
  }
  return owner.Make<BombTutorialCondition>(std::move(matches));
}

// Searches from the front, comparing what `field` makes of each element, which can be a member
// pointer or a function. The result points into the list itself, so it is valid only until the
// list changes, and it is const if the list is.
template <class List, class Value, class Field>
auto* FindFirst(List& list, const Value& value, Field field) {
  const auto found = std::ranges::find(list, value, field);
  return found == list.end() ? nullptr : &*found;
}

}  // namespace

BlockerTutorialConfig::BlockerTutorialConfig() {
  const json table = LoadTable(*this, "BlockerTutorialConfig");
  // This list must be in the table, even if empty, whereas the range tutorials below may be
  // missing.
  tutorials = ReadTileTutorials(table.at("tutorials"));
  for (const json& entry : table.value("rangeTutorials", json::array())) {
    // A range entry takes the same keys as a plain one. Its condition is required, and `at` throws
    // without it.
    BlockerRangeTutorialData data{ReadTileTutorial(entry), {}, {}, ReadCondition(*this, entry.at("condition"))};
    Read(entry, "levelIds", data.levelIds);
    Read(entry, "tutorialKey", data.tutorialKey);
    rangeTutorials.push_back(std::move(data));
  }
}

const TileTutorialData* BlockerTutorialConfig::FindTutorial(std::string_view levelId) const {
  return FindFirst(tutorials, levelId, &TileTutorialData::levelId);
}

// Gives a pointer that can be written through, because a condition fills in the entry while the
// level is played. What it wrote stays in the table until it is overwritten.
BlockerRangeTutorialData* BlockerTutorialConfig::FindRangeTutorial(std::string_view levelId) {
  // Each entry is turned into whether it lists the level, and the first true is taken. With
  // "id_20" and "id_21" in `levelIds`, either level finds the entry.
  return FindFirst(rangeTutorials, true,
                   [&](const auto& data) { return std::ranges::count(data.levelIds, levelId) > 0; });
}

LevelTutorialConfig::LevelTutorialConfig() {
  const json table = LoadTable(*this, "LevelTutorialConfig");
  // All three lists are required: a level type without popups needs an empty list, since a missing
  // key throws.
  _tapTiles = ReadTileTutorials(table.at("tapTiles"));
  _continue = ReadTileTutorials(table.at("continue"));
  _order = ReadTileTutorials(table.at("order"));
}

// Each list is searched by itself, so one level can have an entry in several of them.
const TileTutorialData* LevelTutorialConfig::GetTapTilesData(std::string_view levelId) const {
  return FindFirst(_tapTiles, levelId, &TileTutorialData::levelId);
}

const TileTutorialData* LevelTutorialConfig::GetContinueData(std::string_view levelId) const {
  return FindFirst(_continue, levelId, &TileTutorialData::levelId);
}

const TileTutorialData* LevelTutorialConfig::GetOrderData(std::string_view levelId) const {
  return FindFirst(_order, levelId, &TileTutorialData::levelId);
}

NewBlockerTutorialConfig::NewBlockerTutorialConfig() {
  const json table = LoadTable(*this, "NewBlockerTutorialConfig");
  for (const json& entry : table.at("tutorials")) {
    // Both keys are required here, unlike those that go through Read. The order of the levels is
    // kept because it carries meaning: with "id_9001", "id_9002", "id_12", the first two are the
    // practice for the third.
    tutorials.push_back({ReadEnum<Game::BlockerType>(entry.at("blockerType")), entry.at("levelIds")});
  }
}

const NewBlockerTutorialData* NewBlockerTutorialConfig::GetTutorialDataFromBlockerType(Game::BlockerType type) const {
  return FindFirst(tutorials, type, &NewBlockerTutorialData::blockerType);
}

BoosterTutorialConfig::BoosterTutorialConfig() {
  const json table = LoadTable(*this, "BoosterTutorialConfig");
  for (const json& entry : table.at("tutorials")) {
    // Added first and then filled in place, so an entry with no keys still counts, with the
    // defaults for its fields.
    BoosterTutorialData& data = tutorials.emplace_back();
    Read(entry, "boosterType", data.boosterType);
    Read(entry, "infoLocalizationKey", data.infoLocalizationKey);
    Read(entry, "tapLocalizationKey", data.tapLocalizationKey);
    Read(entry, "boosterNameLocalizationKey", data.boosterNameLocalizationKey);
    Read(entry, "claimButtonTextLocalizationKey", data.claimButtonTextLocalizationKey);
    Read(entry, "waitForFirstMove", data.waitForFirstMove);
    Read(entry, "tapPopupHorizontalOffset", data.tapPopupHorizontalOffset);
    Read(entry, "tapPopupVerticalOffset", data.tapPopupVerticalOffset);
    Read(entry, "tileCountInRack", data.tileCountInRack);
    Read(entry, "tilesInRack", data.tilesInRack);
  }
}

// If a booster is listed twice, the later entry is never found. Callers have to expect null for a
// booster without an entry.
const BoosterTutorialData* BoosterTutorialConfig::FindTutorial(BoosterType type) const {
  return FindFirst(tutorials, type, &BoosterTutorialData::boosterType);
}

}  // namespace Kelvo::Lumora::Tutorials
