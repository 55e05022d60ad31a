#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "app/player/auth_model.h"
#include "app/player/player_model.h"
#include "app/shop/chests/chest_animation_debugger.h"
#include "app/shop/model/random_reward_generator.h"
#include "app/startup/project_controller.h"
#include "engine/runtime/scope.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/queue/i_queue_controller.h"
#include "platform/desktop/record_file.h"
#include "protocol/messages.h"
#include "server/local_server.h"
#include "tools/drive/driver.h"
#include "tutorials/tutorial_model.h"
#include "ui/panels/scene_loader.h"
#include "ui/popups/popup.h"

namespace Kelvo::Tools {
namespace {

using namespace Lumora;
using Player::PlayerModel;

using State = std::map<std::string, std::string>;

const std::map<std::string, BoosterType> Boosters{{"undo", BoosterType::Undo},
                                                  {"shuffle", BoosterType::Shuffle},
                                                  {"magic-wand", BoosterType::MagicWand},
                                                  {"extra-slot", BoosterType::ExtraSlot},
                                                  {"tile-return", BoosterType::TileReturn}};

// Null before start-up, and in the middle of a soft restart.
Scope* FindRoot(Driver& driver) {
  const Scene* root = driver.GetRuntime().ProcessScope().Resolve<Ui::SceneLoader>().FindScene("Root");
  return root ? &root->GetScope() : nullptr;
}

Scope& AwaitRoot(Driver& driver) {
  if (!driver.Host().RunUntil([&] { return FindRoot(driver) != nullptr; }, Driver::Patience)) {
    throw std::runtime_error("The game has not started.");
  }
  return *FindRoot(driver);
}

std::string TopPopup(Driver& driver) {
  const Node* canvas = driver.Host().FindVisible("PopupCanvas");
  const auto popups = canvas ? canvas->FindAll<Ui::Popup>() : std::vector<Ref<Ui::Popup>>();
  return popups.empty() ? "none" : popups.back()->GetNode().Name();
}

State ReadState(Driver& driver, Scope& root) {
  const PlayerModel& player = root.Resolve<PlayerModel>();
  const auto& tutorials = root.Resolve<Tutorials::TutorialModel>();
  const Server::LocalServer* server = driver.GetApplication().GetLocalServer();
  const auto stored = server ? server->StoredPlayer(player.Id()) : nullptr;

  State state{
      {"level", std::to_string(player.NextLevel())},
      {"coins", std::to_string(player.Coin())},
      {"lives", std::to_string(player.Life())},
      {"hammers", std::to_string(player.Hammer())},
      {"stars", std::to_string(player.Star())},
      {"town", std::to_string(player.TownData().id)},
      {"tutorials", tutorials.IsFirstLevelTutorialCompleted() && tutorials.IsTownTutorialCompleted() ? "done" : "due"},
      {"started", root.Resolve<App::ProjectController>().IsSwitchSceneInProgress() ? "no" : "yes"},
      {"context", root.Resolve<KelvoLib::IQueueController>().CurrentContextType()},
      {"popup", TopPopup(driver)},
      {"network", EnumName(root.Resolve<KelvoLib::INetworkChecker>().Status())},
      {"login", EnumName(root.Resolve<Player::AuthModel>().State())},
      {"user", std::to_string(player.Id())},
      {"server-level", stored ? std::to_string(stored->level) : "none"},
      {"server-coins", stored ? std::to_string(stored->coin) : "none"},
  };
  for (const auto& [key, type] : Boosters) state[key] = std::to_string(player.PlayerBooster().Amount(type));
  return state;
}

void PrintState(Driver& driver, Arguments&) {
  nlohmann::json state;
  for (const auto& [key, value] : ReadState(driver, AwaitRoot(driver))) {
    const auto number = nlohmann::json::parse(value, nullptr, /*allow_exceptions=*/false);
    state[key] = number.is_number() ? number : nlohmann::json(value);
  }
  fmt::print("{}\n", state.dump());
}

void Expect(Driver& driver, Arguments& arguments) {
  const std::string key = arguments.Word();
  const std::string expected = arguments.Word();
  if (!ReadState(driver, AwaitRoot(driver)).contains(key)) {
    throw std::runtime_error(fmt::format("There is no key \"{}\".", key));
  }
  std::string value;
  const auto isAsExpected = [&] {
    Scope* root = FindRoot(driver);
    value = root ? ReadState(driver, *root).at(key) : "unknown";
    return value == expected;
  };
  if (!driver.Host().RunUntil(isAsExpected, Driver::Patience)) {
    throw std::runtime_error(fmt::format("{} is {}, not {}.", key, value, expected));
  }
}

void SetNumber(PlayerModel& player, const std::string& key, int value) {
  Player::PlayerUpdate update;
  if (key == "level") {
    // The last step is a real one, so that whoever follows the level hears of it.
    Player::PlayerRecord record = player.Record();
    record.nextLevel = value - 1;
    player.Init(std::move(record));
    update.updateToNextLevel = true;
  } else if (key == "coins") {
    update.coinToAdd = value - player.Coin();
  } else if (key == "lives") {
    update.lifeToAdd = value - player.Life();
  } else if (key == "hammers") {
    update.hammerToAdd = value - player.Hammer();
  } else if (key == "stars") {
    update.starToAdd = value - player.Star();
  } else if (key == "town") {
    update.userTownData = Player::UserTownData{.id = value};
  } else if (Boosters.contains(key)) {
    player.PlayerBooster().GetBoosterModel(Boosters.at(key))->amount = value;
  } else {
    throw std::runtime_error(fmt::format("\"{}\" cannot be set.", key));
  }
  player.Update(update);
}

void Set(Driver& driver, Arguments& arguments) {
  Scope& root = AwaitRoot(driver);
  const std::string key = arguments.Word();
  if (key != "tutorials") return SetNumber(root.Resolve<PlayerModel>(), key, static_cast<int>(arguments.Number()));

  const std::string value = arguments.Word();
  if (value != "done" && value != "due") throw std::runtime_error("The tutorials are done or due.");
  auto& tutorials = root.Resolve<Tutorials::TutorialModel>();
  value == "done" ? tutorials.SetTutorialsAsCompleted() : tutorials.ResetTutorial();
}

void SetServerSwitch(Driver& driver, Arguments& arguments) {
  Server::LocalServer* server = driver.GetApplication().GetLocalServer();
  if (!server) throw std::runtime_error("The local server does not run in this process.");
  const std::string name = arguments.Word();
  server->SetSwitch(name, arguments.Word());
}

void SetAdFill(Driver& driver, Arguments& arguments) {
  const std::string fill = arguments.Word();
  if (fill != "fill" && fill != "no-fill") throw std::runtime_error("Ads fill or no-fill.");
  Platform::SaveState(AwaitRoot(driver).Resolve<PlayerModel>(), "ads", {{"no_fill", fill == "no-fill"}});
}

// A built-in chest through the developer's test chests, or one that the server would name by its skin.
void OpenChest(Driver& driver, Arguments& arguments) {
  Scope& root = AwaitRoot(driver);
  const std::string kind = arguments.Word();
  const Vec2 from = arguments.HasMore() ? arguments.Point() : Vec2(0, 0);
  auto& debugger = root.Resolve<Shop::ChestAnimationDebugger>();
  if (kind == "red") return debugger.Debug_Red_Chest(from).RunSilent();
  if (kind == "white") return debugger.Debug_White_Chest(from).RunSilent();
  if (kind == "gold") return debugger.Debug_Gold_Chest(from).RunSilent();
  if (kind == "wood") return debugger.Debug_Wood_Chest(from).RunSilent();
  if (!Shop::ChestSkinType::IsRemote(kind))
    throw std::runtime_error("The chest is red, white, gold, wood or chest_1-N.");
  const Shop::ChestAnimationData data{
      .type = Shop::ChestType::Remote,
      .rewards = Shop::RandomRewardGenerator::GetRandomRewards(driver.GetRuntime().GetRandom(), 5),
      .spawnPos = from,
      .initialScale = 0.4f,
      .remoteChestSettings = Shop::RemoteChestSettings{.customChestSkin = kind}};
  root.Resolve<Shop::IChestAnimationController>().Play(data, 100, false).RunSilent();
}

}  // namespace

void AddGameCommands(Driver::Commands& commands) {
  commands.insert({{"state", PrintState},
                   {"expect", Expect},
                   {"set", Set},
                   {"server", SetServerSwitch},
                   {"ads", SetAdFill},
                   {"chest", OpenChest}});
}

}  // namespace Kelvo::Tools
