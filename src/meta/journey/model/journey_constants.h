#pragma once

#include <string>
#include <string_view>

#include "engine/runtime/geometry.h"

namespace Kelvo::Lumora::Journey {

// The journey's keys and names that more than one place of the game uses.
struct JourneyConstants {
  static constexpr std::string_view JourneyInfoPopupKey = "JourneyInfoPopup";
  // The stored id of the last season whose start was shown.
  static constexpr std::string_view JourneyEventShowNewSeasonEventKey = "JourneyEventShowNewSeasonEventKey";
  static constexpr std::string_view JourneyTutorialPrefsKey = "JourneyTutorialPrefsKey";

  // Terms of the term table.
  static constexpr std::string_view GoldPassTitleKey = "Journey/gold_pass";
  static constexpr std::string_view UltimateGoldPassTitleKey = "Journey/ultimate_gold_pass";
  static constexpr std::string_view GoldPassLifeInfoKey = "Journey/gold_pass_life_info";
  static constexpr std::string_view GoldPassUnlockInfoKey = "Journey/gold_pass_lock_info";
  static constexpr std::string_view UltimateGoldPassStepInfoKey = "Journey/ultimate_gold_pass_step_info";
  static constexpr std::string_view CollectAllButtonTextKey = "Journey/collect_all";
  static constexpr std::string_view IconEndedKey = "Journey/icon_ended";

  // The analytics' events.
  static constexpr std::string_view JourneyEventOpen = "journey_open";
  static constexpr std::string_view JourneyEventPoint = "journey_point";
  static constexpr std::string_view JourneyStepWin = "journey_step_win";
  static constexpr std::string_view JourneyGoldPass = "journey_goldPass";
  static constexpr std::string_view JourneyGoldChestWin = "journey_goldChest_win";
  static constexpr std::string_view JourneyCollect = "journey_collect";
  static constexpr std::string_view JourneyShop = "journey_shop";

  static constexpr std::string_view SeasonSpring = "Spring";
  static constexpr std::string_view SeasonSummer = "Summer";
  static constexpr std::string_view SeasonFall = "Fall";
  static constexpr std::string_view SeasonWinter = "Winter";

  // The skies of the seasons' roads.
  static constexpr Color SpringSky = Color::Rgb(0x6ac6f1);
  static constexpr Color FallSky = Color::Rgb(0x6991c7);
  static constexpr Color WinterSky = Color::Rgb(0x5c9afa);
  static constexpr Color SummerSky = Color::Rgb(0xf3d648);
};

// The season's art, by the keys of the asset catalogue. The season's name is the server's: a key made of it is only
// looked up in the catalogue, never used as a path.
class JourneyAssetConfig {
 public:
  static constexpr std::string_view JourneyAssetLabel = "JourneyEvent";
  static constexpr std::string_view JourneyIconAssetKey = "JourneyIcon";
  static constexpr std::string_view HeaderPrefix = "JourneyHeader-";
  static constexpr std::string_view ShopCellPrefix = "ShopJourneyCell-";

  static constexpr std::string_view GetMainBundleKey() { return JourneyAssetLabel; }

  void Update(std::string seasonName) { _seasonName = std::move(seasonName); }
  std::string SeasonKey() const { return std::string(JourneyAssetLabel) + "-" + _seasonName; }
  std::string GetShopTemplateKey() const { return std::string(ShopCellPrefix) + _seasonName; }
  std::string GetHeaderTemplateKey() const { return std::string(HeaderPrefix) + _seasonName; }
  std::string GetIconTemplateKey() const { return std::string(JourneyIconAssetKey) + "-" + _seasonName; }

 private:
  std::string _seasonName;
};

}  // namespace Kelvo::Lumora::Journey
