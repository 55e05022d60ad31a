#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <span>
#include <thread>

#include "app/player/auth_model.h"
#include "app/player/player_controller.h"
#include "app/player/player_model.h"
#include "app/shop/controller/pm_purchase_controller.h"
#include "app/shop/i_purchase_item_fetcher.h"
#include "app/shop/model/random_reward_generator.h"
#include "app/startup/project_controller.h"
#include "board/core/board_core.h"
#include "board/model/level_model.h"
#include "developer_build.h"
#include "engine/runtime/scope.h"
#include "engine/storage/crypto.h"
#include "engine/storage/settings_file.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "foundation/queue/i_queue_controller.h"
#include "meta/cards/model/card_collection_model.h"
#include "meta/duel/scene/duel_scene_controller.h"
#include "meta/ladybug/i_lady_bug_main_controller.h"
#include "meta/ladybug/model/lady_bug_league_model.h"
#include "meta/ladybug/model/lady_bug_progress_bar_model.h"
#include "meta/ladybug/network/lady_bug_cache_helper.h"
#include "meta/league/lady_bug/lady_bug_league_network.h"
#include "meta/live_events/hub/pm_event_controller.h"
#include "meta/profile/model/avatar_model.h"
#include "meta/profile/model/player_info_provider.h"
#include "meta/town/model/town_model.h"
#include "platform/desktop/desktop_store.h"
#include "platform/desktop/record_file.h"
#include "protocol/messages.h"
#include "server/local_server.h"
#include "tools/drive/driver.h"
#include "tutorials/tutorial_model.h"
#include "ui/panels/scene_loader.h"
#include "ui/popups/popup.h"
#if PEBBLEMOOR_DEVELOPER
#include "devtools/card_pack_debugger.h"
#include "devtools/chest_animation_debugger.h"
#endif

