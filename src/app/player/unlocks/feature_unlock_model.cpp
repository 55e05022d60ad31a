/*
 * Answers at which level a feature unlocks and which unlock comes next, from a list that the
 * controller sets. The server's rules are held apart from that list: Update replaces them and
 * raises an event, on which the controller builds a new list and hands it back.
 */
#include "app/player/unlocks/feature_unlock_model.h"

#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::Player {
namespace {

FeatureUnlockType GetUnlockType(Wire::FeatureUnlockType type) {
  using enum Wire::FeatureUnlockType;
  static const std::map<Wire::FeatureUnlockType, FeatureUnlockType> LocalTypes{
      {GLUE, FeatureUnlockType::Glue},
      {TILE_MAKER, FeatureUnlockType::TileMaker},
      {ICE, FeatureUnlockType::Ice},
      {CHAIN, FeatureUnlockType::Chain},
      {CARD_COLLECTION, FeatureUnlockType::CardCollection},
      {PUZZLE_CALENDAR, FeatureUnlockType::PuzzleCalendar},
      {JOURNEY, FeatureUnlockType::Journey},
      {GRASS, FeatureUnlockType::Grass},
      {FROG, FeatureUnlockType::Frog},
      {BOMB, FeatureUnlockType::Bomb},
      {TIMER, FeatureUnlockType::Timer}};
  if (const auto found = LocalTypes.find(type); found != LocalTypes.end()) return found->second;
  KelvoLogger::Info("[FeatureUnlockController] couldn't GetUnlockType");
  return FeatureUnlockType::None;
}

}  // namespace

int FeatureUnlockModel::GetUnlockLevelForFeature(FeatureUnlockType type) const {
  const auto found = std::ranges::find(_unlockData, type, &FeatureUnlockData::type);
  return found == _unlockData.end() ? -1 : found->unlockLevel;
}

FeatureUnlockData FeatureUnlockModel::GetNextFeatureUnlock(int myLevel) const {
  FeatureUnlockData next{.unlockLevel = -1};
  if (!_unlockData.empty() && myLevel > _tutorials->AlternativeTutorialMaxLevel() + 1) {
    // Needs the list sorted by level. With unlocks at 15 and 20, level 15 finds the first, 16
    // finds the second and 21 finds none.
    const auto found = std::ranges::lower_bound(_unlockData, myLevel, {}, &FeatureUnlockData::unlockLevel);
    // Past the last unlock the returned level is 0, whereas during the opening levels or with an
    // empty list it stays -1.
    next = found == _unlockData.end() ? FeatureUnlockData{} : *found;
  }
  KelvoLogger::Info("[FeatureUnlockModel][GetNextFeatureUnlock] MyLevel:{0} Type:{1}, UnlockLevel:{2}", myLevel,
                    EnumName(next.type), next.unlockLevel);
  return next;
}

void FeatureUnlockModel::Update(const std::vector<std::unique_ptr<Wire::FeatureUnlockT>>& unlocks) {
  _remoteUnlockData.clear();
  // An unknown type is kept as a None rule, which the controller drops when it builds its list.
  for (const auto& unlock : unlocks) _remoteUnlockData.push_back({GetUnlockType(unlock->type), unlock->level});
  OnDataFetched.Raise();
}

}  // namespace Kelvo::Lumora::Player
