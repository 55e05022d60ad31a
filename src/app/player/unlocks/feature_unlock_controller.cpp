/*
 * Turns unlock rules into the sorted list that the model serves. Nothing is built until the player
 * groups are ready; then the named levels are restored or looked up, a stored or default list is
 * set, and the server's rules replace it if they have arrived. Server rules that come later go
 * through the same last step. Only a list built from server rules is stored, so a default one is
 * built anew at the next start.
 */
#include "app/player/unlocks/feature_unlock_controller.h"

#include <nlohmann/json.hpp>

#include "app/player/groups/player_group_controller.h"
#include "app/player/unlocks/feature_unlock_config.h"
#include "app/startup/last_session_version_info_model.h"
#include "foundation/log/kelvo_logger.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::Player {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FeatureUnlockData, type, category, unlockLevel, prevFeatureUnlockLevel)

namespace {

constexpr std::string_view FeatureUnlockKey = "FeatureUnlockKey";
constexpr std::string_view FeatureUnlockAbLevelsKey = "FeatureUnlockAbLevelsKey";

FeatureUnlockCategory GetCategory(FeatureUnlockType type) {
  using enum FeatureUnlockType;
  switch (type) {
    case Glue:
    case TileMaker:
    case Ice:
    case Chain:
    case Grass:
    case Bomb:
    case Frog:
    case Timer:
      return FeatureUnlockCategory::Blocker;
    case CardCollection:
    case PuzzleCalendar:
    case Journey:
      return FeatureUnlockCategory::Feature;
    // None and Coin end up here, and BuildUnlockList then leaves their rules out.
    default:
      KelvoLogger::Info("[FeatureUnlockController] couldn't GetCategory");
      return FeatureUnlockCategory::None;
  }
}

}  // namespace

void FeatureUnlockController::Initialize() {
  _model->OnDataFetched.Subscribe(this, &FeatureUnlockController::ApplyRemoteData);
  _groupController->OnInitComplete.Subscribe(this, &FeatureUnlockController::OnPlayerGroupsInitialized);
}

void FeatureUnlockController::OnPlayerGroupsInitialized(bool didGroupChange) {
  _didFetchPlayerGroup = true;
  // The named levels have to be settled first, because building the default list resolves rules
  // through _abLevels.
  PrepareUnlockData(TryUpdateAbLevels(didGroupChange));
  ApplyRemoteData();
}

bool FeatureUnlockController::TryUpdateAbLevels(bool didGroupChange) {
  // Stored levels are reused only while both the group and the app's version code are unchanged.
  // An empty stored map counts as missing and is filled again.
  if (!didGroupChange && !_lastSessionVersion->DidVersionCodeChange()) {
    _abLevels = _persistence->GetObject<AbLevels>(FeatureUnlockAbLevelsKey, {});
    if (!_abLevels.empty()) return false;
  }
  FillAbLevelsWithConfig();
  return true;
}

void FeatureUnlockController::FillAbLevelsWithConfig() {
  KelvoLogger::Info("[FeatureUnlockController] FillAbLevelsWithConfig");
  _abLevels.clear();
  for (const auto& entry : _config->FeatureUnlocks()) {
    if (entry.levelId.empty()) continue;
    // The group maps a level number to an asset name, so this searches by value: if 40 maps to
    // id_12, a feature naming id_12 gets level 40. A name that the group lacks gets no entry, and
    // ResolveLevel later drops its rule.
    const auto level = std::ranges::find(_group->levelGroup, entry.levelId, &LevelGroup::value_type::second);
    if (level != _group->levelGroup.end()) _abLevels[entry.rule.type] = level->first;
  }
  _persistence->SetObject(FeatureUnlockAbLevelsKey, _abLevels, true);
}

void FeatureUnlockController::PrepareUnlockData(bool didAbLevelsChange) {
  // The levels in a stored list are already resolved, so the list is passed over once the named
  // levels have been worked out anew.
  if (!didAbLevelsChange) {
    auto stored = _persistence->GetObject<std::vector<FeatureUnlockData>>(FeatureUnlockKey, {});
    if (!stored.empty()) return SetUnlockData(std::move(stored));
  }
  KelvoLogger::Info("[FeatureUnlockController] Create Default Data");
  std::vector<FeatureUnlockRule> rules;
  for (const auto& entry : _config->FeatureUnlocks()) rules.push_back(entry.rule);
  SetUnlockData(BuildUnlockList(rules));
}

void FeatureUnlockController::ApplyRemoteData() {
  // The groups and the server's rules can arrive in either order, and the later of the two gets
  // past this check. Without the groups, rules that refer to a named level could not be resolved.
  if (!_didFetchPlayerGroup || _model->RemoteUnlockData().empty()) return;
  KelvoLogger::Info("[FeatureUnlockController] Updated");
  SetUnlockData(BuildUnlockList(_model->RemoteUnlockData()));
  _persistence->SetObject(FeatureUnlockKey, _model->UnlockData(), true);
}

std::vector<FeatureUnlockData> FeatureUnlockController::BuildUnlockList(
    std::span<const FeatureUnlockRule> rules) const {
  std::vector<FeatureUnlockData> unlocks;
  for (const auto& rule : rules) {
    const FeatureUnlockCategory category = GetCategory(rule.type);
    if (category == FeatureUnlockCategory::None) continue;
    if (const auto level = ResolveLevel(rule)) unlocks.push_back({rule.type, category, *level});
  }

  // The loop below and the model's binary search both rely on this order.
  std::ranges::sort(unlocks, {}, &FeatureUnlockData::unlockLevel);
  int previousLevel = _tutorials->AlternativeTutorialMaxLevel() + 1;
  // Each unlock's progress starts at the level of the one before it. With an opening maximum of 10
  // and unlocks at 15, 20 and 20, the previous levels become 11, 15 and 20.
  for (auto& unlock : unlocks) unlock.prevFeatureUnlockLevel = std::exchange(previousLevel, unlock.unlockLevel);
  return unlocks;
}

std::optional<int> FeatureUnlockController::ResolveLevel(const FeatureUnlockRule& rule) const {
  if (rule.level == FeatureUnlockRule::DisableFeatureCode) {
    KelvoLogger::Info("[FeatureUnlockController] Can't add {0}, because unlock level is {1}", EnumName(rule.type),
                      rule.level);
    return std::nullopt;
  }
  // Other levels pass through as they are. A server rule may carry UseAbLevelCode too, and is then
  // resolved through the same map as the designers' rules.
  if (rule.level != FeatureUnlockRule::UseAbLevelCode) return static_cast<int>(rule.level);

  // A level below 1 is treated like a missing entry.
  if (const auto found = _abLevels.find(rule.type); found != _abLevels.end() && found->second >= 1)
    return found->second;
  KelvoLogger::Info("[FeatureUnlockController] Can't add {0}, because couldn't find level in ab dictionary",
                    EnumName(rule.type));
  return std::nullopt;
}

void FeatureUnlockController::SetUnlockData(std::vector<FeatureUnlockData> unlocks) {
  _model->SetUnlockData(std::move(unlocks));
  KelvoLogger::Info(ToString());
}

std::string FeatureUnlockController::ToString() const {
  if (_model->UnlockData().empty()) return {};
  std::string text = "[FeatureUnlockController] \n";
  for (const auto& unlock : _model->UnlockData()) {
    text += fmt::format("- Type:[{0}], UnlockLevel: [{1}], PrevUnlockLevel: [{2}] \n", EnumName(unlock.type),
                        unlock.unlockLevel, unlock.prevFeatureUnlockLevel);
  }
  return text;
}

}  // namespace Kelvo::Lumora::Player
