/*
 * Reads the unlock table once, at construction, and turns each row's level text into a number, a
 * marker for a named level, or the code that disables the feature.
 */
#include "app/player/unlocks/feature_unlock_config.h"

#include <charconv>

#include "app/player/json_table.h"

namespace Kelvo::Lumora::Player {
namespace {

int ParseLevel(std::string_view text) {
  int level = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), level);
  // The whole text must be a number: 12 is accepted, while 12a, an empty text or a value too large
  // for an int disables the feature.
  return error == std::errc{} && end == text.end() ? level : FeatureUnlockRule::DisableFeatureCode;
}

}  // namespace

FeatureUnlockConfig::FeatureUnlockConfig() {
  const nlohmann::json table = LoadTable(*this, "FeatureUnlockConfig");
  for (const auto& entry : table.at("featureUnlocks")) {
    const std::string level = entry.at("unlockLevel");
    // A text such as id_12 is kept as a name, and the controller looks up its level in the
    // player's level group.
    const bool isLevelId = level.find("id_") != std::string::npos;
    _featureUnlocks.push_back({.rule = {ReadEnum<FeatureUnlockType>(entry.at("unlockType")),
                                        isLevelId ? FeatureUnlockRule::UseAbLevelCode : ParseLevel(level)},
                               .levelId = isLevelId ? level : "",
                               .localizationKey = entry.value("localizationKey", "")});
  }
}

std::string FeatureUnlockConfig::GetFeatureLocalizationKey(FeatureUnlockType type) const {
  const auto found = std::ranges::find(_featureUnlocks, type, [](const auto& entry) { return entry.rule.type; });
  return found == _featureUnlocks.end() ? "" : found->localizationKey;
}

}  // namespace Kelvo::Lumora::Player
