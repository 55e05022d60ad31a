#pragma once

#include <nlohmann/json_fwd.hpp>

#include "app/player/groups/player_group_model.h"
#include "engine/core.h"

namespace Kelvo::Engine {
class AssetStore;
}
namespace Kelvo::Lumora::App {
struct BuildInfo;
class IEngineVersionReader;
}  // namespace Kelvo::Lumora::App

namespace Kelvo::Lumora::Player {

// "<unlock level>;<amount>" by booster, with Undo as 0.
using BoosterUnlockTable = std::map<int, std::string>;

// Loads the designer tables of the level groups, downloading them if need be. A failure is logged and gives nothing.
class GroupTables final : public Object {
 public:
  // Makes the tests and their groups known; only "group_default" ships with the game. Gives up after five seconds.
  Task<bool> LoadSecondaryCatalog();

  // "TestModel": {"Level": {"isActive": true, "testId": 1, "groupCount": 2}, "Dice": {...}}
  Task<std::optional<TestModel>> LoadTestModel();
  // "group_default", "group_<n>", "dice_<n>": {"groupData": {"1": "id_1", "2": "id_2"}}
  // With "base": "group_default", a table lists only the levels in which it differs from that shipped one.
  Task<std::optional<LevelGroup>> LoadLevelGroup(std::string key);
  // "booster_<group key>": {"0": "6;1", "1": "7;1"}
  Task<std::optional<BoosterUnlockTable>> LoadBoosterUnlockGroup(std::string key);

 private:
  template <class Table>
  Task<std::optional<Table>> Load(std::string key, std::function<Table(const nlohmann::json&)> read);

  Inject<AssetStore> _assets{this};
  Inject<App::BuildInfo> _build{this};
  Inject<App::IEngineVersionReader> _engineVersion{this};
};

}  // namespace Kelvo::Lumora::Player