namespace Kelvo::Tools {
namespace {

using namespace Lumora;
using Player::PlayerModel;

using State = std::map<std::string, std::string>;

// Well beyond the interval at which the game saves its log.
constexpr std::chrono::seconds LogSavedWithin{2};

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

// What a save holds of the player's progress and belongings, but for the lives, which refill with time.
State Holdings(const Player::PlayerRecord& record) {
  State state{
      {"level", std::to_string(record.nextLevel)},  {"coins", std::to_string(record.coin)},
      {"hammers", std::to_string(record.hammer)},   {"stars", std::to_string(record.star)},
      {"town", std::to_string(record.townData.id)},
  };
  for (const auto& [key, type] : Boosters) state[key] = std::to_string(record.boosters.Amount(type));
  int cards = 0;
  for (const Player::CardData& card : record.cards.Cards()) cards += card.amount;
  state["cards"] = std::to_string(cards);
  return state;
}

// The same holdings as the local server has stored them, but for the cards.
State ServerHoldings(const Wire::PlayerT& stored) {
  State state{
      {"level", std::to_string(stored.level)},
      {"coins", std::to_string(stored.coin)},
      {"hammers", std::to_string(stored.hammer)},
      {"stars", std::to_string(stored.star)},
      {"town", std::to_string(stored.town ? stored.town->town_id : 0)},
  };
  for (const auto& [key, type] : Boosters) {
    const auto booster = std::ranges::find_if(
        stored.boosters, [&](const auto& each) { return each->type == static_cast<Wire::BoosterType>(type); });
    state[key] = std::to_string(booster == stored.boosters.end() ? 0 : (*booster)->amount);
  }
  return state;
}

// "ID:COPIES", and "new" after a card not yet seen, in the order of the ids.
template <class Cards, class Projection>
std::string CardList(const Cards& cards, Projection project) {
  std::map<int, std::string> byId;
  for (const auto& card : cards) {
    const auto [id, copies, isNew] = project(card);
    byId[id] = fmt::format("{}:{}{}", id, copies, isNew ? "new" : "");
  }
  std::vector<std::string> listed;
  for (auto& [id, text] : byId) listed.push_back(std::move(text));
  return fmt::format("{}", fmt::join(listed, ","));
}

template <class Numbers>
std::string SortedList(const Numbers& numbers) {
  std::vector<int64_t> sorted(numbers.begin(), numbers.end());
  std::ranges::sort(sorted);
  return fmt::format("{}", fmt::join(sorted, ","));
}

// The server counts an infinite life down on its own clock, and is told it with a float's precision.
constexpr int64_t InfiniteLifeToleranceMilliseconds = 2000;

// Everything that both the game's save and the local server's record of the player hold, each side as it stands now:
// the holdings, the cards by id with their copies, the town's build levels, the lives, the time left of an infinite
// life, the profile and the avatar bundles.
std::pair<State, State> RecordsCompared(const PlayerModel& player, const Wire::PlayerT& stored) {
  const Player::PlayerRecord& record = player.Record();
  State mine = Holdings(record);
  State theirs = ServerHoldings(stored);
  mine["cards"] = CardList(record.cards.Cards(), [](const Player::CardData& card) {
    return std::tuple(card.cardId, card.amount, card.isNew);
  });
  theirs["cards"] = CardList(stored.cards, [](const auto& card) {
    return card ? std::tuple<int, int, bool>(card->card_id, card->count, card->is_new) : std::tuple(0, 0, false);
  });
  mine["town-levels"] = fmt::format("{}", fmt::join(record.townData.levels, ","));
  theirs["town-levels"] = stored.town ? fmt::format("{}", fmt::join(stored.town->items, ",")) : "none";
  mine["lives"] = std::to_string(record.life);
  theirs["lives"] = std::to_string(stored.life);

  int64_t serverInfiniteLife = 0;
  for (const auto& mod : stored.mods) {
    if (const auto* life = mod ? mod->data.AsInfiniteLife() : nullptr) serverInfiniteLife = life->duration;
  }
  const int64_t infiniteLife = player.InfiniteLifeMillisecondsLeft();
  mine["infinite-life"] = std::to_string(infiniteLife);
  theirs["infinite-life"] = std::abs(serverInfiniteLife - infiniteLife) <= InfiniteLifeToleranceMilliseconds
                                ? mine["infinite-life"]
                                : std::to_string(serverInfiniteLife);

  const Wire::UserInfoT* user = stored.user.get();
  mine["name"] = record.name;
  theirs["name"] = user ? user->name : "none";
  mine["last-name"] = record.lastName;
  theirs["last-name"] = user ? user->last_name : "none";
  mine["profile"] = record.profileIsSetup ? "done" : "due";
  theirs["profile"] = user && user->profile_is_setup ? "done" : "due";
  mine["avatar"] = fmt::format("{0}/{1}", record.avatarData.avatarId, record.avatarData.bundleId);
  theirs["avatar"] =
      user && user->avatar ? fmt::format("{0}/{1}", user->avatar->avatar_id, user->avatar->avatar_bundle_id) : "none";
  mine["avatar-bundles"] = SortedList(record.avatarData.playerAvatarBundleIds);
  theirs["avatar-bundles"] = SortedList(stored.avatar_bundle_ids);
  return {std::move(mine), std::move(theirs)};
}

// "same", or the keys in which the game's record and the server's differ.
std::string Differences(const PlayerModel& player, const Wire::PlayerT& stored) {
  const auto [mine, theirs] = RecordsCompared(player, stored);
  std::string keys;
  for (const auto& [key, value] : mine) {
    if (theirs.at(key) != value) keys += (keys.empty() ? "" : ",") + key;
  }
  return keys.empty() ? "same" : keys;
}

size_t CountLines(std::istream&& text) {
  size_t lines = 0;
  for (std::string line; std::getline(text, line);) lines += !line.empty();
  return lines;
}

// Whether the live-events hub polls: "polling", "paused", or "none" outside the main scene.
std::string HubState(Scope& root) {
  const auto* hub = dynamic_cast<const LiveEvents::PMEventController*>(root.Find<LiveEvents::IPMEventController>());
  if (!hub) return "none";
  return hub->IsActive() ? "polling" : "paused";
}

std::string ShopFetcherState(Scope& root) {
  const auto* fetcher = root.Find<Shop::IPurchaseItemFetcher>();
  if (!fetcher) return "none";
  return fetcher->IsActive() ? "polling" : "paused";
}

// The tiles left on the rival's board of a running duel.
std::string RivalTiles(Driver& driver) {
  const Scene* duel = driver.GetRuntime().ProcessScope().Resolve<Ui::SceneLoader>().FindScene("Duel");
  const auto* controller = duel ? duel->GetScope().Find<Duel::DuelSceneController>() : nullptr;
  Scope* board = controller ? controller->OpponentBoardScope() : nullptr;
  return board ? std::to_string(board->Resolve<Game::BoardCore>().level->RemainingTileCount()) : "none";
}

// The process's resident memory, in megabytes.
std::string ResidentMegabytes() {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages >> pages;
  return fmt::format("{:.1f}", static_cast<double>(pages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20));
}

State ReadState(Driver& driver, Scope& root) {
  const PlayerModel& player = root.Resolve<PlayerModel>();
  const auto& tutorials = root.Resolve<Tutorials::TutorialModel>();
  const Server::LocalServer* server = driver.GetApplication().GetLocalServer();
  const auto stored = server ? server->StoredPlayer(player.Id()) : nullptr;
  const std::string granted = root.Resolve<KelvoLib::IDataPersistenceWithDeletionList>().GetString(
      Shop::PMPurchaseController::GrantedTransactionsKey, "");
  const Platform::DesktopStore::Ledger ledger = Platform::DesktopStore::ReadLedger(player);

  State state = Holdings(player.Record());
  state["lives"] = std::to_string(player.Life());
  std::string negative;
  for (const auto& [key, value] : state) {
    if (value.starts_with('-')) negative += (negative.empty() ? "" : ",") + key;
  }
  state.merge(State{
      {"negative", negative.empty() ? "none" : negative},
      {"tutorials", tutorials.IsFirstLevelTutorialCompleted() && tutorials.IsTownTutorialCompleted() ? "done" : "due"},
      {"profile", player.ProfileIsSetup() ? "done" : "due"},
      {"name", player.GetFullName()},
      {"avatar", fmt::format("{0}/{1}", player.AvatarData().avatarId, player.AvatarData().bundleId)},
      {"avatar-bundles", fmt::format("{}", fmt::join(player.AvatarData().playerAvatarBundleIds, ","))},
      {"started", root.Resolve<App::ProjectController>().IsSwitchSceneInProgress() ? "no" : "yes"},
      {"context", root.Resolve<KelvoLib::IQueueController>().CurrentContextType()},
      {"popup", TopPopup(driver)},
      {"events", HubState(root)},
      {"shop-fetcher", ShopFetcherState(root)},
      {"network", EnumName(root.Resolve<KelvoLib::INetworkChecker>().Status())},
      {"login", EnumName(root.Resolve<Player::AuthModel>().State())},
      {"user", std::to_string(player.Id())},
      {"server-level", stored ? std::to_string(stored->level) : "none"},
      {"server-coins", stored ? std::to_string(stored->coin) : "none"},
      {"server-name", stored && stored->user ? stored->user->name : "none"},
      {"server-avatar",
       stored && stored->user && stored->user->avatar
           ? fmt::format("{0}/{1}", stored->user->avatar->avatar_id, stored->user->avatar->avatar_bundle_id)
           : "none"},
      {"server-avatar-bundles", stored ? fmt::format("{}", fmt::join(stored->avatar_bundle_ids, ",")) : "none"},
      {"server-record", stored ? Differences(player, *stored) : "none"},
      {"sold", std::to_string(ledger.sold)},
      {"unconfirmed", std::to_string(ledger.unconfirmed)},
      {"granted", std::to_string(CountLines(std::istringstream(granted)))},
      {"resident", ResidentMegabytes()},
      {"rival-tiles", RivalTiles(driver)},
  });
  return state;
}

void PrintState(Driver& driver, Arguments&) {
  nlohmann::json state;
  State values = ReadState(driver, AwaitRoot(driver));
  values["errors"] = std::to_string(driver.ErrorLines());
  for (const auto& [key, value] : values) {
    const auto number = nlohmann::json::parse(value, nullptr, /*allow_exceptions=*/false);
    state[key] = number.is_number() ? number : nlohmann::json(value);
  }
  fmt::print("{}\n", state.dump());
}

void Expect(Driver& driver, Arguments& arguments) {
  const std::string key = arguments.Word();
  const std::string expected = arguments.Word();
  // The log is read only when asked for, as it grows long.
  const bool isLog = key == "errors";
  if (!isLog && !ReadState(driver, AwaitRoot(driver)).contains(key)) {
    throw std::runtime_error(fmt::format("There is no key \"{}\".", key));
  }
  std::string value;
  const auto isAsExpected = [&] {
    Scope* root = FindRoot(driver);
    value = isLog ? std::to_string(driver.ErrorLines()) : root ? ReadState(driver, *root).at(key) : "unknown";
    return value == expected;
  };
  if (driver.Host().RunUntil(isAsExpected, Driver::Patience)) return;
  // The game saves its log on a thread of its own a moment after a line, by the wall's clock, and the frames above can
  // pass in less than that moment: the saving is awaited too.
  if (isLog) {
    const auto deadline = std::chrono::steady_clock::now() + LogSavedWithin;
    while (std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (isAsExpected()) return;
    }
  }
  throw std::runtime_error(fmt::format("{} is {}, not {}.", key, value, expected));
}

// The game holds its settings file locked, so a copy of it and of its log is read.
SettingValues ReadCommittedSettings(const std::filesystem::path& dataFolder) {
  const std::filesystem::path copy = dataFolder / "read-by-driver";
  std::filesystem::create_directories(copy);
  const Finally removeCopy([&] { std::filesystem::remove_all(copy); });
  // The copy is the driver's own, also on a disk that a script has filled for the game.
  SettingValues values;
  WriteAsDriver([&] {
    for (const char* name : {"settings.db", "settings.db-wal"}) {
      if (std::filesystem::exists(dataFolder / name)) std::filesystem::copy_file(dataFolder / name, copy / name);
    }
    values = SettingsFile(copy / "settings.db").Load();
  });
  return values;
}

// Reads the player that the data folder holds before the game touches it, lets the game start, and compares.
void Loads(Driver& driver, Arguments&) {
  if (FindRoot(driver)) throw std::runtime_error("loads must come before the game has started.");
  const SettingValues committed = ReadCommittedSettings(driver.Options().dataFolder);
  const auto saved = committed.find(Player::PlayerController::PlayerModelKey);
  if (saved == committed.end()) throw std::runtime_error("No player has been saved.");
  const auto bytes = FromBase64(std::get<std::string>(saved->second));
  if (!bytes) throw std::runtime_error("The saved player is not Base64.");
  const Player::PlayerRecord record = Player::PlayerRecord::FromBytes(*bytes);
  State expected = Holdings(record);

  // The bugs of a win that the game died before bringing to the town are kept with it, and the ladybug bar takes them
  // as the game starts, paying whatever step they complete; the books that a pack completed before the game died are
  // owed with the player too, and paid as the shelf comes, at once from the device's copy when offline. Each is a
  // grant of its own, after the load. So the player is compared as it was in the last frame before the first of
  // them was paid, or at the start if they are paid later.
  const auto unpaidCatch = [](Scope& root) {
    return root.Resolve<KelvoLib::IDataPersistenceWithDeletionList>().GetInt(
        LadyBug::LadyBugCacheHelper::UnpaidCatchKey);
  };
  const std::vector<int> savedBooks(record.cards.UnpaidBooks().begin(), record.cards.UnpaidBooks().end());
  const auto owes = [&](Scope& root) {
    return std::pair(
        unpaidCatch(root) > 0,
        !savedBooks.empty() && std::ranges::equal(root.Resolve<PlayerModel>().PlayerCard().UnpaidBooks(), savedBooks));
  };
  bool wasCatchOwed = false;
  bool wereBooksOwed = false;
  const auto isPaid = [&](Scope& root) {
    const auto [isCatchOwed, areBooksOwed] = owes(root);
    return (wasCatchOwed && !isCatchOwed) || (wereBooksOwed && !areBooksOwed);
  };
  std::optional<State> beforeGrants;
  const auto isStarted = [&] {
    Scope* root = FindRoot(driver);
    if (!root) return false;
    const auto [isCatchOwed, areBooksOwed] = owes(*root);
    if ((isCatchOwed || areBooksOwed) && !isPaid(*root)) {
      beforeGrants = Holdings(root->Resolve<PlayerModel>().Record());
      wasCatchOwed = wasCatchOwed || isCatchOwed;
      wereBooksOwed = wereBooksOwed || areBooksOwed;
    }
    return ReadState(driver, *root).at("started") == "yes";
  };
  if (!driver.Host().RunUntil(isStarted, Driver::Patience)) throw std::runtime_error("The game has not started.");
  const bool isGranted = beforeGrants && isPaid(*FindRoot(driver));
  const State loaded = isGranted ? *beforeGrants : Holdings(FindRoot(driver)->Resolve<PlayerModel>().Record());
  // A town finished just before the game died is moved on from as the game starts.
  const auto& town = FindRoot(driver)->Resolve<Town::TownModel>();
  const bool wasFinished = !town.Items().empty() && std::ranges::all_of(record.townData.levels, [&](int level) {
    return level >= town.Items().front().MaxLevel();
  });
  if (wasFinished && town.Id() == record.townData.id + 1) expected["town"] = std::to_string(town.Id());
  std::string differences;
  for (const auto& [key, value] : expected) {
    if (loaded.at(key) != value) differences += fmt::format(" {} is {}, not {};", key, loaded.at(key), value);
  }
  if (!differences.empty()) throw std::runtime_error("The game did not start with the saved player:" + differences);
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

// One copy of each of these cards, as if collected long ago, on top of what the player holds; the next sync sends
// them. They have been seen, unless "new" comes first.
void SetCards(PlayerModel& player, Arguments& arguments) {
  std::vector<std::string> words;
  while (arguments.HasMore()) words.push_back(arguments.Word());
  const bool isNew = !words.empty() && words.front() == "new";
  for (const std::string& word : std::span(words).subspan(isNew ? 1 : 0)) {
    Arguments id(word);
    player.PlayerCard().AddCard(Player::CardData{.cardId = static_cast<int>(id.Number()), .amount = 1, .isNew = isNew});
  }
  player.Update();
}

// So many ladybugs caught in won levels of the rounds that run now, as if handed over long ago: the ladybug bar's
// total, whose steps up to it count as paid, and the ladybug league's score, synced at once, which puts a player who
// has caught enough into a group. Both rounds must have been listed in the town.
void SetLadyBugs(Driver& driver, int bugs) {
  const Scene* main = driver.GetRuntime().ProcessScope().Resolve<Ui::SceneLoader>().FindScene("Main");
  if (!main) throw std::runtime_error("Ladybugs are caught in the town.");
  Scope& town = main->GetScope();
  const auto& bar = town.Resolve<LadyBug::LadyBugProgressBarModel>();
  auto& league = town.Resolve<LadyBug::LadyBugLeagueModel>();
  if (!bar.IsEventActive() || !league.IsEventActive()) {
    throw std::runtime_error("Ladybugs are caught while the ladybug bar and the ladybug league run.");
  }
  town.Resolve<LadyBug::LadyBugCacheHelper>().CachePlayerTotalProgress(bugs);
  town.Resolve<LadyBug::ILadyBugMainController>().TryToSyncProgressPoint();
  if (league.currentScore < bugs) league.AddScore(bugs - league.currentScore);
  town.Resolve<LadyBug::LadyBugLeagueCacheHelper>().SaveScore(league.currentScore);
  const Task<bool> synced = town.Resolve<LadyBug::LadyBugLeagueNetworkController>().TrySyncData();
  if (!driver.Host().RunUntil([&] { return synced.IsDone(); }, Driver::Patience) || !synced.Result()) {
    throw std::runtime_error("The ladybug league's score was not synced.");
  }
}

void Set(Driver& driver, Arguments& arguments) {
  Scope& root = AwaitRoot(driver);
  const std::string key = arguments.Word();
  if (key == "cards") return SetCards(root.Resolve<PlayerModel>(), arguments);
  if (key == "ladybugs") return SetLadyBugs(driver, static_cast<int>(arguments.Number()));
  if (key != "tutorials" && key != "profile") {
    return SetNumber(root.Resolve<PlayerModel>(), key, static_cast<int>(arguments.Number()));
  }

  std::string value = arguments.Word();
  // Only the opening tutorials: the stars leaderboard's is still to come at a win from level 8 on. Or every one but the
  // card collection's, which then comes once the level is past its unlock.
  const bool openingOnly = key == "tutorials" && value == "opening";
  const bool cardsDue = key == "tutorials" && value == "cards";
  if (openingOnly || cardsDue) value = "done";
  if (value != "done" && value != "due") throw std::runtime_error("The tutorials and the profile are done or due.");
  // A profile chosen as if offline: the next start sends it to the server, and no set-up popup asks for one meanwhile.
  const Ref<Profile::PlayerInfoProvider> profile = root.Make<Profile::PlayerInfoProvider>();
  if (value == "due") {
    profile->ClearSetupProfileData();
  } else if (!root.Resolve<PlayerModel>().ProfileIsSetup()) {
    const std::string name = root.Resolve<PlayerModel>().GetFullName();
    profile->Save(name.empty() ? "Player" : name, 0, Profile::AvatarModel::DefaultBundleId);
  }
  if (key == "profile") return;
  auto& tutorials = root.Resolve<Tutorials::TutorialModel>();
  value == "done" ? tutorials.SetTutorialsAsCompleted() : tutorials.ResetTutorial();
  if (value == "done" && !openingOnly) tutorials.OnTutorialCompleted(Tutorials::TutorialType::Leaderboard);
  if (value == "done" && !openingOnly && !cardsDue)
    tutorials.OnTutorialCompleted(Tutorials::TutorialType::CardCollection);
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

// A built-in chest through the developer's test chests, which only the testers' build has, or one that the server
// would name by its skin.
void OpenChest(Driver& driver, Arguments& arguments) {
  Scope& root = AwaitRoot(driver);
  const std::string kind = arguments.Word();
  const Vec2 from = arguments.HasMore() ? arguments.Point() : Vec2(0, 0);
#if PEBBLEMOOR_DEVELOPER
  auto& debugger = root.Resolve<Lumora::Devtools::ChestAnimationDebugger>();
  if (kind == "red") return debugger.Debug_Red_Chest(from).RunSilent();
  if (kind == "white") return debugger.Debug_White_Chest(from).RunSilent();
  if (kind == "gold") return debugger.Debug_Gold_Chest(from).RunSilent();
  if (kind == "wood") return debugger.Debug_Wood_Chest(from).RunSilent();
#endif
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

#if PEBBLEMOOR_DEVELOPER
// A book of the collection presented as just completed, with its own rewards, which fly but are paid to nobody.
void PresentBook(Driver& driver, Arguments& arguments) {
  Scope& root = AwaitRoot(driver);
  const int id = static_cast<int>(arguments.Number());
  const auto book = root.Resolve<Cards::CardCollectionModel>().GetModelById(id);
  if (!book) throw std::runtime_error(fmt::format("The collection has no book {}.", id));
  root.Resolve<Lumora::Devtools::CardPackDebugger>().ShowBook(book->rewards, id);
}

// A test pack of so many random cards, which are given to nobody. Only the testers' build has the debugger.
void OpenCardPack(Driver& driver, Arguments& arguments) {
  const int count = static_cast<int>(arguments.Number());
  AwaitRoot(driver).Resolve<Lumora::Devtools::CardPackDebugger>().DebugShow(count).RunSilent();
}
#endif

}  // namespace

void AddGameCommands(Driver::Commands& commands) {
  commands.insert({{"state", PrintState},
                   {"expect", Expect},
                   {"loads", Loads},
                   {"set", Set},
                   {"server", SetServerSwitch},
                   {"ads", SetAdFill},
                   {"chest", OpenChest}});
#if PEBBLEMOOR_DEVELOPER
  commands.insert({{"pack", OpenCardPack}, {"book", PresentBook}});
#endif
}

}  // namespace Kelvo::Tools
