/*
 * Merges the given limits with the stored ones, keeps the larger of each, saves them and hands
 * them to the player model.
 */
#include "app/player/limits/limit_model.h"

#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Player {
namespace {

constexpr std::string_view MaxLevelIdKey = "MaxLevelId";
constexpr std::string_view MaxTownIdKey = "MaxTownId";

}  // namespace

void LimitModel::Update(int maxLevel, int maxTown) {
  // Both sides are cut before they are compared: 65537 becomes 1 and loses to a stored 200.
  _maxLevelId = std::max(static_cast<uint16_t>(_persistence->GetInt(MaxLevelIdKey)), static_cast<uint16_t>(maxLevel));
  _maxTownId = std::max(_persistence->GetInt(MaxTownIdKey), maxTown);
  _persistence->SetInt(MaxLevelIdKey, _maxLevelId, false);
  _persistence->SetInt(MaxTownIdKey, _maxTownId, false);
  _persistence->Persist();
  _player->SetRecordLimits(Bounds());
  KelvoLogger::Info("[LimitModel] {0}: {1} {2}: {3}", MaxTownIdKey, _maxTownId, MaxLevelIdKey, _maxLevelId);
}

}  // namespace Kelvo::Lumora::Player
