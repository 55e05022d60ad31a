// The game in a real window, held against a bare SDL window with a GL context that shows cleared frames. Each runs in
// a process of its own, started from this program: how soon the first frame, and the first with a picture, is shown,
// how much memory is resident once a returning player is in the town, and how much CPU the game takes, the GL driver's
// threads included, in the town, while it is minimised, in the shop as it scrolls and in a level being played; and how
// long the frames that the shop's, the leaderboard's and the season's road's lists compose on the game's thread take as
// they are dragged, the road's at four sizes of the window, what the road's and the other lists' CPU is as they are
// dragged, and what the shop's frames take of that thread, its steps among it. The bare window redraws at the rate at
// which the game showed frames in each place over the same ten seconds as the game is measured there, each process
// timing its own CPU, so that both meet the machine as busy as it is: a wake of the driver's threads costs less while
// the machine's other cores are busy, and the bare window measured alone reads threefold apart from one stretch of ten
// seconds to the next on a machine whose load moves. The shop, in three such turns, gives the turn of the middle ratio.
// The rows need a display, Xvfb will do, and are skipped without one.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <concepts>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <future>
#include <iterator>
#include <limits>
#include <map>
#include <ranges>
#include <sstream>
#include <thread>
#include <type_traits>

#include "app/player/player_model.h"
#include "app/startup/application.h"
#include "bench/first_picture_watch.h"
#include "bench/named_figures.h"
#include "bench/openings.h"
#include "bench/process_figures.h"
#include "bench/window_probe.h"
#include "board/blockers/core_blockers_controller.h"
#include "board/blockers/tile_maker_controller.h"
#include "board/core/board_core.h"
#include "board/core/board_presentation.h"
#include "board/core/i_interaction_controller.h"
#include "board/model/game_model.h"
#include "board/model/level_model.h"
#include "board/presentation/views/cell_view.h"
#include "board/presentation/views/grid_view.h"
#include "board/session/i_game_scene_controller.h"
#include "engine/assets/asset_store.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/letterbox.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/graphics/text.h"
#include "engine/host/headless_host.h"
#include "engine/host/window.h"
#include "engine/host/window_loop.h"
#include "engine/http/http_client.h"
#include "engine/motion/animator.h"
#include "engine/motion/clip_set.h"
#include "engine/runtime/scope.h"
#include "engine/scene/stage.h"
#include "engine/text/terms.h"
#include "meta/car_race/controller/car_race_icon_controller.h"
#include "meta/duel/scene/duel_scene_controller.h"
#include "meta/ladybug/model/lady_bug_match_model.h"
#include "meta/leaderboard/model/leaderboard_model.h"
#include "meta/league/lady_bug/lady_bug_league_controller.h"
#include "meta/live_events/lucky_spin/lucky_spin_model.h"
#include "meta/offers/view/remove_interstitial_ad_offer_popup.h"
#include "tests/support/temp_folder.h"
#include "tools/drive/autoplayer.h"
#include "tools/drive/driver.h"
#include "tools/levels/players.h"
#include "ui/panels/scene_loader.h"
#include "ui/popups/popup.h"

namespace Kelvo::Tools {
namespace {

using Clock = std::chrono::steady_clock;

// How long the game runs in the town before its memory is read, and how long it is then minimised.
constexpr std::chrono::seconds InTown(8);
constexpr std::chrono::seconds Minimised(5);
// How long the CPU is measured for in each place, after this long to settle there.
constexpr std::chrono::seconds Measured(10);
constexpr std::chrono::seconds Settling(3);
// A player's pace on the board, and a drag through the shop and back; the leaderboard's list lies below its tabs.
constexpr std::chrono::milliseconds BetweenTaps(700);
constexpr std::chrono::milliseconds DragTime(400);
constexpr float DragFrom = 1400;
constexpr float DragTo = 500;
constexpr float LeaderboardDragFrom = 1500;
constexpr float LeaderboardDragTo = 800;
// The season's road lies between its header and its footer.
constexpr float RoadDragFrom = 1300;
constexpr float RoadDragTo = 600;
// How long a popup takes to close, and how long a screen is shown before it is closed.
constexpr std::chrono::milliseconds BetweenClosings(1500);
constexpr std::chrono::seconds Showing(4);
// How long a returning player is in the town, the start's popups closed as they come, before it settles; and how long
// it settles before its memory is read, then and after the last screen has closed.
constexpr std::chrono::seconds TownMemoryAt(20);
constexpr std::chrono::seconds AfterVisits(5);
// How long a screen's button may take to come within reach, as the town's icons slide back in after a popup.
constexpr std::chrono::seconds VisitPatience(2);
// How long a screen may take to have gone once nothing is left to press that closes it: a popup or sheet that closes
// with its clip, a scene whose scope closes at the end of a frame.
constexpr std::chrono::seconds ClosingPatience(5);
// How long a screen may take to come once its last step has been pressed, beyond the time that it is shown for, and
// its closing steps to come within reach: one that waits for an ad watched to its end, or for a search for a rival,
// which the server answers after a while, or that deals a pack's cards one by one before it can be left.
constexpr std::chrono::seconds AnsweredPatience(30);
// The probe's first word where its window draws and swaps whole frames, as on a driver that cannot show a part of one.
constexpr std::string_view WholeFrames = "whole";

class Player;
class ComposedWatch;

// The screen of every feature that the town offers, from its icon, the ladybug's bar, the footer, the header or the
// menu, at level 60 when the calendar has every event on: the node that opens it, or those of which the town shows one
// (the season's road), the screen that it shows and the nodes then pressed on the way to it; then the screens that a
// tap or two opens inside them, a level, and the screens that change the player. The hammers are in the header while
// the town is being built. The menu's friends open nothing.
struct Visit {
  std::vector<std::string> opening;
  // Its popup, the root of its scene, or a node of it that neither the town nor the screen on the way to it shows: a
  // popup that opens by itself meanwhile is no visit of this screen. A screen that the server's round chooses is any of
  // its names between '|'.
  std::string shows;
  // Pressed in turn once the opening press has taken, none of them with the screen already shown.
  std::vector<std::string> then = {};
  // Pressed once the screen has shown, for one that closes by none of the town's ways back. A step that names several
  // nodes between '|' presses the first of them that can be tapped: the way on of a result that the round decides.
  std::vector<std::string> closing = {};
  // What the names cannot tell, asked of the game on its thread: the screen shows only if this holds as well.
  std::function<bool(Runtime&)> holds = {};
  // Played once the steps have been pressed, before the screen is looked for: a level won.
  std::function<void(Player&)> plays = {};
  // How much longer than it is shown for the screen may take to come, and its closing steps to come within reach.
  Clock::duration coming = {};
  // Played before its opening is pressed, for a screen that only a player in another state sees: lives spent.
  std::function<void(Player&)> leads = {};
  // Played once its closing steps have been pressed, for a screen whose way back asks what no list of presses can know:
  // a level's way out, which asks about each of what leaving costs, as many as the player has at stake.
  std::function<void(Player&)> leaves = {};
  // Added to its name, for a visit that its presses do not tell from another's: the booster that its level asks for.
  std::string named = {};
};

// The nodes that a step names between '|'.
std::vector<std::string> Alternatives(const std::string& step) {
  std::vector<std::string> names;
  for (const auto name : std::views::split(step, '|')) {
    names.emplace_back(std::ranges::begin(name), std::ranges::end(name));
  }
  return names;
}

// The leaderboard's board of the player's country, filled by its own reply: its tabs show, with the worldwide one
// chosen, as soon as the top players are chosen. The country's board is fetched only once its tab is chosen, so its
// reply comes only after that press; the list shows the board that it holds, which a late reply for another board
// takes over only until the scene, on the same raise, gives it back to the chosen one.
bool ShowsCountryBoard(Runtime& runtime) {
  const Lumora::Ui::SceneLoader& scenes = runtime.ProcessScope().Resolve<Lumora::Ui::SceneLoader>();
  const Scene* scene = scenes.FindScene("Leaderboard");
  if (!scene) return false;
  const auto& model = scene->GetScope().Resolve<Lumora::Leaderboard::LeaderboardModel>();
  return model.localModel.hasReply && model.currentSubModel == &model.localModel;
}

// A level that has come in and been taught, and takes the player's taps. Its header, with the way out, shows before
// the lesson, which hides it until its tap: the header's names alone could show early on a slow scene switch.
bool ShowsOpenLevel(Runtime& runtime) {
  const Scene* game = runtime.ProcessScope().Resolve<Lumora::Ui::SceneLoader>().FindScene("Game");
  return game && game->GetScope().Resolve<Lumora::Game::IGameSceneController>().LevelOpenFinished();
}

// Whether the wheel has turned in this round.
bool HasSpun(Runtime& runtime) {
  const Scene* main = runtime.ProcessScope().Resolve<Lumora::Ui::SceneLoader>().FindScene("Main");
  return main && main->GetScope().Resolve<Lumora::LiveEvents::LuckySpinModel>().currentSpinCount > 0;
}

// Whether the game speaks Japanese, in the town's texts and every screen's, once the settings have chosen it.
bool SpeaksJapanese(Runtime& runtime) { return runtime.ProcessScope().Resolve<Terms>().Language() == "Japanese"; }

// Plays the open level to its end with the taps that the content build won it with.
void WinLevel(Player& player);

// Drags the season's road on to its first chest not yet reached, and asks what it holds.
void AskRoadChest(Player& player);

// Leaves levels, as a player who gives up on them does, until no life is left.
void SpendLives(Player& player);

// Waits for the level that the play button opens to take taps, through its new tile's lesson if it comes, and fills its
// tray until it is lost.
void LoseLevel(Player& player);

// Waits so for the level, and presses one of its buttons once its board waits for the player, until what it opens
// shows: a booster of which the prepared player has none, which the booster's offer answers, or the jar of the bugs
// caught, whose info explains it.
void PressInLevel(Player& player, const std::string& button, const std::string& shown);

// Leaves the level on the screen by its way out, through each of what leaving costs.
void LeaveLevel(Player& player);

// Declines each of what leaving costs that the level's way out, already taken, still asks about; or, where the level
// was lost instead, the play-on, and closes the retry after it.
void DeclineLeaving(Player& player);

// Wins the level that the play button opens and claims its reward, then, back in the town, closes what the events show
// there until what the win brings shows, for as long as the town takes to bring it: the profile's lesson after the
// second level won in a session, or the store's review after the second won in a row.
void WinUntil(Player& player, const std::string& shown);

// Waits for the level that the play button opens, and fills its tray with tiles that make no match until the ladybug
// that sits on a slot of it is caught; then takes the way out, through what leaving costs, until the jar with the bugs
// that leaving loses is shown.
void CatchLadyBug(Player& player);

// Wins the levels that the play button opens, each claimed and the town's popups after it closed, until one offers the
// practice of an obstacle that the player has not met, whose first practice level is won too; in the second, whose
// chain a tile covers, takes the tiles beside the chain before it is uncovered, until the chain has failed.
void FailChain(Player& player);

// Waits on the game's clock, as a player who has put the game down, until a life has come back, if none is left.
void AwaitLife(Player& player);

// Puts the game down, its knights' challenge left to run, until the challenge's hour is over and its result shows.
void AwaitChallengeEnd(Player& player);

// Leaves the race's scene and puts the game down, the race left to run, until three rivals are over the line and the
// race is lost.
void AwaitRaceLost(Player& player);

// Fills the tray of the player's board in the duel that has been joined until its loss is told, through the search
// for a rival and the countdown before the boards take taps.
void LoseDuel(Player& player);

// Leaves a level or a duel still on the screen as a player who gives up on it does, wherever in it the player stands:
// its popups declined or closed, its way out taken and each of what leaving costs agreed to, until nothing of it is
// left to press.
void GiveUp(Player& player);

// Closes the popups that the events show by themselves after a won level, until none has come for longer than the
// town waits between two of them.
void CloseEventPopups(Player& player);

// The same after the session's first win, once the league's table has come and gone: its first points open it some
// seconds after the popups before it, which may be longer than the town waits between two of them.
void CloseFirstWinPopups(Player& player);

// The player, who lives in the game's root scene; none before it has come.
const Lumora::Player::PlayerModel* PlayerIn(Runtime& runtime) {
  const Scene* root = runtime.ProcessScope().Resolve<Lumora::Ui::SceneLoader>().FindScene("Root");
  return root ? &root->GetScope().Resolve<Lumora::Player::PlayerModel>() : nullptr;
}

// A count of the player's, read before a visit's opening and asked again as its screen is looked for: a screen that
// the player sees as well without the visit's last step shows for the visit only once the count has risen, as the
// coins that a purchase pays, or the star that a step of the town pays.
struct Rise {
  std::function<int64_t(const Lumora::Player::PlayerModel&)> count;
  std::shared_ptr<int64_t> before = std::make_shared<int64_t>(0);

  // The visit's `leads`.
  std::function<void(Player&)> Reads() const;
  // The visit's `holds`.
  std::function<bool(Runtime&)> Risen() const {
    return [count = count, before = before](Runtime& runtime) {
      const Lumora::Player::PlayerModel* player = PlayerIn(runtime);
      return player && count(*player) > *before;
    };
  }
};

const Rise CoinsPaid{[](const Lumora::Player::PlayerModel& player) { return player.Coin(); }};
const Rise StarsPaid{[](const Lumora::Player::PlayerModel& player) { return int64_t{player.Star()}; }};

// The buttons of the season's road, of which the town shows the season's.
const std::vector<std::string> RoadIcons{"JourneyIcon-Spring/Button", "JourneyIcon-Summer/Button",
                                         "JourneyIcon-Fall/Button", "JourneyIcon-Winter/Button"};

const std::vector<Visit> Visits{
    {{"LuckySpinIcon/Button"}, "LuckySpinPopup"},
    {{"VideoMeterIcon/Button"}, "VideoMeterPopup"},
    {{"AvatarOfferIcon/Button"}, "AvatarOfferPopup"},
    {{"RemoveInterstitialAdOfferIcon/Button"}, "RemoveInterstitialAdOfferPopup"},
    // The endless offer's layout turns with its rounds of 72 hours: the second shows in two rounds of eight.
    {{"SaleIcon-Endless/Button"}, "Endless1|Endless2"},
    {{"SaleIcon-Meadow/Button"}, "Template1-Meadow-OfferPopup"},
    {{"SaleIcon-Harvest/Button"}, "Template2-Harvest-OfferPopup"},
    {{"SaleIcon-Coins/Button"}, "Template3-Coins-OfferPopup"},
    {{"SaleIcon-Picnic/Button"}, "Template5-Picnic-OfferPopup"},
    {{"SaleIcon-Sunset/Button"}, "Template6-Sunset-OfferPopup"},
    {{"SaleIcon-Garden/Button"}, "ChooseOne-Garden-OfferPopup"},
    {RoadIcons, "JourneyScene"},
    {{"CardCollectionIcon/Button"}, "CardCollectionScene"},
    {{"LeagueIcon/Button"}, "LeaguePopup"},
    {{"LeaderboardIcon/Button"}, "LeaderboardScene"},
    // The prepared player has caught bugs enough to play in the ladybug league: its popup shows the group's table.
    {{"LadyBugLeagueIconView/Button"}, "LadyBugLeaguePopup/Leaderboard/Ranking"},
    {{"LadyBugProgressView/Bar/Button"}, "LadyBugIntroPopup"},
    {{"CarRaceIcon/Button"}, "CarRacePopup"},
    {{"KnightsChallengeIcon/Button"}, "KnightsChallengeIntroPopup"},
    {{"DuelIcon/Button"}, "DuelPopup"},
    {{"Coins/Parent"}, "CloseShop"},
    {{"Lives/Parent"}, "CloseShop"},
    {{"Stars/Parent"}, "StarsPopup"},
    {{"BuildButton"}, "GetHammersPopup", {"Hammers/Parent"}},
    {{"Menu/Parent"}, "PlayerProfilePopup", {"MainMenuView/Profile"}},
    {{"Menu/Parent"}, "SettingsPopup", {"MainMenuView/Settings"}},
    {{"Menu/Parent"}, "PlatformSheet", {"MainMenuView/Connect"}, {"PlatformSheet/Cancel"}},
    // Inside the features' screens, what a tap or two opens that costs nothing and changes nothing for good: the rules
    // and info pages, the reward previews, a book's page and a card of it close up, the trade corner and the grid of
    // the duplicates that its smallest box takes, the leaderboard's other boards and its stars' popup, the settings'
    // other pages, the profile's shop of avatars and its name's typing, and the store's sheet for a pack, cancelled.
    // What starts an event, joins a table, chooses an avatar, spends or claims comes after the level, below. The info's
    // bubble, and the rules pages by a node of their own: an intro's or an event preview's text is named "Info" too.
    {{"VideoMeterIcon/Button"}, "VideoMeterPopup/Tooltip/Bubble", {"VideoMeterPopup/InfoButton"}},
    {{"KnightsChallengeIcon/Button"},
     "KnightsChallengeIntroPopup/Info/Heading",
     {"KnightsChallengeIntroPopup/InfoButton"}},
    {{"LeagueIcon/Button"}, "LeaguePopup/Info/Rules", {"LeaguePopup/InfoButton"}},
    {{"LadyBugLeagueIconView/Button"}, "LadyBugLeaguePopup/Info/Rules", {"LadyBugLeaguePopup/InfoButton"}},
    // What a row's chest in the ladybug league's table pays, and what the chest of the ladybug bar's step holds, each
    // in its bubble, which goes by itself.
    {{"LadyBugLeagueIconView/Button"},
     "LadyBugLeaguePopup/Leaderboard/Ranking/RewardsTooltip/Bubble",
     {"LadyBugLeagueRow/LeagueRowFace/Chest/TooltipButton"}},
    {{"LadyBugProgressView/Bar/Chest"}, "LadyBugProgressView/Bar/ChestTooltip/Bubble"},
    {RoadIcons, "JourneyInfoPopup", {"Journey/Header/Info"}},
    {RoadIcons, "JourneyGoldPassPopup", {"GoldPass"}},
    // The shelf's first book, which every player can open: its cells share one name.
    {{"CardCollectionIcon/Button"}, "CardPage/Title", {"Bookshelf/Books@200,550"}},
    {{"CardCollectionIcon/Button"}, "CardCollection/Info/Panel", {"Bookshelf/Info"}},
    {{"CardCollectionIcon/Button"}, "TradeCorner/Title", {"Bookshelf/TradeCorner"}},
    // The duplicates that a box takes, to choose from, in its trade's grid, left without a trade.
    {{"CardCollectionIcon/Button"},
     "TradeCardWithSystemPopup/Grid",
     {"Bookshelf/TradeCorner", "TradeCorner/Small/Button/Active"}},
    {{"LeaderboardIcon/Button"}, "LocationTabs", {"TopPlayers", "LocationTabs/Local"}, {}, ShowsCountryBoard},
    // The list wakes with the tooltip on, its bubble hidden.
    {{"LeaderboardIcon/Button"}, "Leaderboard/RewardsTooltip/Bubble", {"Chest"}},
    // A row's stars, which open the stars' popup over the board.
    {{"LeaderboardIcon/Button"}, "StarsPopup", {"StarButton"}},
    // What a chest of the season's road not yet reached holds: the chests lie some steps on, and the road takes taps
    // once its lesson, which points at its info, has been tapped.
    {RoadIcons, "RewardsLeft/Bubble|RewardsRight/Bubble", {}, {}, {}, AskRoadChest},
    // A card of the first book close up.
    {{"CardCollectionIcon/Button"}, "CardPage/Focus/Large", {"Bookshelf/Books@200,550", "CardPage/Cards/CardSlot"}},
    // The settings' other pages. Japanese is chosen, which loads its terms and turns the town's texts too, then
    // English again, as the rest of the row reads.
    {{"Menu/Parent"},
     "SettingsPopup/LanguagePage",
     {"MainMenuView/Settings", "SettingsPopup/Language", "LanguagePage/Japanese"},
     {"LanguagePage/English"},
     SpeaksJapanese},
    {{"Menu/Parent"}, "SettingsPopup/FeedbackPage", {"MainMenuView/Settings", "SettingsPopup/Support"}},
    {{"Menu/Parent"}, "SettingsPopup/AboutPage", {"MainMenuView/Settings", "SettingsPopup/About"}},
    // The profile's shop of avatar bundles, shown while one is locked, which the server lists; and its name, put in
    // the typing and left as it was. A name that cannot be changed says so in its bubble.
    {{"Menu/Parent"},
     "ShopAvatars/BundleContent",
     {"MainMenuView/Profile", "PlayerProfilePopup/AddMore"},
     {"ShopAvatars/Back"},
     {},
     {},
     AnsweredPatience},
    {{"Menu/Parent"},
     "PlayerProfilePopup/Name/Field/Placeholder|PlayerProfilePopup/NameTooltip/Bubble",
     {"MainMenuView/Profile", "PlayerProfilePopup/FocusName"}},
    // The store's sheet for a pack, cancelled, which the shop answers with a message; and what a card pack holds, in
    // the shop that the collection opens at its packs, a bubble that goes by itself.
    {{"Coins/Parent"}, "PlatformSheet", {"Pack1/Buy"}, {"PlatformSheet/Cancel", "GenericTextPopup/Continue"}},
    {{"CardCollectionIcon/Button"}, "Controls/Tooltip/Bubble", {"Bookshelf/Shop", "CardPacks/Info"}},
    // A level, through the lesson of its new tile, left the way a player leaves it: that costs one of the returning
    // player's full lives, and comes last, so that the lives' button still opens the shop above.
    {{"PlayButton"},
     "Header/Exit",
     {"NewBlockerTutorialPopup/Play", "TileTutorial@404,540"},
     {"Header/Exit", "GameExitConfirmationPopup/Decline"},
     ShowsOpenLevel},
    // Then the level's own popups that a player meets on the way to losing it, each on a level that costs one more
    // life, and leave one for the level won below: the offer of a booster that the player has none of, closed, then
    // the level left; the info of the jar of the bugs caught, which its button opens, closed, then the level left (the
    // jar shows while the ladybug's bar runs, on any level); and the play-on that a full tray asks for, declined, which
    // leads to the retry's popup, closed.
    {{"PlayButton"},
     "BoosterOffer",
     {},
     {"BoosterOffer/Close", "Header/Exit", "GameExitConfirmationPopup/Decline"},
     {},
     [](Player& player) { PressInLevel(player, "BoosterBar/Undo/Button", "BoosterOffer"); },
     AnsweredPatience},
    {{"PlayButton"},
     "LadyBugInGameInfo",
     {},
     {"LadyBugInGameInfo/Close"},
     {},
     [](Player& player) { PressInLevel(player, "LadyBugInGameIcon/Content/Button", "LadyBugInGameInfo"); },
     AnsweredPatience,
     {},
     LeaveLevel,
     "Jar"},
    {{"PlayButton"},
     "PlayOnPopup",
     {},
     {"PlayOnPopup/Decline", "LevelRetryPopup/Close"},
     {},
     LoseLevel,
     AnsweredPatience},
    // Then what changes the player, in an order that leaves the rest within reach: an avatar chosen from the profile's
    // grid, a card pack bought in the collection's shop and opened, and one of its cards close up, and a level won,
    // which joins the league and so shows its table, with what a row's chest pays, and after whose claim the town
    // offers the next practice level; then the race joined, which opens its scene, the knights' challenge, whose search
    // ends with a rival, and a duel, whose search and versus screens lead to its board, left the way a player leaves
    // it; then the levels left until no life is left, and the lives' popup; and last the wheel turned for an ad, whose
    // prize the server draws at random, one time in ten an infinite life, which would keep every life through the
    // levels left. The coins come from the returning player's purse; the lesson of the level's new tile was taught in
    // the level before.
    // The levels that the row plays are practice levels, which no ladybug comes to: the ladybugs that show the ladybug
    // league's table and the chest of the ladybug bar's third step were caught before, as the player was prepared.
    {{"Menu/Parent"}, "PlayerProfilePopup", {"MainMenuView/Profile"}, {"Avatar_1_4", "PlayerProfilePopup/Close"}},
    {{"CardCollectionIcon/Button"},
     "CardPackAnimation",
     {"Bookshelf/Shop", "CardPacks/Buy"},
     {"CardPackAnimation/Continue/Prompt@540,960"},
     {},
     {},
     AnsweredPatience},
    // A card of that pack close up, which only an owned card can be sent from: the first book that the pack brought
    // new cards to, and its first card that shows a picture.
    {{"CardCollectionIcon/Button"},
     "Focus/Content/Send",
     {"CardBookCell/NewCards/NewBadge", "CardPage/Cards/CardSlot/Picture"}},
    {{"PlayButton"},
     "Claim",
     {"NewBlockerTutorialPopup/Play"},
     {"Claim", "NewBlockerTutorialPopup/Close"},
     {},
     WinLevel,
     AnsweredPatience,
     {},
     CloseFirstWinPopups},
    // Once the events' popups after the win have come and gone: the ladybug league's table comes by itself after
    // the first win of a run, 3.6 s after the league's own, and the league's popup pressed for meanwhile waits behind
    // it.
    {{"LeagueIcon/Button"}, "LeaguePopup/Leaderboard/Ranking", {}, {}, {}, {}, AnsweredPatience, CloseEventPopups},
    // What a row's chest in that table pays, in its bubble.
    {{"LeagueIcon/Button"},
     "Ranking/RewardsTooltip/Bubble",
     {"LeagueLeaderBoardRow/LeagueRowFace/Chest/TooltipButton"},
     {},
     {},
     {},
     AnsweredPatience},
    {{"CarRaceIcon/Button"}, "CarRaceScene", {"CarRacePopup/Start"}},
    {{"KnightsChallengeIcon/Button"},
     "KnightsChallengeIntroPopup/Versus/OpponentAvatar",
     {"KnightsChallengeIntroPopup/StartButton"},
     {},
     {},
     {},
     AnsweredPatience},
    {{"DuelIcon/Button"},
     "DuelScene",
     {"DuelPopup/Play"},
     {"Header/Exit", "DuelExitConfirmationPopup/Leave"},
     {},
     {},
     AnsweredPatience},
    // And a duel lost, its tray filled: the popup that tells so, and the way out that it offers.
    {{"DuelIcon/Button"}, "DuelFailPopup", {"DuelPopup/Play"}, {"DuelFailPopup/Leave"}, {}, LoseDuel, AnsweredPatience},
    // The popup that a player without lives gets from the header's lives, once the levels left have spent them; no
    // level opens after it.
    {{"Lives/Parent"}, "GetLivesPopup", {}, {}, {}, {}, {}, SpendLives},
    {{"LuckySpinIcon/Button"},
     "LuckySpinPopup",
     {"LuckySpinPopup/Price", "WatchToEnd"},
     {},
     HasSpun,
     {},
     AnsweredPatience},
    // Then what only time brings, each after the game has been put down for as long as it takes, on the clock that the
    // game and its local server share: the knights' challenge begun above, looked at and left, lost once its hour is
    // over, its result left by the way that it offers; the race joined above, looked at and left, lost once three
    // rivals are over the line, its retry closed, after which the town offers a new race, closed too. The player scores
    // nothing in the challenge's hour, and a slow rival may score nothing either: a tie, whose way on is its claim.
    {{"KnightsChallengeIcon/Button"},
     "KnightsChallengeResultPopup",
     {"KnightsChallengeIntroPopup/Close"},
     {"KnightsChallengeResultPopup/Lost/Continue|KnightsChallengeResultPopup/Tie/Claim"},
     {},
     AwaitChallengeEnd,
     AnsweredPatience},
    {{"CarRaceIcon/Button"},
     "CarRaceRetryPopup",
     {},
     {"CarRaceRetryPopup/Close"},
     {},
     AwaitRaceLost,
     AnsweredPatience,
     {},
     {},
     "Lost"},
    // And the offers of the other four boosters, each on a level that costs a life, and left by its way out, which
    // after the won level asks about the league's streak as well. The lives spent above come back meanwhile, one each
    // half hour; the last is waited for where none is left. The clock moves on about two hours in all, within the three
    // hours that the calendar keeps from any round's edge at the hour the row runs at.
    {{"PlayButton"},
     "BoosterOffer",
     {},
     {"BoosterOffer/Close"},
     {},
     [](Player& player) { PressInLevel(player, "BoosterBar/Shuffle/Button", "BoosterOffer"); },
     AnsweredPatience,
     AwaitLife,
     LeaveLevel,
     "Shuffle"},
    {{"PlayButton"},
     "BoosterOffer",
     {},
     {"BoosterOffer/Close"},
     {},
     [](Player& player) { PressInLevel(player, "BoosterBar/TileReturn/Button", "BoosterOffer"); },
     AnsweredPatience,
     AwaitLife,
     LeaveLevel,
     "TileReturn"},
    {{"PlayButton"},
     "BoosterOffer",
     {},
     {"BoosterOffer/Close"},
     {},
     [](Player& player) { PressInLevel(player, "BoosterBar/MagicWand/Button", "BoosterOffer"); },
     AnsweredPatience,
     AwaitLife,
     LeaveLevel,
     "MagicWand"},
    {{"PlayButton"},
     "BoosterOffer",
     {},
     {"BoosterOffer/Close"},
     {},
     [](Player& player) { PressInLevel(player, "BoosterBar/ExtraSlot/Button", "BoosterOffer"); },
     AnsweredPatience,
     AwaitLife,
     LeaveLevel,
     "ExtraSlot"},
    // Then what changes the player further, once the rest has been seen: a pack of coins bought in the shop and paid
    // for in the store's sheet, whose coins fly to the header while the shop stands aside, and the shop shown again;
    // the last practice level won, the second won in the session, after which the profile's lesson points the way
    // through the profile and its shop of avatars, followed to its end; the level of the new tile won after it, the
    // second won in a row, after which the town asks for a review in the store, declined; in the level after those,
    // which is no practice level and so brings the ladybug, the bug caught and the level left, whose way out shows the
    // jar of the bugs that leaving loses; and a step of the town built with a hammer that the levels won paid. The
    // first of those levels waits on the clock for a life where none is left.
    {{"Coins/Parent"},
     "CloseShop",
     {"Pack1/Buy", "PlatformSheet/Buy"},
     {},
     CoinsPaid.Risen(),
     {},
     AnsweredPatience,
     CoinsPaid.Reads(),
     {},
     "Bought"},
    {{"PlayButton"},
     "ProfileButtonTooltip",
     {},
     {"MainMenuView/Profile", "DetailsTooltip/Continue", "PlayerProfilePopup/AddMore", "BrowseTooltip/Continue",
      "ShopAvatars/Back", "PlayerProfilePopup/Close"},
     {},
     [](Player& player) { WinUntil(player, "ProfileButtonTooltip"); },
     AnsweredPatience,
     AwaitLife,
     {},
     "Won"},
    {{"PlayButton"},
     "StoreReviewPopup",
     {},
     {"StoreReviewPopup/Close"},
     {},
     [](Player& player) { WinUntil(player, "StoreReviewPopup"); },
     AnsweredPatience,
     {},
     {},
     "Review"},
    {{"PlayButton"}, "JarPopupView", {}, {}, {}, CatchLadyBug, AnsweredPatience, AwaitLife, DeclineLeaving, "Caught"},
    // And an obstacle that fails: the two levels after the ladybug's won, after which the next brings the chain, whose
    // practice a player who has not met it plays first; the first practice level won, and in the second the tiles
    // beside its covered chain taken. The popup that tells so is left by giving up, and the retry after it closed.
    {{"PlayButton"},
     "BlockerFailedPopup/ChainFailed",
     {},
     {"BlockerFailedPopup/GiveUp", "LevelRetryPopup/Close"},
     {},
     FailChain,
     AnsweredPatience,
     AwaitLife,
     {},
     "ChainFailed"},
    {{"BuildButton"}, "TownTitle", {"Item0/Upgrade"}, {"BackButton"}, StarsPaid.Risen(), {}, {}, StarsPaid.Reads()}};

void PushWindowEvent(uint32_t type, uint8_t change = 0) {
  SDL_Event event{};
  event.type = type;
  event.window.event = change;
  SDL_PushEvent(&event);
}

// CPU in cores, frames shown and steps run a second over a stretch of time; and the bare window's, at that rate, over
// the same stretch.
struct Load {
  double cores = 0;
  double framesPerSecond = 0;
  double stepsPerSecond = 0;
  double bareCores = 0;
  double bareFramesPerSecond = 0;
};

// Whether `T` is `Of`, const or not: each list of a probe's figures below is walked both to print them and to fill them
// in as they are read.
template <class T, class Of>
concept FiguresOf = std::same_as<std::remove_const_t<T>, Of>;

// Each of a stretch's figures, under its name, as `each(name, figure)`.
template <FiguresOf<Load> L>
void EachFigure(L& load, const std::string& name, const auto& each) {
  for (const auto& [suffix, figure] : {std::pair("_cores", &load.cores),
                                       {"_fps", &load.framesPerSecond},
                                       {"_steps_per_second", &load.stepsPerSecond},
                                       {"_bare_cores", &load.bareCores},
                                       {"_bare_fps", &load.bareFramesPerSecond}}) {
    each(name + suffix, *figure);
  }
}

// That CPU in times the bare window's, frame for frame.
double TimesTheBareWindow(const Load& load) {
  return Tools::TimesTheBareWindow(load.cores, load.framesPerSecond, load.bareCores, load.bareFramesPerSecond);
}

// The CPU that this program's own watches have taken on the game's thread, in nanoseconds: reading what shows and
// timing each frame. A window's CPU is measured without it, as the bare window beside it runs no watch.
std::atomic<int64_t> watchesNanoseconds{0};

// Counts the game's thread's CPU from here to the end of the scope as the watches'.
class Watching {
 public:
  Watching() = default;
  Watching(const Watching&) = delete;
  Watching& operator=(const Watching&) = delete;
  ~Watching() { watchesNanoseconds += std::llround(1e9 * (ThreadCpuSeconds() - _from)); }

 private:
  double _from = ThreadCpuSeconds();
};

std::string RunProbe(const std::string& arguments);

// Seconds of the steady clock, which every process shares.
double SteadySeconds(Clock::time_point at) { return std::chrono::duration<double>(at.time_since_epoch()).count(); }

// The buttons that close a scene or a screen over the town.
const std::array<std::string, 7> WaysBack{
    "Journey/Header/Close", "Close", "Exit", "Back", "Dismiss", "CloseShop", "BackButton"};

// What moves by itself on the town of every event, as its art plays it there: the sale icon's sparkle and the race
// icon's shake, each in the poses a second of its clip that differ from the pose before. None where the town shows no
// such icon.
struct TownMotion {
  double sparklePoses = 0;
  double shakeFrames = 0;
};

// The display's frames a second, in which a clip made at no rate of its own changes.
constexpr double DisplayRate = 60;

// The poses of a clip that differ from the pose before, as its animator shows them: one at each of its own poses, or
// of the display's frames where it was made at no rate, while any of its tracks moves. A loop begins where it ends, so
// its first pose is counted as the last one's; a clip played once ends on a pose of its own.
int ChangingPoses(const Engine::Clip& clip) {
  if (clip.length <= 0) return 0;
  const double rate = clip.rate > 0 ? clip.rate : DisplayRate;
  const auto poses = static_cast<int>(std::lround(clip.length * rate));
  const int last = clip.loops ? poses - 1 : poses;
  int changing = 0;
  for (int pose = 1; pose <= last; ++pose) {
    const auto before = static_cast<float>((pose - 1) / rate);
    const auto at = static_cast<float>(pose / rate);
    float held = std::numeric_limits<float>::infinity();
    for (const Engine::Track& track : clip.tracks) held = std::min(held, track.HeldUntil(before));
    if (held < at - 1e-4f) ++changing;
  }
  return changing;
}

// The same a second of a looping clip.
double ChangingPosesPerSecond(const Engine::Clip& clip) {
  return clip.length > 0 ? ChangingPoses(clip) / clip.length : 0;
}

// Plays the game in its window from another thread, as the mouse would: it reads the screen on the game's thread,
// between frames, and pushes SDL's events.
class Player {
 public:
  // Once the window has opened: its size is read on the game's thread, where its context is current.
  Player(Runtime& runtime, Window& window) : _runtime(runtime), _window(window), _host(runtime) {
    _size = OnGameThread<Vec2>([] {
      int width = 0;
      int height = 0;
      SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &width, &height);
      return Vec2(width, height);
    });
  }

  // Runs on the game's thread at the start of its next frame, and returns what that gave.
  template <class T>
  T OnGameThread(std::function<T()> work) {
    std::promise<T> promise;
    _runtime.Post([&] {
      const Watching watching;
      try {
        promise.set_value(work());
      } catch (...) {
        promise.set_exception(std::current_exception());
      }
    });
    return promise.get_future().get();
  }

  // Measures from `from` for the given time while `act` runs again and again, over the time that it took: an act that
  // has begun runs to its end.
  Load Measure(const std::function<void()>& act, Clock::time_point from, Clock::duration length = Measured) {
    const auto countNow = [this] {
      return OnGameThread<glm::i64vec2>([this] { return glm::i64vec2(_window.FramesShown(), _runtime.FrameCount()); });
    };
    std::this_thread::sleep_until(from);
    const glm::i64vec2 counted = countNow();
    const double before = ProcessCpuSeconds();
    const int64_t watchedBefore = watchesNanoseconds;
    const auto started = Clock::now();
    const auto end = from + length;
    while (Clock::now() < end) act ? act() : std::this_thread::sleep_until(end);
    const double cpu = ProcessCpuSeconds() - before - 1e-9 * static_cast<double>(watchesNanoseconds - watchedBefore);
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    const glm::dvec2 rates = glm::dvec2(countNow() - counted) / seconds;
    return {cpu / seconds, rates.x, rates.y};
  }

  // The worst frame of the openings that the watch has seen since this was last asked.
  OpeningFrame TakeOpening(ComposedWatch& composed);

  // Waits until the node can be tapped, and clicks it.
  void Press(const std::string& path) {
    if (!TryPress(path, std::chrono::seconds(20))) throw std::runtime_error(fmt::format("{} cannot be pressed.", path));
  }

  // The same, or false if it cannot be tapped within that time.
  bool TryPress(const std::string& path, Clock::duration patience) { return TryPressAny({path}, patience); }

  // Whether this holds of the game, asked on its thread.
  bool Holds(const std::function<bool(Runtime&)>& test) {
    return OnGameThread<bool>([&] { return test(_runtime); });
  }

  // Moves the game's clock on, and its local server's with it, as a player who puts the game down for so long.
  void PutDown(std::chrono::minutes span) {
    OnGameThread<bool>([&] {
      _runtime.GetWallClock().Advance(std::chrono::duration_cast<TimeSpan>(span));
      return true;
    });
  }

  // Whether the node can be tapped now.
  bool IsTappable(const std::string& path) {
    return OnGameThread<bool>([&] {
      const Node* node = _host.FindVisible(path);
      return node && _host.IsTappable(*node);
    });
  }

  // The first of them that can be tapped within that time, or false if none can. A point is tapped once its node has
  // shown for a while, as a prompt that rises before it listens has.
  bool TryPressAny(const std::vector<std::string>& paths, Clock::duration patience) {
    constexpr std::chrono::seconds PointSettling(1);
    std::optional<Clock::time_point> pointShown;
    for (auto end = Clock::now() + patience;;) {
      const std::optional<Vec2> at = OnGameThread<std::optional<Vec2>>([&]() -> std::optional<Vec2> {
        for (const std::string& path : paths) {
          // A point of the screenshot once a node is on the screen, "node@x,y": for a cell whose name its
          // neighbours share, or one that a lesson points at through its overlay. A lesson holds the board for a
          // moment after it shows: a point is tapped once a board that is open takes taps.
          if (const size_t at = path.find('@'); at != std::string::npos) {
            Vec2 pixel{};
            if (std::sscanf(path.c_str() + at, "@%f,%f", &pixel.x, &pixel.y) != 2) {
              throw std::runtime_error(fmt::format("{} is no point.", path));
            }
            if (_host.FindVisible(path.substr(0, at)) && !IsBoardHeld()) {
              if (!pointShown) pointShown = Clock::now();
              if (Clock::now() - *pointShown >= PointSettling) return HeadlessHost::FromScreenshot(pixel);
            }
            continue;
          }
          const Node* node = _host.FindVisible(path);
          if (node && _host.IsTappable(*node)) return node->WorldRect().Center();
        }
        return std::nullopt;
      });
      if (at) {
        Click(*at);
        return true;
      }
      if (Clock::now() >= end + (pointShown ? PointSettling : Clock::duration())) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  // The topmost popup's name, or none.
  std::optional<std::string> TopPopup() {
    return OnGameThread<std::optional<std::string>>([this]() -> std::optional<std::string> {
      const Node* canvas = _host.FindVisible("PopupCanvas");
      const auto popups = canvas ? canvas->FindAll<Lumora::Ui::Popup>() : std::vector<Ref<Lumora::Ui::Popup>>();
      if (popups.empty()) return std::nullopt;
      return popups.back()->GetNode().Name();
    });
  }

  // Whether a popup of this name, or a node so named, a scene's root among them, shows on the screen. A scene that is
  // loaded ahead and kept hidden, its root on the stage, shows nothing.
  bool Shows(const std::string& name) {
    return OnGameThread<bool>([this, &name] {
      const Node* canvas = _host.FindVisible("PopupCanvas");
      const auto popups = canvas ? canvas->FindAll<Lumora::Ui::Popup>() : std::vector<Ref<Lumora::Ui::Popup>>();
      const Node* node = _host.FindVisible(name);
      return std::ranges::any_of(popups,
                                 [&](const auto& popup) {
                                   return popup->GetNode().Name() == name && HeadlessHost::Shows(popup->GetNode());
                                 }) ||
             (node && HeadlessHost::Shows(*node));
    });
  }

  // The names of the stage's roots, all of them or those that show: the scenes on the screen, the town's among them,
  // and not those loaded ahead and kept hidden.
  std::vector<std::string> Roots(bool isShownOnly) {
    return OnGameThread<std::vector<std::string>>([this, isShownOnly] {
      std::vector<std::string> names;
      for (const Ref<Node>& root : _runtime.ProcessScope().Resolve<Stage>().Roots()) {
        if (!isShownOnly || HeadlessHost::Shows(*root)) names.push_back(root->Name());
      }
      std::ranges::sort(names);
      return names;
    });
  }

  // What stands over the town whose scenes' roots these are: every popup on the canvas, shown, hidden or closing, and
  // every root that shows and that the town has not. Empty once the town is back with nothing over it.
  std::vector<std::string> OverTown(const std::vector<std::string>& townRoots) {
    std::vector<std::string> over = OnGameThread<std::vector<std::string>>([this] {
      std::vector<std::string> names;
      if (const Node* canvas = _host.FindVisible("PopupCanvas")) {
        for (const auto& popup : canvas->FindAll<Lumora::Ui::Popup>(true)) names.push_back(popup->GetNode().Name());
      }
      return names;
    });
    std::ranges::set_difference(Roots(true), townRoots, std::back_inserter(over));
    return over;
  }

  // Whether any of these names, between '|', is shown so.
  bool ShowsAny(const std::string& names) {
    return std::ranges::any_of(std::views::split(names, '|'), [this](const auto& name) {
      return Shows(std::string(std::ranges::begin(name), std::ranges::end(name)));
    });
  }

  // Whether the visit's own screen shows.
  bool ShowsScreen(const Visit& visit) {
    return ShowsAny(visit.shows) && (!visit.holds || OnGameThread<bool>([&] { return visit.holds(_runtime); }));
  }

  // Whether none of these names is shown any more, nor names a scene still on the stage, shown or kept hidden, within
  // the patience given: a feature's scene that is closed goes.
  bool WaitForGone(const std::string& names, Clock::duration patience) {
    const auto isOnStage = [this, &names] {
      const std::vector<std::string> roots = Roots(false);
      return std::ranges::any_of(std::views::split(names, '|'), [&](const auto& name) {
        return std::ranges::find(roots, std::string(std::ranges::begin(name), std::ranges::end(name))) != roots.end();
      });
    };
    for (auto end = Clock::now() + patience;;) {
      if (!ShowsAny(names) && !isOnStage()) return true;
      if (Clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  // Waits until the town is back with nothing over it, and gives what still stood over it if it is not within that
  // time.
  std::vector<std::string> WaitForTown(const std::vector<std::string>& townRoots, Clock::duration patience) {
    for (auto end = Clock::now() + patience;;) {
      std::vector<std::string> over = OverTown(townRoots);
      if (over.empty() || Clock::now() >= end) return over;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  // Closes the popup on top, or else a scene with a way back, and returns whether there was one; a popup closed is
  // named among `closed`, if given.
  bool CloseTop(std::vector<std::string>* closed = nullptr) {
    std::vector<std::string> ways;
    const std::optional<std::string> popup = TopPopup();
    if (popup) ways.push_back(*popup + "/Close");
    ways.insert(ways.end(), WaysBack.begin(), WaysBack.end());
    const auto way = std::ranges::find_if(ways, [this](const std::string& way) { return TryPress(way, {}); });
    if (way == ways.end()) return false;
    if (closed && popup && way == ways.begin()) closed->push_back(*popup);
    return true;
  }

  // Closes whatever opens by itself, as the popups of a start do, until nothing has for so long, or so many have; the
  // popups closed are named among `closed`, if given.
  void CloseOpened(Clock::duration quiet, std::vector<std::string>* closed = nullptr) {
    constexpr int MostClosed = 12;
    int count = 0;
    for (auto last = Clock::now(); Clock::now() - last < quiet && count < MostClosed;) {
      if (CloseTop(closed)) {
        ++count;
        last = Clock::now();
        std::this_thread::sleep_for(BetweenClosings);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
      }
    }
  }

  // Whether a level's board is open and takes no taps, on the game's thread. The level's scene is kept on the stage,
  // hidden, once the player has left it, and its board stays held until the next level opens: that hold is no
  // screen's.
  bool IsBoardHeld() {
    const Scene* game = _runtime.ProcessScope().Resolve<Lumora::Ui::SceneLoader>().FindScene("Game");
    return game && HeadlessHost::Shows(game->Root()) &&
           !game->GetScope().Resolve<BoardCore>().interaction->GetBlockers().empty();
  }

  // The scope of the board in play, on the game's thread: the player's board of a duel on the screen, or else the
  // level's; none before either has come.
  Scope* BoardScope() {
    const auto& scenes = _runtime.ProcessScope().Resolve<Lumora::Ui::SceneLoader>();
    if (const Scene* duel = scenes.FindScene("Duel"); duel && HeadlessHost::Shows(duel->Root())) {
      if (auto* controller = duel->GetScope().Find<Lumora::Duel::DuelSceneController>()) {
        if (Scope* board = controller->PlayerBoardScope()) return board;
      }
    }
    const Scene* game = scenes.FindScene("Game");
    return game ? &game->GetScope() : nullptr;
  }

  // Whether the board in play waits for the player: it takes taps, and nothing on it moves or arrives, as its
  // boosters ask before they take a press. A press that comes earlier is dropped, and says nothing of it.
  bool IsBoardIdle() {
    return OnGameThread<bool>([this] {
      Scope* scope = BoardScope();
      if (!scope) return false;
      const auto& board = scope->Resolve<BoardCore>();
      return board.state->IsInProgress() && board.interaction->GetBlockers().empty() &&
             !board.animations->IsAnyAnimationInProgress() && !board.tileMakers->IsBusy() &&
             !board.blockers->IsAnyBlockerInProgress();
    });
  }

  // How the next tile is chosen: as the simple player would, by the taps that the content build won the level with
  // while they fit, or so that the tray fills and the level is lost.
  enum class Choosing { Simply, Solving, Losing };

  // The tile so chosen, or none while the board takes no taps.
  std::optional<Vec2> ChooseTile(Choosing choosing = Choosing::Simply) {
    return OnGameThread<std::optional<Vec2>>([this, choosing]() -> std::optional<Vec2> {
      Scope* scope = BoardScope();
      if (!scope) return std::nullopt;
      const auto& board = scope->Resolve<BoardCore>();
      if (!board.state->IsInProgress() || !board.interaction->GetBlockers().empty()) return std::nullopt;
      const auto& views = scope->Resolve<Lumora::Game::GridView>().cellViews;
      std::optional<int> cell;
      if (choosing == Choosing::Solving) {
        if (std::exchange(_generation, board.level->Generation()) != board.level->Generation()) {
          _plan = Autoplayer::LoadSolution(_runtime.ProcessScope().Resolve<AssetStore>(), board.level->LevelId());
        }
        Solution remaining = _plan;
        cell = ChooseFromSolution(board, remaining);
        if (const auto planned = cell ? std::ranges::find(_plan, *cell) : _plan.end(); planned != _plan.end()) {
          _plan.erase(planned);
        }
      } else if (choosing == Choosing::Losing) {
        std::vector<int> tappable;
        for (const auto& [id, view] : views) {
          const Lumora::Game::CellModel* model = board.level->FindCell(id);
          if (model && board.blockers->CanTap(*model) && _host.IsTappable(view->GetNode())) tappable.push_back(id);
        }
        cell = ChooseLosing(board, tappable);
      }
      if (!cell) cell = ChooseSimply(board, _random);
      const auto view = cell ? views.find(*cell) : views.end();
      if (view == views.end() || !_host.IsTappable(view->second->GetNode())) return std::nullopt;
      return view->second->GetNode().WorldPosition();
    });
  }

  // A tile beside a chain that a tile above still covers, on the board in play, or none while the board takes no taps:
  // a chain breaks as a tile beside it goes only once nothing covers it, so one whose tiles on both sides have gone
  // while it is covered can never break.
  std::optional<Vec2> ChooseBesideCoveredChain() {
    return OnGameThread<std::optional<Vec2>>([this]() -> std::optional<Vec2> {
      using Lumora::Game::NeighborPositionType;
      Scope* scope = BoardScope();
      if (!scope) return std::nullopt;
      const auto& board = scope->Resolve<BoardCore>();
      if (!board.state->IsInProgress() || !board.interaction->GetBlockers().empty()) return std::nullopt;
      const auto& views = scope->Resolve<Lumora::Game::GridView>().cellViews;
      for (const Lumora::Game::CellModel* cell : board.level->CellModels()) {
        const auto* chain = cell->Blocker<Lumora::Game::ChainBlockerModel>();
        if (!chain || chain->isCompleted || !cell->HasParent()) continue;
        for (const NeighborPositionType side : {NeighborPositionType::Left, NeighborPositionType::Right}) {
          const Lumora::Game::CellModel* beside = board.level->FindNeighbor(*cell, side);
          if (!beside || !beside->Tile() || !board.blockers->CanTap(*beside)) continue;
          const auto view = views.find(beside->id);
          if (view != views.end() && _host.IsTappable(view->second->GetNode())) {
            return view->second->GetNode().WorldPosition();
          }
        }
      }
      return std::nullopt;
    });
  }

  // What moves by itself on the town as it shows.
  TownMotion ReadTownMotion() {
    return OnGameThread<TownMotion>([this] {
      using Engine::Animator;
      TownMotion motion;
      const Node* sparkle = _host.FindVisible("RemoveInterstitialAdOfferIcon/Skeleton");
      const Animator* sparkling = sparkle ? sparkle->TryGet<Animator>() : nullptr;
      const Engine::Clip* clip =
          sparkling && sparkling->Clips()
              ? sparkling->Clips()->FindClip(Lumora::Offers::RemoveInterstitialAdOfferIconView::SparkParticleAnim)
              : nullptr;
      if (clip) motion.sparklePoses = ChangingPosesPerSecond(*clip);
      const Node* shake = _host.FindVisible("CarRaceIcon/Shake");
      const Animator* shaking = shake ? shake->TryGet<Animator>() : nullptr;
      const Engine::Clip* shakeClip = shaking && shaking->Clips() ? shaking->Clips()->FindClip("Score") : nullptr;
      if (shakeClip) {
        motion.shakeFrames = ChangingPoses(*shakeClip) / Lumora::CarRace::CarRaceIconController::ShakeSeconds;
      }
      return motion;
    });
  }

  void Click(Vec2 at) {
    PushButton(SDL_MOUSEBUTTONDOWN, at);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PushButton(SDL_MOUSEBUTTONUP, at);
  }

  // Gives the window this size, as a player who drags its edge does, and lays the game's points out in it.
  void Resize(glm::ivec2 size) {
    OnGameThread<bool>([size] {
      SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), size.x, size.y);
      return true;
    });
    _size = Vec2(size);
  }

  void Drag(Vec2 from, Vec2 to) {
    PushButton(SDL_MOUSEBUTTONDOWN, from);
    const auto start = Clock::now();
    for (float share = 0; share < 1;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
      share =
          std::min(1.f, std::chrono::duration<float>(Clock::now() - start) / std::chrono::duration<float>(DragTime));
      SDL_Event event{};
      event.type = SDL_MOUSEMOTION;
      const glm::ivec2 pixel = ToWindow(glm::mix(from, to, share));
      event.motion.x = pixel.x;
      event.motion.y = pixel.y;
      event.motion.state = SDL_BUTTON_LMASK;
      SDL_PushEvent(&event);
    }
    PushButton(SDL_MOUSEBUTTONUP, to);
  }

 private:
  glm::ivec2 ToWindow(Vec2 position) const {
    const glm::ivec2 surface = Letterbox(_size).ToSurface(position);
    return {surface.x, static_cast<int>(_size.y) - surface.y};
  }

  void PushButton(uint32_t type, Vec2 at) {
    SDL_Event event{};
    event.type = type;
    const glm::ivec2 pixel = ToWindow(at);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = pixel.x;
    event.button.y = pixel.y;
    SDL_PushEvent(&event);
  }

  Runtime& _runtime;
  Window& _window;
  HeadlessHost _host;
  Vec2 _size{};
  Random _random{1};
  // The taps left of the solution of the board of that generation.
  int _generation = -1;
  Solution _plan;
};

void JoinLeague(Player& player) {
  for (const std::string& step : {"PlayButton", "NewBlockerTutorialPopup/Play", "TileTutorial@404,540"}) {
    std::this_thread::sleep_for(BetweenClosings);
    player.TryPress(step, VisitPatience);
  }
  WinLevel(player);
  player.TryPress("Claim", VisitPatience);
  // The town's popups that come after a level, until the league's icon takes taps and the league's table has come by
  // itself: the win joins the league, and its icon may take several seconds after the claim to take taps, with popups
  // coming by themselves meanwhile. The first score opens the table some seconds after the popups before it, which
  // may be after the icon takes taps: it would then stand over the icon as the icon is pressed.
  std::vector<std::string> closed;
  for (const auto end = Clock::now() + AnsweredPatience; Clock::now() < end;) {
    std::this_thread::sleep_for(Settling);
    player.CloseOpened(Settling, &closed);
    if (std::ranges::find(closed, "LeaguePopup") != closed.end() && player.IsTappable("LeagueIcon/Button")) break;
  }
  CloseEventPopups(player);
}

void CloseFirstWinPopups(Player& player) {
  std::vector<std::string> closed;
  for (const auto end = Clock::now() + AnsweredPatience;
       Clock::now() < end && std::ranges::find(closed, "LeaguePopup") == closed.end();) {
    player.CloseOpened(Settling, &closed);
  }
  CloseEventPopups(player);
}

void CloseEventPopups(Player& player) {
  // Each event's turn after a level waits for the popup before it to close, then looks again, and after the first
  // points of a run waits a while longer: the ladybug league's turn, the last, takes longest. A frame may take the
  // game's clock longer than the real one, and the closing's own wait is the margin.
  using Lumora::LadyBug::LadyBugLeagueController;
  constexpr std::chrono::milliseconds BetweenEventPopups(LadyBugLeagueController::PopupCheckDelayMilliseconds +
                                                         LadyBugLeagueController::FirstScoreDelayMilliseconds);
  player.CloseOpened(BetweenEventPopups + BetweenClosings);
}

// Goes on from a step of the ladybug's lesson, which the first level that brings the bug teaches over the board: the
// bug on the tray, then the jar once it is caught. Whether there was one.
bool PressLadyBugLesson(Player& player) { return player.TryPress("LadyBugTutorialView/Bubble/Continue", {}); }

// Taps the board's tiles, chosen so, until what ends its play shows, for two minutes at most.
void PlayBoardUntil(Player& player, Player::Choosing choosing, const std::string& shown) {
  constexpr std::chrono::seconds MostPlaying(120);
  constexpr std::chrono::milliseconds BetweenTaps(400);
  for (const auto end = Clock::now() + MostPlaying; Clock::now() < end && !player.Shows(shown);) {
    if (!PressLadyBugLesson(player)) {
      if (const std::optional<Vec2> tile = player.ChooseTile(choosing)) player.Click(*tile);
    }
    std::this_thread::sleep_for(BetweenTaps);
  }
}

void WinLevel(Player& player) { PlayBoardUntil(player, Player::Choosing::Solving, "Claim"); }

// Waits for the level that the play button has opened to take taps. A new tile's lesson comes before the board, which
// then takes taps once its lesson has been tapped.
void AwaitOpenLevel(Player& player) {
  std::this_thread::sleep_for(BetweenClosings);
  player.TryPress("NewBlockerTutorialPopup/Play", VisitPatience);
  for (const auto end = Clock::now() + AnsweredPatience; Clock::now() < end && !player.Holds(ShowsOpenLevel);) {
    player.TryPress("TileTutorial@404,540", {});
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
}

// The player's lives; none is left to count before the player has come.
int Lives(Runtime& runtime) {
  const Lumora::Player::PlayerModel* player = PlayerIn(runtime);
  return player ? player->Life() : 0;
}

std::function<void(Player&)> Rise::Reads() const {
  return [count = count, before = before](Player& player) {
    player.Holds([&](Runtime& runtime) {
      const Lumora::Player::PlayerModel* read = PlayerIn(runtime);
      *before = read ? count(*read) : 0;
      return true;
    });
  };
}

// How many of what leaving costs a level's way out asks about at most: the league's streaks, the bugs caught, the life.
constexpr int MostLeavingPanels = 4;

void LeaveLevel(Player& player) {
  std::this_thread::sleep_for(BetweenClosings);
  player.TryPress("Header/Exit", VisitPatience);
  DeclineLeaving(player);
}

void DeclineLeaving(Player& player) {
  if (player.Shows("PlayOnPopup")) {
    player.TryPress("PlayOnPopup/Decline", VisitPatience);
    std::this_thread::sleep_for(BetweenClosings);
    player.TryPress("LevelRetryPopup/Close", AnsweredPatience);
    return;
  }
  // The way out turns to the next of what leaving costs with each press, the league's streak before the life, and
  // leaves after the last.
  for (int panel = 0; panel < MostLeavingPanels; ++panel) {
    std::this_thread::sleep_for(BetweenClosings);
    if (!player.Shows("GameExitConfirmationPopup")) break;
    player.TryPress("GameExitConfirmationPopup/Decline", VisitPatience);
  }
}

void WinUntil(Player& player, const std::string& shown) {
  AwaitOpenLevel(player);
  WinLevel(player);
  // The claim takes taps once the level's end has counted what the win pays; the end of a run of practice levels
  // shows a page of its own after it, claimed again. Once the session has won a few, an ad follows the level, skipped.
  player.TryPress("Claim", AnsweredPatience);
  for (const auto end = Clock::now() + AnsweredPatience; Clock::now() < end && !player.Shows(shown);) {
    if (!player.TryPressAny({"Claim", "PlatformSheet/Skip"}, {})) player.CloseTop();
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
}

void CatchLadyBug(Player& player) {
  AwaitOpenLevel(player);
  const auto caught = [](Runtime& runtime) {
    const Scene* game = runtime.ProcessScope().Resolve<Lumora::Ui::SceneLoader>().FindScene("Game");
    return game && game->GetScope().Resolve<Lumora::LadyBug::LadyBugMatchModel>().capturedBugs > 0;
  };
  constexpr std::chrono::seconds MostPlaying(60);
  constexpr std::chrono::milliseconds BetweenTaps(400);
  for (const auto end = Clock::now() + MostPlaying; Clock::now() < end && !player.Holds(caught);) {
    // A tray filled to its end before the bug's slot is reached asks for a play-on, which shows the jar too.
    if (player.Shows("PlayOnPopup")) return;
    if (!PressLadyBugLesson(player)) {
      if (const std::optional<Vec2> tile = player.ChooseTile(Player::Choosing::Losing)) player.Click(*tile);
    }
    std::this_thread::sleep_for(BetweenTaps);
  }
  // The bug flies to the jar before the way out asks about it, and its lesson may point at the jar then.
  std::this_thread::sleep_for(Settling);
  PressLadyBugLesson(player);
  player.TryPress("Header/Exit", VisitPatience);
  for (int panel = 0; panel < MostLeavingPanels; ++panel) {
    std::this_thread::sleep_for(BetweenClosings);
    if (player.Shows("JarPopupView") || !player.Shows("GameExitConfirmationPopup")) break;
    player.TryPress("GameExitConfirmationPopup/Decline", VisitPatience);
  }
}

// Waits for what the play button, just pressed, opens: the level, once it takes taps, or the practice of an obstacle
// that it offers first. Whether it was the practice.
bool AwaitLevelOrPractice(Player& player) {
  std::this_thread::sleep_for(BetweenClosings);
  for (const auto end = Clock::now() + AnsweredPatience; Clock::now() < end;) {
    if (player.Shows("NewBlockerTutorialPopup")) return true;
    if (player.Holds(ShowsOpenLevel)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  return false;
}

// Claims what the won level pays, through each page of its end, and closes what the town shows after it until its play
// button takes taps again: the ad that follows a level once the session has won a few, skipped, and a step of the
// ladybug's bar that the win's bugs filled, which celebrates until a tap.
void ClaimToTown(Player& player) {
  player.TryPress("Claim", AnsweredPatience);
  for (const auto end = Clock::now() + AnsweredPatience; Clock::now() < end && !player.IsTappable("PlayButton");) {
    if (!player.TryPressAny({"Claim", "PlatformSheet/Skip", "LadyBugRewardAnimationView/Celebration/TapArea"}, {})) {
      player.CloseTop();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  CloseEventPopups(player);
}

// Plays the practice's next level from the popup that offers it, through the new tile's lesson if it comes. Once that
// popup has gone, the town first shows what was queued as it came back: the ad-free offer, after the ad that followed
// the win, closed as a player closes it, after which the level opens.
void PlayNextPractice(Player& player) {
  std::this_thread::sleep_for(BetweenClosings);
  for (const auto end = Clock::now() + AnsweredPatience; Clock::now() < end && !player.Holds(ShowsOpenLevel);) {
    if (!player.TryPressAny({"NewBlockerTutorialPopup/Play", "TileTutorial@404,540"}, {})) {
      const std::optional<std::string> popup = player.TopPopup();
      if (popup && *popup != "NewBlockerTutorialPopup") player.TryPress(*popup + "/Close", {});
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
}

void FailChain(Player& player) {
  constexpr int MostLevels = 3;
  for (int level = 0; level < MostLevels && !AwaitLevelOrPractice(player); ++level) {
    WinLevel(player);
    ClaimToTown(player);
    // The ad-free offer comes by itself a while after an ad, and may stand over the button by then.
    for (int tries = 0; tries < 3 && !player.TryPress("PlayButton", VisitPatience); ++tries) {
      player.CloseOpened(Settling);
    }
  }
  WinUntil(player, "NewBlockerTutorialPopup");
  PlayNextPractice(player);
  constexpr std::chrono::seconds MostPlaying(60);
  constexpr std::chrono::milliseconds BetweenTaps(400);
  for (const auto end = Clock::now() + MostPlaying; Clock::now() < end && !player.Shows("BlockerFailedPopup");) {
    if (const std::optional<Vec2> tile = player.ChooseBesideCoveredChain()) player.Click(*tile);
    std::this_thread::sleep_for(BetweenTaps);
  }
}

void SpendLives(Player& player) {
  constexpr int MostLevels = 8;
  for (int level = 0; level < MostLevels && !player.Holds([](Runtime& runtime) { return Lives(runtime) == 0; });
       ++level) {
    player.CloseOpened(Settling);
    if (!player.TryPress("PlayButton", VisitPatience)) continue;
    AwaitOpenLevel(player);
    LeaveLevel(player);
    std::this_thread::sleep_for(Settling);
  }
  player.CloseOpened(Settling);
}

void LoseLevel(Player& player) {
  AwaitOpenLevel(player);
  PlayBoardUntil(player, Player::Choosing::Losing, "PlayOnPopup");
}

void PressInLevel(Player& player, const std::string& button, const std::string& shown) {
  AwaitOpenLevel(player);
  for (const auto end = Clock::now() + AnsweredPatience; Clock::now() < end && !player.Shows(shown);) {
    if (player.IsBoardIdle()) player.TryPress(button, VisitPatience);
    std::this_thread::sleep_for(BetweenClosings);
  }
}

// How long the game and its local server take to hear of what the clock moved on has brought, and to show it.
constexpr std::chrono::seconds AfterPuttingDown(20);

// Moves the game's clock on by each step in turn until the screen so named shows, for so many steps at most; whether it
// showed.
bool PutDownUntil(Player& player, const std::string& shown, std::chrono::minutes first, std::chrono::minutes step,
                  int mostSteps) {
  for (int steps = 0; steps <= mostSteps; ++steps) {
    player.PutDown(steps == 0 ? first : step);
    for (const auto end = Clock::now() + AfterPuttingDown; Clock::now() < end;) {
      if (player.Shows(shown)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
  return false;
}

void AwaitChallengeEnd(Player& player) {
  // The challenge, begun a few minutes before, lasts an hour. Its result comes by itself once the town hears of its
  // end; the challenge's icon shows it too.
  constexpr std::chrono::minutes ChallengeHour(60);
  constexpr std::chrono::minutes Later(5);
  if (!PutDownUntil(player, "KnightsChallengeResultPopup", ChallengeHour, Later, 3)) {
    player.TryPress("KnightsChallengeIcon/Button", VisitPatience);
  }
}

void AwaitRaceLost(Player& player) {
  // The race's scene takes its way back once the cars have driven to where they stand.
  if (!player.TryPress("Track/Close", AnsweredPatience)) return;
  // The rivals' cars move on every few minutes, each at a pace of its own: the race is lost once the third of them is
  // over the line, and its scene comes by itself with the retry.
  constexpr std::chrono::minutes Later(10);
  constexpr int MostSteps = 18;
  PutDownUntil(player, "CarRaceRetryPopup", Later, Later, MostSteps);
}

void AwaitLife(Player& player) {
  constexpr std::chrono::minutes Later(5);
  constexpr int MostSteps = 7;
  for (int steps = 0; steps < MostSteps && player.Holds([](Runtime& runtime) { return Lives(runtime) == 0; });
       ++steps) {
    player.PutDown(Later);
    std::this_thread::sleep_for(Settling);
  }
  player.CloseOpened(Settling);
}

void LoseDuel(Player& player) { PlayBoardUntil(player, Player::Choosing::Losing, "DuelFailPopup"); }

void GiveUp(Player& player) {
  constexpr int MostPresses = 8;
  // A popup of the level's first, then its way out: under a popup the header takes no tap.
  const std::vector<std::string> ways{"PlayOnPopup/Decline", "LevelRetryPopup/Close",
                                      "BoosterOffer/Close",  "GameExitConfirmationPopup/Decline",
                                      "DuelFailPopup/Leave", "DuelExitConfirmationPopup/Leave",
                                      "Header/Exit"};
  for (int press = 0; press < MostPresses && player.TryPressAny(ways, VisitPatience); ++press) {
    std::this_thread::sleep_for(BetweenClosings);
  }
}

void AskRoadChest(Player& player) {
  constexpr int MostDrags = 6;
  for (int drag = 0; drag < MostDrags && !player.TryPress("Question", VisitPatience); ++drag) {
    player.Drag({0, HeadlessHost::FromScreenshot({0, RoadDragFrom}).y},
                {0, HeadlessHost::FromScreenshot({0, RoadDragTo}).y});
    // A tap on a road that still glides stops it and opens nothing.
    std::this_thread::sleep_for(BetweenClosings);
  }
}

// How long after a press on the way to a screen, or after a scene's root or a popup comes to show, its frames are its
// opening's.
constexpr std::chrono::seconds OpeningTime(1);
// And how long after a frame held for its pictures within it, so that the frame that ends the hold counts.
constexpr std::chrono::milliseconds HeldOpeningFrame(100);

// The thread's own CPU time.
Clock::duration ThreadCpu() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// The frames whose parts the renderer composed on the game's thread, and how long that took in each, and each frame's
// own work, while it watches; and from its own start, as a screen opens, the frames that read back what later frames
// compose from, and what each frame took of the game's thread: its own work, and what its showing composed, read back
// and uploaded, those of a list's first drag apart too. A frame's own work is its step and the building of its draw
// list, up to the window's showing of it, where the driver's drawing begins. A frame that shows nothing counts too: it
// may wait for the driver's pass drawn ahead, read back and upload; those that did are counted apart. And always, the
// worst frame of the openings since they were last taken. A frame runs from the start of the window loop's frame to
// its end, the glyphs drawn, the pixels freed and the memory given back after the showing among it; what the watch
// itself reads of the game as the frame starts is left out.
class ComposedWatch final : public Object {
 public:
  explicit ComposedWatch(const Window& window) : _window(window) {}

  // From the player's thread, once it has pressed on the way to a screen: the frames up to a second on are its
  // opening's, the frame that takes the press among them.
  void Pressed() { _openingUntil = (Clock::now() + OpeningTime).time_since_epoch().count(); }

  // On the game's thread: the worst frame of the openings since the last call.
  OpeningFrame TakeOpening() { return std::exchange(_opening, {}); }

  void Start() { GetRuntime().FrameStarting.Subscribe(this, &ComposedWatch::OnFrame); }

  bool isWatching = false;
  bool isWatchingReads = false;
  bool isWatchingFirstDrag = false;
  std::vector<double> milliseconds;
  std::vector<double> stepMilliseconds;
  std::vector<double> readMilliseconds;
  std::vector<double> frameMilliseconds;
  std::vector<double> firstDragMilliseconds;
  // The frames that showed nothing but waited for the driver, read back or composed.
  int64_t unshownWaits = 0;
  // The frames that the window held, showing the one before, while it watches, and the longest hold among them: in a
  // dragged list, frames that the player sees dropped.
  int64_t heldFrames = 0;
  double longestHoldMs = 0;
  // The worst of those frames, in its parts.
  FrameParts worstFrameParts{};

 private:
  static double Milliseconds(std::chrono::nanoseconds took) {
    return std::chrono::duration<double, std::milli>(took).count();
  }

  // A frame starts after the last one was shown, if it was.
  void OnFrame() {
    const Clock::time_point now = Clock::now();
    const ThreadTimes nowTimes = CallingThreadTimes();
    const Watching watching;
    const Clock::duration cpu = ThreadCpu();
    const Clock::time_point presented = _window.PresentCalled();
    std::optional<std::chrono::nanoseconds> own;
    if (_stepStart && presented > *_stepStart) own = presented - *_stepStart + _leadIn;
    const ThreadTimes presentedTimes = _window.PresentCalledTimes();
    // A frame that shows nothing may wait for the driver's pass drawn ahead into a list's picture, read back what later
    // frames compose from, and hand the driver the pictures of rows beyond a list's window.
    FrameParts parts{};
    if (own) {
      const Window::AfterPresent& after = _window.LastAfterPresent();
      parts = {Milliseconds(*own),
               Milliseconds(_window.ComposedTime()),
               Milliseconds(_window.ReadBackTime()),
               Milliseconds(_window.UploadTime()),
               Milliseconds(after.glyphs),
               Milliseconds(after.freed),
               Milliseconds(after.givenBack)};
    }
    WatchOpening(now, cpu, own, parts,
                 {presentedTimes.cpu - _stepTimes.cpu + _leadInTimes.cpu,
                  presentedTimes.waitedForCore - _stepTimes.waitedForCore + _leadInTimes.waitedForCore});
    if (isWatching) WatchHolds();
    if (isWatching && own) stepMilliseconds.push_back(Milliseconds(*own));
    const int64_t shown = _window.FramesShown();
    const bool isShown = std::exchange(_shown, shown) != shown;
    const double composed = parts[1];
    const double read = parts[2];
    const double uploaded = parts[3];
    const bool isWorking = composed + read + uploaded > 0;
    if (isWatchingReads && !isShown && composed + read > 0) ++unshownWaits;
    const auto add = [](bool isWatched, double took, std::vector<double>& into) {
      if (isWatched && took > 0) into.push_back(took);
    };
    add(isWatching, composed, milliseconds);
    add(isWatchingReads, read, readMilliseconds);
    if (isWatchingReads && own) {
      frameMilliseconds.push_back(Sum(parts));
      if (frameMilliseconds.back() > Sum(worstFrameParts)) worstFrameParts = parts;
      if (isWatchingFirstDrag && (isShown || isWorking)) firstDragMilliseconds.push_back(Sum(parts));
    }
    _frameCpu = ThreadCpu();
    _stepTimes = CallingThreadTimes();
    // The loop's frame began before its step, whose start the watch takes here.
    const Clock::time_point loopStarted = _window.LoopFrameStarted();
    _leadIn = loopStarted <= now ? now - loopStarted : Clock::duration();
    // And what the thread ran and waited for meanwhile: the input's handling of a press, whose work opens a screen,
    // comes before the watch in the step. Left out, it was counted as asleep.
    const ThreadTimes loopStartedTimes = _window.LoopFrameStartedTimes();
    _leadInTimes = loopStarted <= now ? ThreadTimes{nowTimes.cpu - loopStartedTimes.cpu,
                                                    nowTimes.waitedForCore - loopStartedTimes.waitedForCore}
                                      : ThreadTimes{};
    _stepStart = Clock::now();
  }

  // A hold runs from the first frame held to the one that shows.
  void WatchHolds() {
    if (_window.IsHoldingFrame()) {
      ++heldFrames;
      if (!_watchedHeldSince) _watchedHeldSince = _window.PresentCalled();
    } else if (const std::optional<Clock::time_point> since = std::exchange(_watchedHeldSince, std::nullopt)) {
      longestHoldMs = std::max(longestHoldMs, Milliseconds(_window.PresentCalled() - *since));
    }
  }

  // The frame before, which has just ended, if it began within an opening: shown or not, it composed, read back and
  // uploaded what the renderer says of its last drawing, which each showing starts afresh.
  void WatchOpening(Clock::time_point now, Clock::duration cpu, std::optional<std::chrono::nanoseconds> own,
                    const FrameParts& parts, ThreadTimes ownTimes) {
    // A scene whose root comes to show, as a level's does once it has loaded, opens whatever pressed for it.
    std::vector<const Node*> roots;
    for (const Ref<Node>& root : GetRuntime().ProcessScope().Resolve<Stage>().Roots()) {
      if (HeadlessHost::Shows(*root)) roots.push_back(root.Get());
    }
    // So does a popup that comes to show, as one that the gate held back while its pictures decoded for longer than
    // the press's second.
    Node* container = _popupContainer.Lock().Get();
    if (!container) {
      for (const Ref<Node>& root : GetRuntime().ProcessScope().Resolve<Stage>().Roots()) {
        if ((container = root->Find("PopupCanvas/PopupContainer"))) break;
      }
      if (container) _popupContainer = Weak<Node>(container);
    }
    std::vector<const Node*> popups;
    if (container) {
      for (const Ref<Node>& popup : container->Children()) {
        if (HeadlessHost::Shows(*popup)) popups.push_back(popup.Get());
      }
    }
    const auto isNew = [](const std::vector<const Node*>& before) {
      return [&before](const Node* node) { return std::ranges::find(before, node) == before.end(); };
    };
    if (std::ranges::any_of(roots, isNew(_roots)) || std::ranges::any_of(popups, isNew(_popups))) {
      _openingUntil = (now + OpeningTime).time_since_epoch().count();
    }
    _roots = std::move(roots);
    _popups = std::move(popups);
    // A frame held for its pictures shows the opening later: the frame that ends the hold is the opening's too.
    if (const Clock::rep held = (now + HeldOpeningFrame).time_since_epoch().count();
        _window.IsHoldingFrame() && now.time_since_epoch().count() < _openingUntil.load() &&
        held > _openingUntil.load()) {
      _openingUntil = held;
    }
    // Those that end once the press was made, and begin before its second is up.
    const Clock::rep until = _openingUntil.load();
    const Clock::rep from = until - std::chrono::duration_cast<Clock::duration>(OpeningTime).count();
    // A hold runs from the first frame held to the one that shows.
    if (_window.IsHoldingFrame()) {
      if (!_heldSince) _heldSince = _window.PresentCalled();
    } else if (const std::optional<Clock::time_point> heldSince = std::exchange(_heldSince, std::nullopt);
               heldSince && now.time_since_epoch().count() >= from && heldSince->time_since_epoch().count() < until) {
      _opening.heldMs = std::max(_opening.heldMs, Milliseconds(_window.PresentCalled() - *heldSince));
    }
    if (!own || !_stepStart || now.time_since_epoch().count() < from ||
        _stepStart->time_since_epoch().count() >= until) {
      return;
    }
    ++_opening.frames;
    const double took = Sum(parts);
    if (took <= _opening.ms) return;
    _opening = {took,
                parts,
                Milliseconds(ownTimes.cpu),
                Milliseconds(ownTimes.waitedForCore),
                Milliseconds(cpu - _frameCpu),
                Milliseconds(now - *_stepStart),
                _opening.heldMs,
                _opening.frames};
  }

  const Window& _window;
  int64_t _shown = 0;
  std::optional<Clock::time_point> _stepStart;
  // From the start of the loop's frame to its step's.
  Clock::duration _leadIn{};
  Clock::duration _frameCpu{};
  ThreadTimes _stepTimes;
  // The thread's times over the lead-in.
  ThreadTimes _leadInTimes;
  std::atomic<Clock::rep> _openingUntil{0};
  // Since when the window has held its frames for their pictures, if it does.
  std::optional<Clock::time_point> _heldSince;
  std::optional<Clock::time_point> _watchedHeldSince;
  std::vector<const Node*> _roots;
  Weak<Node> _popupContainer;
  std::vector<const Node*> _popups;
  OpeningFrame _opening;
};

OpeningFrame Player::TakeOpening(ComposedWatch& composed) {
  return OnGameThread<OpeningFrame>([&composed] { return composed.TakeOpening(); });
}

// The composed frames of a stretch: how many, their mean, 99th percentile and worst.
struct Composed {
  double frames = 0;
  double meanMs = 0;
  double p99Ms = 0;
  double worstMs = 0;
};

// Each of a stretch's composed frames' figures, under its name, as `each(name, figure)`.
template <FiguresOf<Composed> C>
void EachFigure(C& composed, const std::string& name, const auto& each) {
  for (const auto& [suffix, figure] : {std::pair("_frames", &composed.frames),
                                       {"_mean_ms", &composed.meanMs},
                                       {"_p99_ms", &composed.p99Ms},
                                       {"_worst_ms", &composed.worstMs}}) {
    each(name + suffix, *figure);
  }
}

Composed Summarise(std::vector<double> milliseconds) {
  if (milliseconds.empty()) return {};
  std::ranges::sort(milliseconds);
  double sum = 0;
  for (const double took : milliseconds) sum += took;
  const auto frames = static_cast<double>(milliseconds.size());
  return {frames, sum / frames, milliseconds[milliseconds.size() * 99 / 100], milliseconds.back()};
}

// The frames that a stretch held, and its longest hold.
struct Held {
  double frames = 0;
  double longestMs = 0;
};

// The frames composed while `stretch` plays, the own work of all its frames, and those held.
struct Watched {
  Composed composed;
  Composed steps;
  Held held;
};

Watched WatchComposed(Player& player, ComposedWatch& composed, const std::function<void()>& stretch) {
  player.OnGameThread<bool>([&composed] { return composed.isWatching = true; });
  stretch();
  Held held;
  const auto [frames, steps] = player.OnGameThread<std::pair<std::vector<double>, std::vector<double>>>([&] {
    composed.isWatching = false;
    held = {static_cast<double>(std::exchange(composed.heldFrames, 0)), std::exchange(composed.longestHoldMs, 0)};
    return std::pair(std::exchange(composed.milliseconds, {}), std::exchange(composed.stepMilliseconds, {}));
  });
  return {Summarise(frames), Summarise(steps), held};
}

// The frames shown in which a text that shows reads otherwise than in the frame before, while it watches: in a town
// that only ticks, those that its countdowns redraw. A step whose change the window did not show counts for nothing.
class TextChanges final : public Object {
 public:
  explicit TextChanges(const Window& window) : _window(window) {}

  void Start() { GetRuntime().FrameEnding.Subscribe(this, &TextChanges::OnStepped); }

  bool isWatching = false;
  int64_t changed = 0;

 private:
  void OnStepped() {
    const Watching watching;
    if (!isWatching) {
      _texts.clear();
      _hasChanged = false;
      return;
    }
    // The step before has been shown by now, if it was.
    if (_hasChanged && _window.FramesShown() > _shownBefore) ++changed;
    std::vector<std::string> texts;
    for (const Ref<Node>& root : GetRuntime().ProcessScope().Resolve<Stage>().Roots()) {
      for (const Ref<Text>& text : root->FindAll<Text>()) {
        if (HeadlessHost::Shows(text->GetNode())) texts.push_back(text->GetText());
      }
    }
    // The first frame watched has nothing to differ from.
    _hasChanged = !_texts.empty() && texts != _texts;
    _shownBefore = _window.FramesShown();
    _texts = std::move(texts);
  }

  const Window& _window;
  std::vector<std::string> _texts;
  int64_t _shownBefore = 0;
  bool _hasChanged = false;
};

// When the game last paused and resumed, as minimising and restoring its window does: a minimised game draws no frame,
// but a town that stands still draws next to none either, so its CPU alone cannot tell that the game was minimised.
class PauseWatch final : public Object {
 public:
  void Start() {
    GetRuntime().Paused.Subscribe(this, [this] { pausedAt = Clock::now(); });
    GetRuntime().Resumed.Subscribe(this, [this] { resumedAt = Clock::now(); });
  }

  std::optional<Clock::time_point> pausedAt;
  std::optional<Clock::time_point> resumedAt;
};

// How long the game's rate is counted for before the bare window is started at it, where the player's drags and taps
// set its pace: a town that stands still or ticks shows its frames unevenly, and is counted for as long as it is
// measured. And how long the bare window has to open and settle before both are measured.
constexpr std::chrono::seconds Pacing(2);
constexpr std::chrono::seconds BareLead(3);
// How long a screen that should stand still is counted for: as long as the race icon's shake, which may lie below it,
// takes to come round.
constexpr auto AtRest = std::chrono::duration_cast<Clock::duration>(
    std::chrono::duration<float>(Lumora::CarRace::CarRaceIconController::ShakeSeconds));

// The game while `act` runs again and again, and the bare window redrawing at the rate that the game showed just
// before, over the same stretch.
Load MeasureBeside(Player& player, const std::function<void()>& act = {}, Clock::duration pacing = Measured) {
  const double rate = player.Measure(act, Clock::now(), pacing).framesPerSecond;
  const auto from = Clock::now() + BareLead;
  std::future<std::string> bare = std::async(std::launch::async, [rate, from] {
    return RunProbe(fmt::format("bare {:.2f} {} {:.6f}", rate, Measured.count(), SteadySeconds(from)));
  });
  while (Clock::now() < from) act ? act() : std::this_thread::sleep_until(from);
  Load load = player.Measure(act, from);
  std::istringstream line(bare.get());
  line >> load.bareCores >> load.bareFramesPerSecond;
  return load;
}

// A screen at rest: the frames a second that it shows, and of those the ones in which a text that shows changed, its
// countdowns' ticks.
struct AtRestFrames {
  double framesPerSecond = 0;
  double tickingPerSecond = 0;
};

// The frames a second, shown while `during` runs, in which a text that shows changed.
double TickingWhile(Player& player, TextChanges& texts, const std::function<void()>& during) {
  player.OnGameThread<bool>([&texts] { return texts.isWatching = true; });
  const auto counted = Clock::now();
  during();
  return player.OnGameThread<double>([&texts, counted] {
    texts.isWatching = false;
    return static_cast<double>(std::exchange(texts.changed, 0)) /
           std::chrono::duration<double>(Clock::now() - counted).count();
  });
}

AtRestFrames MeasureAtRest(Player& player, TextChanges& texts) {
  AtRestFrames frames;
  frames.tickingPerSecond = TickingWhile(
      player, texts, [&] { frames.framesPerSecond = player.Measure({}, Clock::now(), AtRest).framesPerSecond; });
  return frames;
}

// A list dragged between two rows of the screenshot, down and up in turn, at a player's pace.
std::function<void()> ListDrags(Player& player, float from, float to) {
  return [&player, from, to, down = true]() mutable {
    player.Drag({0, HeadlessHost::FromScreenshot({0, down ? from : to}).y},
                {0, HeadlessHost::FromScreenshot({0, down ? to : from}).y});
    down = !down;
    std::this_thread::sleep_for(DragTime);
  };
}

// A scrolling list is measured in this many turns with the bare window.
constexpr size_t ShopTurns = 3;

// A list dragged in turns, the bare window's reading moving from one stretch to the next with the machine's load; the
// turn of the middle ratio stands for them. The budget is of what scrolling costs beside the bare window at its rate,
// not of every stretch, as an opening's is of every frame: the middle turn is within it only where two turns of the
// three are, and over it only where two are over, so that no one stretch, read as the load moved, passes or fails the
// row alone. Of 231 rows' turns in the logs of Jan 3 and 4, 11 read one turn over 3 beside two within (4.10 beside 2.13
// and 2.06 at the most), and 3 one within beside two over. A turn that could not be read is the one taken, and fails.
Load ListInTurns(Player& player, float from, float to, std::array<Load, ShopTurns>& turns) {
  for (Load& turn : turns) turn = MeasureBeside(player, ListDrags(player, from, to), Pacing);
  return MiddleRun(std::vector<Load>(turns.begin(), turns.end()),
                   [](const Load& turn) { return TimesTheBareWindow(turn); });
}

Load ShopInTurns(Player& player, std::array<Load, ShopTurns>& turns) {
  return ListInTurns(player, DragFrom, DragTo, turns);
}

// What the game probe measures once it has shown its first picture.
struct InWindow {
  double residentMb = 0;
  double minimisedCpu = 0;
  // Whether the game was paused over all of that stretch, as a minimised window pauses it; 1 or 0.
  double minimisedPaused = 0;
  Load town;
  Load shop;
  Load level;
  std::array<Load, ShopTurns> shopTurns;
  // The frames a second that the shop shows, open and settled, before it is dragged.
  AtRestFrames shopAtRest;
  // The shop's frames composed on the game's thread, over all its turns, and those that read back what they compose
  // from, from its opening on; and the leaderboard's composed frames as its top players are dragged. The shop's steps
  // over its turns, and what each frame took of the game's thread from its opening on, with the parts of the worst.
  Composed shopComposed;
  Composed shopReadBack;
  Composed leaderboardComposed;
  Composed shopSteps;
  Composed shopFrames;
  FrameParts shopWorstFrame{};
  // What each frame shown as the shop's list was first dragged took of the game's thread, as those above: the drag
  // brings in rows that the list had not drawn before.
  Composed shopFirstDrag;
  // How many of the shop's frames from its opening on showed nothing but waited for the driver or read back.
  int64_t shopUnshownWaits = 0;
  // The frames held as the shop's list and the leaderboard's are dragged, as words or pictures not drawn yet come in.
  Held shopHeld;
  Held leaderboardHeld;
  // The worst frame of each screen's opening: the shop's, the leaderboard's and its top players', and a level's.
  Openings openings;
  // Each read or stretch that something else stood over, or whose screen did not show, as the memory probe gives them.
  std::vector<std::string> failed;
};

// What the game probe gives: what it measured in the window, and when the first frame and the first picture showed
// from its start, and its peak of resident memory.
struct Probe : InWindow {
  double firstFrameMs = 0;
  double firstPictureMs = 0;
  double peakMb = 0;
};

// The parts of a frame as figures' names, as FrameParts holds them.
constexpr std::array<std::string_view, std::tuple_size_v<FrameParts>> FramePartNames{
    "own", "composed", "read_back", "uploaded", "glyphs", "freed", "given_back"};

// Each of the game probe's figures by its name, as `each(name, figure)`.
template <FiguresOf<Probe> P>
void EachFigure(P& probe, const auto& each) {
  each("first_frame_ms", probe.firstFrameMs);
  each("first_picture_ms", probe.firstPictureMs);
  each("resident_mb", probe.residentMb);
  each("peak_resident_mb", probe.peakMb);
  each("minimised_cores", probe.minimisedCpu);
  each("minimised_paused", probe.minimisedPaused);
  for (const auto& [name, load] : {std::pair("town", &probe.town), {"shop", &probe.shop}, {"level", &probe.level}}) {
    EachFigure(*load, name, each);
  }
  for (size_t turn = 0; turn < ShopTurns; ++turn) {
    EachFigure(probe.shopTurns[turn], fmt::format("shop_turn_{}", turn + 1), each);
  }
  for (const auto& [name, frames] : {std::pair("shop_composed", &probe.shopComposed),
                                     {"shop_read_back", &probe.shopReadBack},
                                     {"leaderboard_composed", &probe.leaderboardComposed},
                                     {"shop_steps", &probe.shopSteps},
                                     {"shop_thread", &probe.shopFrames},
                                     {"shop_first_drag", &probe.shopFirstDrag}}) {
    EachFigure(*frames, name, each);
  }
  for (size_t part = 0; part < FramePartNames.size(); ++part) {
    each(fmt::format("shop_worst_frame_{}_ms", FramePartNames[part]), probe.shopWorstFrame[part]);
  }
  each("shop_at_rest_fps", probe.shopAtRest.framesPerSecond);
  each("shop_at_rest_ticking_fps", probe.shopAtRest.tickingPerSecond);
  each("shop_unshown_waits", probe.shopUnshownWaits);
  for (const auto& [name, held] : {std::pair("shop", &probe.shopHeld), {"leaderboard", &probe.leaderboardHeld}}) {
    each(fmt::format("{}_held_frames", name), held->frames);
    each(fmt::format("{}_longest_hold_ms", name), held->longestMs);
  }
}

// How long the town's play button may take to show after the first picture, the splash's.
constexpr std::chrono::seconds TownPatience(15);

// The town's own scenes, every root on the stage once its play button shows, before a start's popups and scenes come
// over it (the splash may still cover the button, and the main scene's canvases show nothing yet); none if the button
// has not shown in time, when nothing over the town could be told from the town. A scene loaded after it, such as the
// level's, kept hidden, counts as over the town only once it shows.
std::optional<std::vector<std::string>> TownRoots(Player& player, Clock::time_point firstPicture) {
  for (const auto end = firstPicture + TownPatience; !player.Shows("PlayButton");) {
    if (Clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return player.Roots(false);
}

// What a probe gives when the town's play button did not show in time.
constexpr std::string_view TownUnshown = "town=unshown:PlayButton";

InWindow PlayInWindow(Player& player, TextChanges& texts, ComposedWatch& composed, PauseWatch& pauses,
                      Clock::time_point shown) {
  InWindow measured;
  const auto over = [](const std::vector<std::string>& names) { return fmt::format("{}", fmt::join(names, "+")); };
  const std::optional<std::vector<std::string>> foundRoots = TownRoots(player, shown);
  if (!foundRoots) return {.failed = {std::string(TownUnshown)}};
  const std::vector<std::string>& townRoots = *foundRoots;
  std::this_thread::sleep_until(shown + InTown);
  if (const std::vector<std::string> left = player.OverTown(townRoots); !left.empty()) {
    measured.failed.push_back("town=covered:" + over(left));
  }
  measured.residentMb = StatusMegabytes("VmRSS");
  measured.town = MeasureBeside(player);
  if (const std::vector<std::string> left = player.OverTown(townRoots); !left.empty()) {
    measured.failed.push_back("ticking-town=covered:" + over(left));
  }

  player.OnGameThread<bool>([&pauses] {
    pauses.pausedAt.reset();
    pauses.resumedAt.reset();
    return true;
  });
  PushWindowEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const auto minimisedFrom = Clock::now();
  const double before = ProcessCpuSeconds();
  std::this_thread::sleep_for(Minimised);
  measured.minimisedCpu = (ProcessCpuSeconds() - before) / static_cast<double>(Minimised.count());
  const auto minimisedTo = Clock::now();
  PushWindowEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  measured.minimisedPaused = player.OnGameThread<bool>([&pauses, minimisedFrom, minimisedTo] {
    return pauses.pausedAt && *pauses.pausedAt <= minimisedFrom && pauses.resumedAt && *pauses.resumedAt >= minimisedTo;
  });

  player.OnGameThread<bool>([&composed] { return composed.isWatchingReads = true; });
  player.TakeOpening(composed);
  player.Press("Coins/Parent");
  composed.Pressed();
  std::this_thread::sleep_for(Settling);
  measured.openings.emplace_back("Coins/Parent", player.TakeOpening(composed));
  if (!player.Shows("CloseShop")) measured.failed.push_back("Coins/Parent=unopened:CloseShop");
  if (const std::vector<std::string> left = player.OverTown(townRoots); !left.empty()) {
    measured.failed.push_back("Coins/Parent=overlaid:" + over(left));
  }
  measured.shopAtRest = MeasureAtRest(player, texts);
  // The shop's frames composed on the game's thread, and its steps, are watched over all its turns, and over its first
  // drag and the drag back before them, so that the turns start where they did.
  const Watched shop = WatchComposed(player, composed, [&] {
    const std::function<void()> drags = ListDrags(player, DragFrom, DragTo);
    player.OnGameThread<bool>([&composed] { return composed.isWatchingFirstDrag = true; });
    drags();
    measured.shopFirstDrag = Summarise(player.OnGameThread<std::vector<double>>([&composed] {
      composed.isWatchingFirstDrag = false;
      return std::exchange(composed.firstDragMilliseconds, {});
    }));
    drags();
    measured.shop = ShopInTurns(player, measured.shopTurns);
  });
  measured.shopComposed = shop.composed;
  measured.shopSteps = shop.steps;
  measured.shopHeld = shop.held;
  const auto [reads, frames] = player.OnGameThread<std::pair<std::vector<double>, std::vector<double>>>([&] {
    composed.isWatchingReads = false;
    measured.shopWorstFrame = std::exchange(composed.worstFrameParts, {});
    measured.shopUnshownWaits = std::exchange(composed.unshownWaits, 0);
    return std::pair(std::exchange(composed.readMilliseconds, {}), std::exchange(composed.frameMilliseconds, {}));
  });
  measured.shopReadBack = Summarise(reads);
  measured.shopFrames = Summarise(frames);
  if (const std::vector<std::string> left = player.OverTown(townRoots); !left.empty()) {
    measured.failed.push_back("Coins/Parent=overlaid:" + over(left));
  } else if (!player.Shows("CloseShop")) {
    measured.failed.push_back("Coins/Parent=left:CloseShop");
  }
  // The shop's closing, from the press until the town stands, is watched as an opening: its list fades out over the
  // town, which its picture must not keep waiting.
  player.TakeOpening(composed);
  player.Press("CloseShop");
  composed.Pressed();
  std::this_thread::sleep_for(Settling);
  measured.openings.emplace_back("CloseShop", player.TakeOpening(composed));

  // The stars leaderboard's top players, a list on a screen of its own below its title and tabs, where the shop's lies
  // over the dimmed town: only its composed frames are measured.
  player.TakeOpening(composed);
  player.Press("LeaderboardIcon/Button");
  composed.Pressed();
  if (player.TryPress("TopPlayers", VisitPatience)) {
    composed.Pressed();
    std::this_thread::sleep_for(Settling);
    measured.openings.emplace_back("LeaderboardIcon/Button>TopPlayers", player.TakeOpening(composed));
    if (!player.Shows("LocationTabs")) {
      measured.failed.push_back("LeaderboardIcon/Button>TopPlayers=unopened:LocationTabs");
    } else {
      const Watched leaderboard = WatchComposed(player, composed, [&] {
        player.Measure(ListDrags(player, LeaderboardDragFrom, LeaderboardDragTo), Clock::now());
      });
      measured.leaderboardComposed = leaderboard.composed;
      measured.leaderboardHeld = leaderboard.held;
    }
  } else {
    measured.failed.push_back("LeaderboardIcon/Button>TopPlayers=unpressed");
  }
  player.CloseOpened(Settling);
  measured.openings.emplace_back("LeaderboardIcon/Button>back", player.TakeOpening(composed));

  player.Press("PlayButton");
  composed.Pressed();
  std::this_thread::sleep_for(Settling);
  // The level counts only if its board took taps, with no popup over it by the end.
  int taps = 0;
  measured.level = MeasureBeside(
      player,
      [&player, &taps] {
        if (const std::optional<Vec2> tile = player.ChooseTile()) {
          player.Click(*tile);
          ++taps;
        }
        std::this_thread::sleep_for(BetweenTaps);
      },
      Pacing);
  // The level's scene shows once it has loaded, which its taps, pressed on no opening, may come after.
  measured.openings.emplace_back("PlayButton", player.TakeOpening(composed));
  if (taps == 0) measured.failed.push_back("PlayButton=untapped");
  if (const std::optional<std::string> popup = player.TopPopup()) {
    measured.failed.push_back("PlayButton=overlaid:" + *popup);
  }
  return measured;
}

// The window's sizes at which the season's road is dragged: the game's window on a 1280 x 1024 display, one wider and
// one lower, both with bars beside the screen, and one narrower, with bars above and below it.
constexpr std::array<glm::ivec2, 4> RoadSizes{{{518, 922}, {760, 921}, {518, 700}, {400, 921}}};

// The season's road at one of those sizes: the frames that it showed as it was dragged, and those that it composed.
struct RoadAtSize {
  double shownFrames = 0;
  Composed composed;
};

// The season's road of a player with every event on, opened from its icon and dragged at each size in turn, a drag each
// 0.8 s for ten seconds; none if it did not open, and then what did not. At the first size, the game's window on the
// display, its CPU is measured as the shop's is, in turns beside the bare window at its rate, and its frames are
// watched over all of them.
struct OnRoad {
  std::array<RoadAtSize, RoadSizes.size()> sizes;
  Load cpu;
  std::array<Load, ShopTurns> cpuTurns;
  std::vector<std::string> failed;
  // The town's own scenes, once its play button showed.
  std::vector<std::string> townRoots;
  // The other lists, below, in their order.
  std::vector<struct OnList> lists;
};

// Wins the level that the town's play button opens, the lesson of its new tile tapped, and claims what it pays: the
// win joins the league.
void JoinLeague(Player& player);

// A list on a feature's screen that scrolls, dragged after the road at the first of its sizes, the game's window on the
// display: the steps that reach it, from the town or from the list before it, the node that its screen alone shows
// and what the names cannot tell, and the rows of the screenshot between which it is dragged.
struct OtherList {
  std::string name;
  std::string what;
  std::vector<std::string> steps;
  std::string shows;
  float from = LeaderboardDragFrom;
  float to = LeaderboardDragTo;
  bool isFromTown = true;
  std::function<bool(Runtime&)> holds = {};
  // Played from the town before the steps.
  std::function<void(Player&)> before = {};
};

// The leaderboard's other boards (its top players of the world are the game's row's), the collection's shelf and the
// league's table. The trade corner's grid of cards shows only once a player has duplicates worth a box's stars, and
// the ladybug league's table once five ladybugs have been caught in won levels.
const std::vector<OtherList> OtherLists{
    {"weekly_winners", "the leaderboard's weekly winners", {"LeaderboardIcon/Button"}, "Tabs/WeeklyWinners/Timer"},
    {"country_top_players",
     "the leaderboard's top players of the country",
     {"TopPlayers", "LocationTabs/Local"},
     "LocationTabs",
     LeaderboardDragFrom,
     LeaderboardDragTo,
     false,
     ShowsCountryBoard},
    {"shelf", "the collection's shelf", {"CardCollectionIcon/Button"}, "Bookshelf/Books", 1500, 600},
    {"league_table",
     "the league's table",
     {"LeagueIcon/Button"},
     "LeaguePopup/Leaderboard/Ranking",
     LeaderboardDragFrom,
     LeaderboardDragTo,
     true,
     {},
     JoinLeague}};

// One of them, measured as the road is at its first size: its composed frames over its CPU's turns, and its CPU with
// the bare window's at its rate in the turn of the middle ratio and in each turn.
struct OnList {
  Composed composed;
  Load cpu;
  std::array<Load, ShopTurns> cpuTurns;
};

// Each of a list's figures, under its name, as `each(name, figure)`.
template <FiguresOf<OnList> L>
void EachFigure(L& list, const std::string& name, const auto& each) {
  EachFigure(list.composed, name + "_composed", each);
  EachFigure(list.cpu, name, each);
  for (size_t turn = 0; turn < ShopTurns; ++turn) {
    EachFigure(list.cpuTurns[turn], fmt::format("{}_turn_{}", name, turn + 1), each);
  }
}

// What the road's probe gives: at each of the road's sizes the frames that it showed and its list's figures, its CPU's
// at the first size alone; each other list's figures; and what failed.
struct RoadFigures {
  std::array<double, RoadSizes.size()> shownFrames{};
  std::array<OnList, RoadSizes.size()> sizes;
  std::vector<OnList> lists = std::vector<OnList>(OtherLists.size());
  std::vector<std::string> failed;
};

// The name of the road's figures at one of its sizes.
std::string RoadAt(const glm::ivec2& size) { return fmt::format("road_{}x{}", size.x, size.y); }

// Each of the road probe's figures by its name, as `each(name, figure)`.
template <FiguresOf<RoadFigures> R>
void EachFigure(R& road, const auto& each) {
  for (size_t size = 0; size < RoadSizes.size(); ++size) {
    each(RoadAt(RoadSizes[size]) + "_shown_frames", road.shownFrames[size]);
    EachFigure(road.sizes[size], RoadAt(RoadSizes[size]), each);
  }
  for (size_t index = 0; index < OtherLists.size(); ++index) {
    EachFigure(road.lists[index], OtherLists[index].name, each);
  }
}

// What the road opens over itself: its pass, offered as it opens, and its info.
const std::array<std::string, 2> RoadPopups{"JourneyGoldPassPopup", "JourneyInfoPopup"};

OnRoad PlayOnRoad(Player& player, ComposedWatch& composed) {
  OnRoad measured;
  const std::optional<std::vector<std::string>> townRoots = TownRoots(player, Clock::now());
  if (!townRoots) return {.failed = {std::string(TownUnshown)}};
  measured.townRoots = *townRoots;
  player.CloseOpened(Settling);
  if (!player.TryPressAny(RoadIcons, VisitPatience)) return {.failed = {"JourneyIcon=unpressed"}};
  // What the road offers by itself as it opens, such as its pass, is closed; the road stays. Its popups open over it
  // in its scene, not on the popups' canvas. Its lesson, a hand at its info that dims the road, ends once the info
  // has been seen.
  const auto closePopups = [&player] {
    std::this_thread::sleep_for(Settling);
    for (size_t closed = 0; closed < RoadPopups.size(); ++closed) {
      std::vector<std::string> closes;
      if (const std::optional<std::string> popup = player.TopPopup()) closes.push_back(*popup + "/Close");
      for (const std::string& popup : RoadPopups) closes.push_back(popup + "/Close");
      if (!player.TryPressAny(closes, {})) break;
      std::this_thread::sleep_for(BetweenClosings);
    }
  };
  closePopups();
  if (!player.TryPress("Journey/Header/Info", VisitPatience)) return {.failed = {"Journey/Header/Info=unpressed"}};
  closePopups();
  for (size_t size = 0; size < RoadSizes.size(); ++size) {
    player.Resize(RoadSizes[size]);
    std::this_thread::sleep_for(Settling);
    if (!player.Shows("Journey/Footer/Bar") || player.TopPopup() ||
        std::ranges::any_of(RoadPopups, [&player](const std::string& popup) { return player.Shows(popup); })) {
      measured.failed.push_back("JourneyIcon=unopened:Journey/Footer/Bar");
      break;
    }
    RoadAtSize& at = measured.sizes[size];
    Load load;
    at.composed = WatchComposed(player, composed, [&] {
                    load = size == 0 ? measured.cpu = ListInTurns(player, RoadDragFrom, RoadDragTo, measured.cpuTurns)
                                     : player.Measure(ListDrags(player, RoadDragFrom, RoadDragTo), Clock::now());
                  }).composed;
    at.shownFrames = load.framesPerSecond * static_cast<double>(Measured.count());
  }
  return measured;
}

// The other lists, after the road, at its first size; a list whose screen did not open is named among `failed`.
std::vector<OnList> PlayOtherLists(Player& player, ComposedWatch& composed, const std::vector<std::string>& townRoots,
                                   std::vector<std::string>& failed) {
  std::vector<OnList> measured(OtherLists.size());
  player.Resize(RoadSizes[0]);
  for (size_t index = 0; index < OtherLists.size(); ++index) {
    const OtherList& list = OtherLists[index];
    const std::string name = fmt::format("{}", fmt::join(list.steps, ">"));
    if (list.isFromTown) {
      player.CloseOpened(Settling);
      if (const std::vector<std::string> left = player.WaitForTown(townRoots, ClosingPatience); !left.empty()) {
        failed.push_back(fmt::format("{}=unclosed:{}", name, fmt::join(left, "+")));
        continue;
      }
      if (list.before) list.before(player);
    }
    const auto unpressed = std::ranges::find_if(list.steps, [&player](const std::string& step) {
      std::this_thread::sleep_for(BetweenClosings);
      return !player.TryPress(step, VisitPatience);
    });
    if (unpressed != list.steps.end()) {
      failed.push_back(fmt::format("{}={}", name, *unpressed));
      continue;
    }
    std::this_thread::sleep_for(Settling);
    const Visit screen{.opening = list.steps, .shows = list.shows, .holds = list.holds};
    const auto isShown = [&] { return player.ShowsScreen(screen); };
    if (!isShown()) {
      failed.push_back(fmt::format("{}=unopened:{}", name, list.shows));
      continue;
    }
    OnList& on = measured[index];
    on.composed = WatchComposed(player, composed, [&] {
                    on.cpu = ListInTurns(player, list.from, list.to, on.cpuTurns);
                  }).composed;
    if (!isShown()) failed.push_back(fmt::format("{}=left:{}", name, list.shows));
  }
  return measured;
}

// What the memory probe reads: in the town, and after the screen of every feature has opened and closed once.
struct Resident {
  double townMb = 0;
  double afterVisitsMb = 0;
  int visited = 0;
  // The town's CPU, standing still but for what moves or ticks on it by itself, and the bare window's beside it; and
  // then the frames a second in which its texts changed, its countdowns'.
  Load town;
  double countdownFrames = 0;
  TownMotion motion;
  // The shop scrolled over that town, and the bare window's beside it, in turns, and the turn of the middle ratio; and
  // the frames a second that it shows before it is dragged.
  Load shop;
  std::array<Load, ShopTurns> shopTurns;
  AtRestFrames shopAtRest;
  // The town's pace alone is counted again in the smallest window the game allows: its frames, its countdowns' and the
  // shop at rest over it.
  Load smallestTown;
  double smallestCountdownFrames = 0;
  AtRestFrames smallestShopAtRest;
  // The worst frame of each visit's opening, by the nodes that open it, and of the town's coming back after a scene.
  Openings openings;
  // Each visit whose screen did not open or did not close again, by the nodes that open it and what went wrong, as
  // "nodes=what"; and "town=covered:...", "ticking-town=covered:..." or "town-after-visits=covered:..." if something
  // stood over the town as its memory was read, as its CPU was measured, or as its memory was read after the visits;
  // or "town=unshown:PlayButton" alone if the town did not show, when nothing was read.
  std::vector<std::string> failed;
};

// Each of the memory probe's figures by its name, as `each(name, figure)`: the one list that both its printing and its
// reading go by.
template <FiguresOf<Resident> R>
void EachFigure(R& resident, const auto& each) {
  each("town_mb", resident.townMb);
  each("after_visits_mb", resident.afterVisitsMb);
  each("visited", resident.visited);
  for (const auto& [name, load] : {std::pair("town", &resident.town), {"shop", &resident.shop}}) {
    each(fmt::format("{}_cores", name), load->cores);
    each(fmt::format("{}_fps", name), load->framesPerSecond);
    each(fmt::format("{}_steps_per_second", name), load->stepsPerSecond);
    each(fmt::format("{}_bare_cores", name), load->bareCores);
    each(fmt::format("{}_bare_fps", name), load->bareFramesPerSecond);
  }
  each("countdown_fps", resident.countdownFrames);
  each("shop_at_rest_fps", resident.shopAtRest.framesPerSecond);
  each("shop_at_rest_ticking_fps", resident.shopAtRest.tickingPerSecond);
  each("smallest_town_fps", resident.smallestTown.framesPerSecond);
  each("smallest_town_steps_per_second", resident.smallestTown.stepsPerSecond);
  each("smallest_countdown_fps", resident.smallestCountdownFrames);
  each("smallest_shop_at_rest_fps", resident.smallestShopAtRest.framesPerSecond);
  each("smallest_shop_at_rest_ticking_fps", resident.smallestShopAtRest.tickingPerSecond);
  each("sparkle_poses", resident.motion.sparklePoses);
  each("shake_frames", resident.motion.shakeFrames);
  for (size_t turn = 0; turn < ShopTurns; ++turn) {
    each(fmt::format("shop_turn_{}_cores", turn + 1), resident.shopTurns[turn].cores);
    each(fmt::format("shop_turn_{}_fps", turn + 1), resident.shopTurns[turn].framesPerSecond);
    each(fmt::format("shop_turn_{}_bare_cores", turn + 1), resident.shopTurns[turn].bareCores);
    each(fmt::format("shop_turn_{}_bare_fps", turn + 1), resident.shopTurns[turn].bareFramesPerSecond);
  }
}

// A probe's line: its figures by name, then the openings that it watched, where it watches any, and what failed.
template <class P>
std::string PrintProbeLine(const P& probe) {
  std::string line = PrintFigures([&](const auto& each) { EachFigure(probe, each); });
  if constexpr (requires { probe.openings; }) line += " " + PrintOpenings(probe.openings);
  return fmt::format("{} {}", line, fmt::join(probe.failed, " "));
}

// What a probe printed, each figure by its name, those that did not read as they should named among `errors` as the
// `probe`'s.
template <class P>
P ReadProbeLine(const std::string& line, std::string_view probe, std::vector<std::string>& errors) {
  std::istringstream stream(line);
  P figures;
  ReadFigures(stream, probe, [&](const auto& each) { EachFigure(figures, each); }, errors);
  if constexpr (requires { figures.openings; }) figures.openings = ReadOpenings(stream);
  for (std::string failed; stream >> failed;) figures.failed.push_back(failed);
  return figures;
}

// The smallest window the game allows, a sixth of the screen.
constexpr glm::ivec2 SmallestWindow{180, 320};

// Below the shop's dimming the town goes on ticking: the shop opened from the town, its frames at rest counted, and
// `between` run before it closes again, if given. The stretch counts only with the shop open, nothing over the town as
// it begins, and nothing come over it meanwhile; what went wrong goes to `failed` under the visit's name.
AtRestFrames ShopOverTown(Player& player, TextChanges& texts, const std::vector<std::string>& townRoots,
                          const std::string& visit, std::vector<std::string>& failed,
                          const std::function<void()>& between) {
  const auto over = [](const std::vector<std::string>& names) { return fmt::format("{}", fmt::join(names, "+")); };
  AtRestFrames atRest;
  bool isPressed = player.TryPress("Coins/Parent", VisitPatience);
  if (!isPressed) {
    player.CloseOpened(Settling);
    isPressed = player.TryPress("Coins/Parent", VisitPatience);
  }
  if (!isPressed) {
    failed.push_back(visit + "=unpressed");
    return atRest;
  }
  std::this_thread::sleep_for(Settling);
  // The shop is the town's own screen, neither a popup nor a scene: nothing stands over the town with it.
  if (const std::vector<std::string> before = player.OverTown(townRoots); !player.Shows("CloseShop")) {
    failed.push_back(visit + "=unopened:CloseShop");
  } else if (!before.empty()) {
    failed.push_back(visit + "=overlaid:" + over(before));
  } else {
    atRest = MeasureAtRest(player, texts);
    if (between) between();
    if (const std::vector<std::string> now = player.OverTown(townRoots); !now.empty()) {
      failed.push_back(visit + "=overlaid:" + over(now));
    } else if (!player.Shows("CloseShop")) {
      failed.push_back(visit + "=left:CloseShop");
    }
  }
  player.CloseOpened(Settling);
  if (const std::vector<std::string> left = player.WaitForTown(townRoots, ClosingPatience); !left.empty()) {
    failed.push_back(fmt::format("{}=unclosed:{}", visit, over(left)));
  } else if (!player.WaitForGone("CloseShop", ClosingPatience)) {
    failed.push_back(visit + "=unclosed:CloseShop");
  }
  return atRest;
}

// What a memory probe plays in the town: it reads the town's memory alone; or only the town's pace, the frames that
// the ticking town and the shop at rest show, with no display of its own to read memory or CPU by; or everything.
enum class TownPlay { Memory, Pace, Everything };

// With everything, after the town's memory it measures the town's CPU, opens the screens and reads its memory again
// once they have closed. A visit counts once its own screen has opened, which was not on show before it, nor before
// the steps that lead to it inside another screen, and has gone again, leaving the town with nothing over it: the
// memory after the visits is that of the town alone. Each read and each stretch fails, by its name, with anything over
// the town.
Resident PlayForMemory(Player& player, TextChanges& texts, ComposedWatch& composed, Clock::time_point firstPicture,
                       TownPlay play) {
  Resident measured;
  const auto over = [](const std::vector<std::string>& names) { return fmt::format("{}", fmt::join(names, "+")); };
  const std::optional<std::vector<std::string>> foundRoots = TownRoots(player, firstPicture);
  if (!foundRoots) return {.failed = {std::string(TownUnshown)}};
  const std::vector<std::string>& townRoots = *foundRoots;
  const bool isPace = play == TownPlay::Pace;
  // An offscreen window opens at its smallest size; the pace is counted at the size that a window takes under the
  // display that the window rows run on, 1280 x 1024, as the road's first.
  if (isPace) player.Resize(RoadSizes[0]);
  const auto town = firstPicture + TownMemoryAt;
  while (Clock::now() < town) player.CloseOpened(std::min<Clock::duration>(town - Clock::now(), Settling));
  // A popup that came by itself as the time ran out is closed, and what it held let go, before the town is read.
  if (!player.OverTown(townRoots).empty()) player.CloseOpened(Settling);
  if (isPace) {
    // Its pace alone: what closed last has only to have ended its clip.
    std::this_thread::sleep_for(Settling);
  } else {
    std::this_thread::sleep_for(AfterVisits);
    if (const std::vector<std::string> left = player.OverTown(townRoots); !left.empty()) {
      measured.failed.push_back("town=covered:" + over(left));
    }
    measured.townMb = StatusMegabytes("VmRSS");
  }
  if (play == TownPlay::Memory) return measured;
  measured.motion = player.ReadTownMotion();
  if (isPace) {
    // The frames alone, and the countdowns' among them over the same stretch.
    measured.countdownFrames =
        TickingWhile(player, texts, [&] { measured.town = player.Measure({}, Clock::now(), Measured); });
  } else {
    measured.town = MeasureBeside(player);
    // Apart from its CPU, which reading every text each frame would add to.
    measured.countdownFrames = TickingWhile(player, texts, [] { std::this_thread::sleep_for(Measured); });
  }
  // Nothing opens or closes while the town ticks: what stands over it after the stretch came during it.
  if (const std::vector<std::string> left = player.OverTown(townRoots); !left.empty()) {
    measured.failed.push_back("ticking-town=covered:" + over(left));
  }
  measured.shopAtRest = ShopOverTown(
      player, texts, townRoots, "Coins/Parent", measured.failed,
      isPace ? std::function<void()>() : [&] { measured.shop = ShopInTurns(player, measured.shopTurns); });
  if (isPace) {
    // Again in the smallest window, where pictures are drawn at the most texels a pixel: what an opaque quad hides
    // below it must be found there too.
    player.Resize(SmallestWindow);
    std::this_thread::sleep_for(Settling);
    measured.smallestCountdownFrames =
        TickingWhile(player, texts, [&] { measured.smallestTown = player.Measure({}, Clock::now(), Measured); });
    if (const std::vector<std::string> left = player.OverTown(townRoots); !left.empty()) {
      measured.failed.push_back(
          fmt::format("ticking-town@{}x{}=covered:{}", SmallestWindow.x, SmallestWindow.y, over(left)));
    }
    measured.smallestShopAtRest =
        ShopOverTown(player, texts, townRoots, fmt::format("Coins/Parent@{}x{}", SmallestWindow.x, SmallestWindow.y),
                     measured.failed, {});
    return measured;
  }
  for (const Visit& visit : Visits) {
    std::string name = fmt::format("{}", fmt::join(visit.opening, "|"));
    for (const std::string& step : visit.then) name += ">" + step;
    if (!visit.named.empty()) name += "+" + visit.named;
    if (visit.leads) visit.leads(player);
    bool wasShown = player.ShowsScreen(visit);
    player.TakeOpening(composed);
    bool isPressed = player.TryPressAny(visit.opening, VisitPatience);
    if (!isPressed) {
      // A popup that came by itself after the last screen had closed may lie over the button.
      player.CloseOpened(Settling);
      wasShown = player.ShowsScreen(visit);
      player.TakeOpening(composed);
      isPressed = player.TryPressAny(visit.opening, VisitPatience);
    }
    if (!isPressed) {
      measured.failed.push_back(name + "=unpressed");
      continue;
    }
    composed.Pressed();
    // Each step is pressed once the screen before it has opened, which must not show the visit's own yet: a name
    // that matches a node of that screen, or of the town, proves nothing.
    const auto isUnpressed = [&player, &visit, &wasShown, &composed](const std::string& step) {
      std::this_thread::sleep_for(BetweenClosings);
      wasShown = wasShown || player.ShowsScreen(visit);
      if (!player.TryPress(step, VisitPatience)) return true;
      composed.Pressed();
      return false;
    };
    const auto unpressedStep = std::ranges::find_if(visit.then, isUnpressed);
    if (unpressedStep == visit.then.end() && visit.plays) visit.plays(player);
    std::this_thread::sleep_for(Showing);
    for (const auto end = Clock::now() + visit.coming; !player.ShowsScreen(visit) && Clock::now() < end;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    const bool isOpened = unpressedStep == visit.then.end() && !wasShown && player.ShowsScreen(visit);
    // Its opening, and what came to show by itself while it was played; and once it has closed, the town's coming
    // back, where a scene hid it.
    measured.openings.emplace_back(name, player.TakeOpening(composed));
    // A way back that closes a popup brings no scene or popup to show, which would start its frames' watch: each press
    // on it starts the watch itself, as the opening's presses do.
    const auto isUnpressedClosing = [&player, &visit, &composed](const std::string& step) {
      std::this_thread::sleep_for(BetweenClosings);
      if (!player.TryPressAny(Alternatives(step), VisitPatience + visit.coming)) return true;
      composed.Pressed();
      return false;
    };
    const auto unpressedClosing =
        isOpened ? std::ranges::find_if(visit.closing, isUnpressedClosing) : visit.closing.end();
    if (unpressedStep != visit.then.end()) {
      measured.failed.push_back(fmt::format("{}={}", name, *unpressedStep));
    } else if (wasShown) {
      measured.failed.push_back(fmt::format("{}=early:{}", name, visit.shows));
    } else if (!isOpened) {
      measured.failed.push_back(fmt::format("{}=unopened:{}", name, visit.shows));
    } else if (unpressedClosing != visit.closing.end()) {
      measured.failed.push_back(fmt::format("{}={}", name, *unpressedClosing));
    } else if (visit.leaves) {
      visit.leaves(player);
    }
    composed.Pressed();
    player.CloseOpened(Settling);
    if (const std::vector<std::string> left = player.WaitForTown(townRoots, ClosingPatience); !left.empty()) {
      if (isOpened) measured.failed.push_back(fmt::format("{}=unclosed:{}", name, over(left)));
      // What the visit left standing, as a level does whose closing steps were skipped or stopped short, is given up
      // as a player would, so that the next visit begins at the town as well. Where that fails, none can, and the
      // visits end here.
      GiveUp(player);
      player.CloseOpened(Settling);
      if (const std::vector<std::string> stranded = player.WaitForTown(townRoots, ClosingPatience); !stranded.empty()) {
        measured.failed.push_back(fmt::format("{}=stranded:{}", name, over(stranded)));
        measured.openings.emplace_back(name + ">back", player.TakeOpening(composed));
        break;
      }
    } else if (isOpened && !player.WaitForGone(visit.shows, ClosingPatience)) {
      // A screen of the town's own, such as the shop, is neither a popup nor a scene over it.
      measured.failed.push_back(fmt::format("{}=unclosed:{}", name, visit.shows));
    } else if (isOpened && unpressedClosing == visit.closing.end()) {
      ++measured.visited;
    }
    measured.openings.emplace_back(name + ">back", player.TakeOpening(composed));
  }
  // The last screen's pictures are let go once it has gone, and the allocator's free pages given back after them.
  std::this_thread::sleep_for(AfterVisits);
  if (const std::vector<std::string> left = player.OverTown(townRoots); !left.empty()) {
    measured.failed.push_back("town-after-visits=covered:" + over(left));
  }
  measured.afterVisitsMb = StatusMegabytes("VmRSS");
  return measured;
}

// Runs the game's window loop while `play` plays it from another thread, until that ends, and gives what it gave.
template <class T>
T PlayAlongside(Runtime& runtime, Window& window, const std::function<T()>& play) {
  T played{};
  std::exception_ptr failure;
  std::thread events([&] {
    try {
      played = play();
    } catch (...) {
      failure = std::current_exception();
    }
    PushWindowEvent(SDL_QUIT);
  });
  RunInWindow(runtime, window);
  events.join();
  if (failure) std::rethrow_exception(failure);
  return played;
}

// The game as tools/game starts it, in its window loop, on a data folder that the benchmark has prepared, played from
// once it has shown its first picture; offscreen for the town's pace alone. Its clock is the machine's unless it is
// given the moment to start at.
int ProbeGame(Clock::time_point start, const std::filesystem::path& data, std::string_view kind,
              std::optional<DateTime> now, Window::Showing showing) {
  Lumora::App::LaunchOptions options{.dataFolder = data};
  options.runtime.now = now;
  // As tools/game does.
  LoadHttpLibraryAhead();
  Lumora::App::ReadContentAhead(options);
  // The town's pace alone is counted in frames, which need no display.
  const Window::Mode mode = kind == "pace" ? Window::Mode::Offscreen : Window::Mode::Visible;
  Window window("Pebblemoor", mode, Window::Opening::OnItsOwnThread, showing);
  window.TimeThreadAtPresent();
  Lumora::App::Application application(options);
  Runtime& runtime = application.GetRuntime();
  std::promise<Clock::time_point> shownPicture;
  std::shared_future<Clock::time_point> pictureShown = shownPicture.get_future().share();
  const auto watch = runtime.ProcessScope().Make<FirstPictureWatch>(
      window, [&shownPicture](Clock::time_point shown) { shownPicture.set_value(shown); });
  watch->Start();
  // Played from another thread once the first picture has shown, while the window loop runs here.
  const auto playing = [&runtime, &window, &pictureShown]<class T>(std::function<T(Player&, Clock::time_point)> play) {
    return PlayAlongside<T>(runtime, window, [&] {
      const Clock::time_point shown = pictureShown.get();
      Player player(runtime, window);
      return play(player, shown);
    });
  };
  const auto composed = runtime.ProcessScope().Make<ComposedWatch>(window);
  composed->Start();
  const auto texts = runtime.ProcessScope().Make<TextChanges>(window);
  texts->Start();
  if (kind == "memory" || kind == "town" || kind == "pace") {
    const TownPlay play = kind == "memory" ? TownPlay::Everything : kind == "pace" ? TownPlay::Pace : TownPlay::Memory;
    const Resident resident = playing(std::function([&texts, &composed, play](Player& player, Clock::time_point shown) {
      return PlayForMemory(player, *texts, *composed, shown, play);
    }));
    fmt::print("{}\n", PrintProbeLine(resident));
    return 0;
  }
  if (kind == "road") {
    OnRoad road = playing(std::function([&composed](Player& player, Clock::time_point) {
      OnRoad measured = PlayOnRoad(player, *composed);
      // The other lists only once the town has shown, which their way back is held to.
      if (!measured.townRoots.empty()) {
        measured.lists = PlayOtherLists(player, *composed, measured.townRoots, measured.failed);
      }
      return measured;
    }));
    RoadFigures figures{.failed = road.failed};
    for (size_t size = 0; size < RoadSizes.size(); ++size) {
      figures.shownFrames[size] = road.sizes[size].shownFrames;
      figures.sizes[size].composed = road.sizes[size].composed;
    }
    figures.sizes[0].cpu = road.cpu;
    figures.sizes[0].cpuTurns = road.cpuTurns;
    std::ranges::copy(road.lists, figures.lists.begin());
    fmt::print("{}\n", PrintProbeLine(figures));
    return 0;
  }
  const auto pauses = runtime.ProcessScope().Make<PauseWatch>();
  pauses->Start();
  const InWindow measured =
      playing(std::function([&texts, &composed, &pauses](Player& player, Clock::time_point shown) {
        return PlayInWindow(player, *texts, *composed, *pauses, shown);
      }));
  const auto since = [start](Clock::time_point at) {
    return std::chrono::duration<double, std::milli>(at - start).count();
  };
  const Probe probe{measured, since(window.FirstShown().value()), since(pictureShown.get()), StatusMegabytes("VmHWM")};
  fmt::print("{}\n", PrintProbeLine(probe));
  return 0;
}

bool IsDisplayed() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// A program of the benchmark's, beside this one, by its name.
std::filesystem::path Program(std::string_view name) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

// A program run to its end: the last line that it printed, and when it was started, just before.
struct Ran {
  std::string line;
  Clock::time_point started;
};

// Runs the program with these arguments, without a shell, its errors unread, in this process's environment with these
// settings (NAME=value) added.
Ran RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               std::vector<std::string> settings = {}) {
  std::vector<char*> environment;
  for (std::string& setting : settings) environment.push_back(setting.data());
  for (char** setting = environ; *setting != nullptr; ++setting) environment.push_back(*setting);
  environment.push_back(nullptr);
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::array<int, 2> pipe{};
  if (::pipe2(pipe.data(), O_CLOEXEC) != 0) throw std::runtime_error("The probe's pipe cannot be made.");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  Ran ran;
  pid_t child = 0;
  ran.started = Clock::now();
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipe[1]);
  if (spawned != 0) {
    close(pipe[0]);
    throw std::runtime_error(fmt::format("{} cannot be started.", program.string()));
  }
  // A line longer than the buffer comes in pieces.
  std::string line;
  std::array<char, 256> buffer{};
  for (ssize_t got = 0; (got = read(pipe[0], buffer.data(), buffer.size())) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    for (const char c : std::string_view(buffer.data(), static_cast<size_t>(got))) {
      line += c;
      if (c == '\n') ran.line = std::exchange(line, {});
    }
  }
  close(pipe[0]);
  if (!line.empty()) ran.line = line;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) continue;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(fmt::format("The probe \"{} {}\" failed.", program.string(), fmt::join(arguments, " ")));
  }
  return ran;
}

// The last line that the probe printed. The bare window is a program of its own beside this one, so that its memory is
// that of a window and not of this program; the game's probe is this program again.
std::string RunProbe(const std::string& arguments) {
  std::vector<std::string> words;
  std::istringstream split(arguments);
  for (std::string word; split >> word;) words.push_back(word);
  if (!words.empty() && words.front() == "bare") {
    words.erase(words.begin());
    return RunProgram(Program("pebblemoor-bare-window"), words).line;
  }
  words.insert(words.begin(), "--window-probe");
  return RunProgram(std::filesystem::read_symlink("/proc/self/exe"), words).line;
}

// The bare window's line, by position as that program prints it: when its first frame showed, its resident memory and
// its peak.
Probe ReadBareWindow(const std::string& line) {
  Probe bare;
  std::istringstream stream(line);
  for (double* figure : {&bare.firstFrameMs, &bare.residentMb, &bare.peakMb}) *figure = ReadFigure(stream);
  return bare;
}

// Every window row is skipped without a display. Drawn off the screen, the windows' memory and CPU are not a window's:
// the level-60 town held half as much again above the bare window there, which took next to no CPU.
bool HasDisplay(benchmark::State& state) {
  if (IsDisplayed()) return true;
  state.SkipWithError("There is no display; run it under Xvfb.");
  return false;
}

// The popups and the road that the events' first rounds and a new season open once, by themselves.
constexpr std::string_view OpenedOnce =
    "close LuckySpinPopup VideoMeterPopup CarRacePopup KnightsChallengeIntroPopup LeaguePopup LadyBugLeaguePopup "
    "LadyBugIntroPopup Journey JourneyGoldPassPopup DuelPopup Endless1 Endless2";

// A returning player's data folder. From level 60 every event reaches the player, and what the events' first rounds
// open once is seen and closed here. The folder is made on the machine's clock, as the window's game runs, unless it is
// made at a given hour, which the window's game is then started a little after.
void PrepareReturningPlayer(const std::filesystem::path& data, const std::string& language = "English", int level = 5,
                            std::optional<DateTime> at = std::nullopt) {
  Lumora::App::LaunchOptions options{.dataFolder = data, .isAudible = false};
  options.runtime.now = at.value_or(
      DateTime(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())));
  Driver driver(std::move(options));
  std::vector<std::string> lines{
      "language " + language, "set tutorials done", fmt::format("set level {}", level), "set town 7", "restart",
      "expect started yes"};
  if (level >= 60) {
    // Coins enough for what the memory row's visits spend: a card pack, the knights' and the duel's fees and the
    // duel's exit. And the duplicates that a player has after about five jumbo packs, 18 stars' worth outside the
    // first book, which the trade corner's smallest box takes: the first sync hands them to the server.
    lines.insert(lines.end() - 2, "set coins 2000");
    // And none of the boosters, which the level's own visits ask for.
    for (const char* booster : {"undo", "shuffle", "tile-return", "magic-wand", "extra-slot"}) {
      lines.insert(lines.end() - 2, fmt::format("set {} 0", booster));
    }
    lines.emplace_back("set cards 10 10 11 11 14 14 15 15 19 19 22 22 25 25 28 28 30 30 33 33");
    for (int round = 0; round < 3; ++round) lines.insert(lines.end(), {std::string(OpenedOnce), "wait 14"});
    // And six ladybugs caught in the rounds that run, once the town has listed them: more than the ladybug league's
    // five to join its table, and the bar's first two steps of five and one bug, so that the third, whose reward is a
    // chest, is the one under way.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lines.size()) - 4,
                 {"set ladybugs 6", "restart", "expect started yes"});
  }
  for (const std::string& line : lines) driver.Run(line);
}

// The last Tuesday at 15:00 (UTC) up to now, when every event and offer of the server's calendar is on, three hours or
// more from any round's edge, whichever week it is. Of the calendar's rounds, the special offers run only on Tuesdays,
// the avatar's and the ad-free offers most of the week, and the daily events turn at 00:00, 02:00, 04:00 and 08:00. The
// rounds of 48 and 72 hours, which a week does not divide, fall on another hour of Tuesday from one week to the next:
// the ladybug's bar begins at noon one Tuesday of two, the league ends at 02:00 or begins at 06:00 and the ladybug
// league turns at 18:00, one of three. The memory row's town is measured then, so that it shows every event whatever
// the hour at which the row runs.
DateTime EveryEventOn() {
  using std::chrono::hours;
  constexpr hours Week(168);
  // The clock's weeks begin on a Thursday.
  constexpr hours OnTuesday(5 * 24 + 15);
  const hours now = std::chrono::duration_cast<hours>(std::chrono::system_clock::now().time_since_epoch());
  const hours weekStart = now - now % Week;
  return DateTime(weekStart + OnTuesday <= now ? weekStart + OnTuesday : weekStart - Week + OnTuesday);
}

// How long after its folder was made the window's game starts, on the game's clock: after what the driver played there.
constexpr std::chrono::minutes StartedAfterPreparing(10);

// What went wrong, as a probe gives it, "what=kind:names", in words; `town` names the town of its reads.
std::string Reason(const std::string& failed, std::string_view town) {
  const size_t split = failed.rfind('=');
  const std::string visit = failed.substr(0, split);
  const std::string what = failed.substr(split + 1);
  const size_t colon = what.find(':');
  const std::string kind = what.substr(0, colon);
  const std::string names = colon == std::string::npos ? "" : what.substr(colon + 1);
  const std::string read = visit == "town"                ? fmt::format("{}'s memory", town)
                           : visit == "ticking-town"      ? fmt::format("{} as it ticked", town)
                           : visit == "town-after-visits" ? fmt::format("{}'s memory after the screens", town)
                                                          : visit;
  return kind == "unpressed"  ? fmt::format("{} (could not be pressed)", visit)
         : kind == "unopened" ? fmt::format("{} (pressed, but {} did not open)", visit, names)
         : kind == "early"    ? fmt::format("{} ({} showed before its screen was opened)", visit, names)
         : kind == "unclosed" ? fmt::format("{} (opened, but {} still stood over the town)", visit, names)
         : kind == "stranded" ? fmt::format("{} ({} could not be left: no later screen visited)", visit, names)
         : kind == "overlaid" ? fmt::format("{} (its screen was measured with {} over it)", visit, names)
         : kind == "left"     ? fmt::format("{} ({} closed while it was measured)", visit, names)
         : kind == "untapped" ? fmt::format("{} (its level took no tap while it was measured)", visit)
         : kind == "covered"  ? fmt::format("{} (taken with {} over it)", read, names)
         : kind == "unshown"  ? fmt::format("{} (not taken: {} did not show within {} s of the first picture)", read,
                                            names, TownPatience.count())
                              : fmt::format("{} (then {} could not be pressed)", visit, what);
}

// What a frame of a scrolling list may take of the game's thread at the 99th percentile, and what reading back for it
// may take of a frame as its screen opens, a frame of our own.
constexpr std::chrono::duration<double, std::milli> ScrollingListBudget(2);
constexpr std::chrono::duration<double, std::milli> ReadBackBudget(8);
// What a frame may take of the game's thread as the shop opens and its list is dragged, at worst: its step, with the
// pictures that it hands the driver, and what its showing composes, reads back and uploads, the first composed frame's
// among them. A frame of our own; and the worst frame of a list's first drag.
constexpr std::chrono::duration<double, std::milli> ShopFrameBudget(8);
// The town standing still, nothing moving on it, and the game minimised: in cores.
constexpr double StillTownBudget = 0.01;
constexpr double MinimisedBudget = 0.005;
// The CPU of the shop, or the season's road, as its list scrolls, in times the bare window's at its rate, in the turn
// of the middle ratio.
constexpr double ScrollingShopBudget = 3;

// The shop open and settled, not dragged, in frames a second, at the pace of what moves there: its list and the frame
// around it stand still, and where the town's sale icon sparkles and race icon shakes below its dimming, the list
// covers them. What shows through it is the town's countdowns, which change together, in one frame a second of their
// own, where the town has any (the frames in which a text changed, as the ticking town's are counted). The stretch
// may begin and end where they change and hold one more, and that is all: one more frame at any tick, or one where
// nothing ticks, is over it.
double ShopAtRestBudget(const AtRestFrames& frames) {
  return (frames.tickingPerSecond > 0 ? 1 : 0) + 1.0 / std::chrono::duration<double>(AtRest).count();
}

// Holds the frames of the shop at rest to that budget, giving them as counters under the name.
void HoldShopAtRest(benchmark::State& state, const std::string& name, std::string_view shop, const AtRestFrames& frames,
                    std::vector<std::string>& reasons) {
  const double budget = ShopAtRestBudget(frames);
  state.counters[name + "_fps"] = frames.framesPerSecond;
  state.counters[name + "_ticking_fps"] = frames.tickingPerSecond;
  state.counters[name + "_budget"] = budget;
  if (IsOver(frames.framesPerSecond, budget)) {
    reasons.push_back(
        fmt::format("{} ({:.1f} frames a second with no drag, {:.1f} of them a countdown's tick, over "
                    "the {:.1f} of what moves there)",
                    shop, frames.framesPerSecond, frames.tickingPerSecond, budget));
  }
}

// Fails the row. A row that fails reports none of its counters, so they are printed before it, as its figures.
void Fail(benchmark::State& state, std::string_view row, const std::string& reason) {
  fmt::print("{} read:", row);
  for (const auto& [name, counter] : state.counters) fmt::print(" {}={:.6g}", name, counter.value);
  fmt::print("\n");
  std::fflush(stdout);
  state.SkipWithError(reason.c_str());
}

// Gives the worst frame of the screens' openings as counters, printing each opening's worst frame, the worst first, and
// why each over its budget broke it among the reasons; none watched is a reason too.
void HoldOpenings(benchmark::State& state, std::string_view row, Openings openings, std::vector<std::string>& reasons) {
  std::ranges::sort(openings, std::ranges::greater(), [](const auto& opening) { return opening.second.ms; });
  state.counters["openings"] = static_cast<double>(openings.size());
  const std::vector<std::string> over = OpeningReasons(openings);
  reasons.insert(reasons.end(), over.begin(), over.end());
  if (openings.empty()) return;
  const OpeningFrame& worst = openings.front().second;
  state.counters["opening_worst_ms"] = worst.ms;
  state.counters["opening_worst_own_ms"] = worst.parts[0];
  state.counters["opening_worst_own_cpu_ms"] = worst.ownCpuMs;
  state.counters["opening_worst_own_waited_ms"] = worst.ownWaitedMs;
  state.counters["opening_worst_composed_ms"] = worst.parts[1];
  state.counters["opening_worst_read_back_ms"] = worst.parts[2];
  state.counters["opening_worst_upload_ms"] = worst.parts[3];
  state.counters["opening_worst_glyphs_ms"] = worst.parts[4];
  state.counters["opening_worst_freed_ms"] = worst.parts[5];
  state.counters["opening_worst_given_back_ms"] = worst.parts[6];
  state.counters["opening_worst_cpu_ms"] = worst.cpuMs;
  state.counters["opening_worst_wall_ms"] = worst.wallMs;
  state.counters["opening_longest_hold_ms"] =
      std::ranges::max(openings, {}, [](const auto& opening) { return opening.second.heldMs; }).second.heldMs;
  std::vector<std::string> printed;
  for (const auto& [name, frame] : openings) {
    printed.push_back(frame.heldMs > 0 ? fmt::format("{}={:.2f}({:.0f} frames, held {:.0f})", name, frame.ms,
                                                     frame.frames, frame.heldMs)
                                       : fmt::format("{}={:.2f}({:.0f} frames)", name, frame.ms, frame.frames));
  }
  state.counters["openings_over_budget"] = static_cast<double>(over.size());
  fmt::print("{} openings, the worst frame of each in ms: {}\n", row, fmt::join(printed, " "));
}

// A scrolling list's CPU, by its turn of the middle ratio, as a reason when it is over its budget.
std::optional<std::string> ListOverBudget(const Load& list, std::string_view what) {
  const double ratio = TimesTheBareWindow(list);
  if (!IsOver(ratio, ScrollingShopBudget)) return std::nullopt;
  return fmt::format("{} ({:.2f} times the bare window's CPU a frame, over {})", what, ratio, ScrollingShopBudget);
}

// The game's probe's words, for a window that shows what it can as parts or one that swaps whole frames.
std::string GameProbe(Window::Showing showing, const std::string& words) {
  return showing == Window::Showing::WholeFrames ? fmt::format("{} {}", WholeFrames, words) : words;
}

void PlayWindowedGame(benchmark::State& state, const std::string& row, const std::string& language,
                      Window::Showing showing) {
  if (!HasDisplay(state)) return;
  const TempFolder data;
  PrepareReturningPlayer(data.Path(), language);
  Probe bare;
  Probe game;
  // A figure that the game probe printed and this does not read, or the other way round, as reasons.
  std::vector<std::string> reasons;
  for (auto _ : state) {
    bare = ReadBareWindow(RunProbe("bare"));
    game = ReadProbeLine<Probe>(RunProbe(GameProbe(showing, "game " + data.Path().string())), "game probe", reasons);
  }
  state.counters["bare_first_frame_ms"] = bare.firstFrameMs;
  state.counters["first_frame_ms"] = game.firstFrameMs;
  state.counters["first_frame_ratio"] = game.firstFrameMs / bare.firstFrameMs;
  state.counters["first_picture_ms"] = game.firstPictureMs;
  state.counters["first_picture_ratio"] = game.firstPictureMs / bare.firstFrameMs;
  state.counters["bare_resident_mb"] = bare.residentMb;
  state.counters["resident_mb"] = game.residentMb;
  state.counters["extra_resident_mb"] = game.residentMb - bare.residentMb;
  state.counters["peak_resident_mb"] = game.peakMb;
  state.counters["minimised_cpu_percent"] = 100 * game.minimisedCpu;
  state.counters["minimised_paused"] = game.minimisedPaused;
  for (const auto& [name, load] : {std::pair("town", game.town), {"shop", game.shop}, {"level", game.level}}) {
    state.counters[fmt::format("{}_fps", name)] = load.framesPerSecond;
    state.counters[fmt::format("{}_steps_per_second", name)] = load.stepsPerSecond;
    state.counters[fmt::format("{}_cores", name)] = load.cores;
    state.counters[fmt::format("{}_bare_cores", name)] = load.bareCores;
    state.counters[fmt::format("{}_bare_fps", name)] = load.bareFramesPerSecond;
    // A town that stands still draws no frame, and a bare window at no rate takes next to nothing: there the cores
    // alone say what it costs.
    if (load.framesPerSecond > 0) state.counters[fmt::format("{}_ratio", name)] = TimesTheBareWindow(load);
  }
  // Each turn's ratio, the middle one being the shop's.
  for (size_t turn = 0; turn < ShopTurns; ++turn) {
    state.counters[fmt::format("shop_ratio_{}", turn + 1)] = TimesTheBareWindow(game.shopTurns[turn]);
  }
  // The frames that read back what the shop's later frames compose from, from its opening on.
  const Composed& readBack = game.shopReadBack;
  state.counters["shop_read_back_frames"] = readBack.frames;
  state.counters["shop_read_back_worst_ms"] = readBack.worstMs;
  // A stretch measured with something over its screen, or without its screen, measured that instead.
  for (const std::string& failed : game.failed) reasons.push_back(Reason(failed, "the town"));
  if (auto over = ListOverBudget(game.shop, "the shop over the town")) reasons.push_back(*over);
  // The frames of each list that the renderer composed on the game's thread, which the frames' own times leave out.
  // Composing is the scrolling list's own work, within its budget; a list that composed none was not measured. A window
  // that swaps whole frames composes none: the driver draws the lists' windows from their pictures.
  for (const auto& [name, list, composed] : {std::tuple("shop", "the shop", game.shopComposed),
                                             {"leaderboard", "the leaderboard", game.leaderboardComposed}}) {
    state.counters[fmt::format("{}_composed_frames", name)] = composed.frames;
    state.counters[fmt::format("{}_composed_mean_ms", name)] = composed.meanMs;
    state.counters[fmt::format("{}_composed_p99_ms", name)] = composed.p99Ms;
    state.counters[fmt::format("{}_composed_worst_ms", name)] = composed.worstMs;
    if (showing == Window::Showing::WholeFrames) continue;
    if (composed.frames == 0) {
      reasons.push_back(fmt::format("{}'s composed frames (none composed)", list));
    } else if (IsOver(composed.p99Ms, ScrollingListBudget.count())) {
      reasons.push_back(fmt::format("{}'s composed frames ({:.2f} ms at the 99th percentile, over {} ms)", list,
                                    composed.p99Ms, ScrollingListBudget.count()));
    }
  }
  // Where frames are shown whole the shop reads its list's picture back in rows once it stands: one that read nothing
  // back was not measured. Where they are composed, it reads back only what its frames need.
  if (showing == Window::Showing::WholeFrames && readBack.frames == 0) {
    reasons.push_back("the shop's read-back (none read)");
  } else if (IsOver(readBack.worstMs, ReadBackBudget.count())) {
    reasons.push_back(fmt::format("the shop's read-back ({:.2f} ms in a frame, over {} ms)", readBack.worstMs,
                                  ReadBackBudget.count()));
  }
  // The shop's own step as its list is dragged, a scrolling list's frame; and each frame from its opening on.
  const Composed& steps = game.shopSteps;
  const Composed& frames = game.shopFrames;
  state.counters["shop_step_mean_ms"] = steps.meanMs;
  state.counters["shop_step_p99_ms"] = steps.p99Ms;
  state.counters["shop_step_worst_ms"] = steps.worstMs;
  state.counters["shop_frames"] = frames.frames;
  state.counters["shop_frame_worst_ms"] = frames.worstMs;
  const auto& [worstStep, worstComposed, worstRead, worstUploaded, worstGlyphs, worstFreed, worstGivenBack] =
      game.shopWorstFrame;
  state.counters["shop_frame_worst_step_ms"] = worstStep;
  state.counters["shop_frame_worst_composed_ms"] = worstComposed;
  state.counters["shop_frame_worst_read_back_ms"] = worstRead;
  state.counters["shop_frame_worst_upload_ms"] = worstUploaded;
  state.counters["shop_frame_worst_after_showing_ms"] = worstGlyphs + worstFreed + worstGivenBack;
  state.counters["shop_unshown_waits"] = game.shopUnshownWaits;
  // A held frame in a drag is one that the player sees dropped.
  for (const auto& [name, held] : {std::pair("shop", game.shopHeld), {"leaderboard", game.leaderboardHeld}}) {
    state.counters[fmt::format("{}_drag_held_frames", name)] = held.frames;
    state.counters[fmt::format("{}_drag_longest_hold_ms", name)] = held.longestMs;
  }
  if (steps.frames == 0 || IsOver(steps.p99Ms, ScrollingListBudget.count())) {
    reasons.push_back(fmt::format("the shop's steps ({:.2f} ms at the 99th percentile of {}, over {} ms)", steps.p99Ms,
                                  steps.frames, ScrollingListBudget.count()));
  }
  if (frames.frames == 0 || IsOver(frames.worstMs, ShopFrameBudget.count())) {
    reasons.push_back(fmt::format(
        "the shop's frames ({:.2f} ms of the game's thread at worst of {}: its step {:.2f}, composed {:.2f}, read back "
        "{:.2f}, uploaded {:.2f}, and after its showing glyphs drawn {:.2f}, pixels freed {:.2f} and memory given back "
        "{:.2f}; over {} ms)",
        frames.worstMs, frames.frames, worstStep, worstComposed, worstRead, worstUploaded, worstGlyphs, worstFreed,
        worstGivenBack, ShopFrameBudget.count()));
  }
  // The frames of the shop's first drag are a scrolling list's, and none may stall as a screen's opening may not.
  const Composed& firstDrag = game.shopFirstDrag;
  state.counters["shop_first_drag_frames"] = firstDrag.frames;
  state.counters["shop_first_drag_mean_ms"] = firstDrag.meanMs;
  state.counters["shop_first_drag_p99_ms"] = firstDrag.p99Ms;
  state.counters["shop_first_drag_worst_ms"] = firstDrag.worstMs;
  if (firstDrag.frames == 0 || IsOver(firstDrag.p99Ms, ScrollingListBudget.count()) ||
      IsOver(firstDrag.worstMs, ShopFrameBudget.count())) {
    reasons.push_back(fmt::format(
        "the shop's first drag ({:.2f} ms of the game's thread at the 99th percentile of {} "
        "frames and {:.2f} at worst, over {} and {} ms)",
        firstDrag.p99Ms, firstDrag.frames, firstDrag.worstMs, ScrollingListBudget.count(), ShopFrameBudget.count()));
  }
  HoldOpenings(state, row, game.openings, reasons);
  HoldShopAtRest(state, "shop_at_rest", "the shop at rest", game.shopAtRest, reasons);
  // A town where nothing moves draws nothing, and a minimised game neither.
  if (IsOver(game.town.cores, StillTownBudget)) {
    reasons.push_back(fmt::format("the town standing still ({:.4f} cores at {:.1f} frames a second, over {})",
                                  game.town.cores, game.town.framesPerSecond, StillTownBudget));
  }
  if (IsOver(game.minimisedCpu, MinimisedBudget)) {
    reasons.push_back(fmt::format("the game minimised ({:.3f} cores, over {})", game.minimisedCpu, MinimisedBudget));
  }
  // The still town takes about as little: a game that went on showing it unminimised would be within the budget too.
  if (!(game.minimisedPaused > 0)) {
    reasons.push_back(
        fmt::format("the game minimised (not paused over its {} s: its CPU was the town's)", Minimised.count()));
  }
  if (!reasons.empty()) {
    Fail(state, row, fmt::format("These reads did not hold: {}.", fmt::join(reasons, ", ")));
  }
}

void WindowedGame(benchmark::State& state, const std::string& language) {
  PlayWindowedGame(state, "WindowedGame/" + language, language, Window::Showing::ChangedParts);
}
BENCHMARK_CAPTURE(WindowedGame, English, "English")->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedGame, Japanese, "Japanese")->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The same with each frame drawn and swapped whole, as on a driver that cannot show a part of one.
void WindowedWholeGame(benchmark::State& state, const std::string& language) {
  PlayWindowedGame(state, "WindowedWholeGame/" + language, language, Window::Showing::WholeFrames);
}
BENCHMARK_CAPTURE(WindowedWholeGame, English, "English")->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Resident memory in a window: a returning player's town at level 5, and at level 60 with every event on it, each
// 25 s after the first picture: 20 s with the start's popups closed as they come, and 5 s to settle; then, at level 60,
// after the screen of every feature that is there, the screens inside them and the menu's that cost nothing (the
// settings' pages, another language among them and English again, the profile's, a purchase's sheet cancelled, a
// trade's grid left without a trade), a level, and the screens that change the player, among them the lives' popup
// once levels left have spent every life, have opened and closed once. A budget below that is broken fails the
// row, and so do a screen that cannot be opened, that showed before it was opened or that has not gone again once it is
// closed, a read or a stretch of either town with anything over it, and a town that did not show. The town of every
// event's CPU is measured too, before the screens open, then the frames that its countdowns redraw, and then the shop's
// CPU as it scrolls over that town, each CPU with the bare window's at its rate beside it, the shop in three turns as
// in the game's row. The worst frame of each visit's opening, and of the town's coming back after its scene, is held
// to a frame of our own.
//
// The memory of the town of every event: above the bare window's, above the town's at level 5, and what every screen's
// coming and going may add to it.
constexpr double EventsTownBudgetMb = 100;
constexpr double EventsOverTownBudgetMb = 15;
constexpr double AfterVisitsBudgetMb = 10;
// That town ticking: its CPU, in times the bare window's at its rate, and its frames, at the pace of what moves there,
// as the town's art plays it (TownMotion): the sale icon's sparkle shows the poses of its clip that differ from the one
// before (32 of its 48 poses of a 20th of a second in 2.4 s, for it stands still for 0.6 s before its sign moves and
// for 0.2 s after); the countdowns change together, in one frame a second of their own; and the race icon's shake
// shows the poses of its clip that differ too, once every 5 s (its clip has no rate of its own, so each of the
// display's 24 frames of its 0.4 s). Ten seconds may begin and end where the sparkle moves and hold an eleventh tick,
// which half a frame a second covers, and half another is the margin: one more frame at each tick, or the sparkle's
// still third drawn, is over it.
constexpr double TickingTownBudget = 3;
double TickingTownFramesBudget(const TownMotion& motion) { return motion.sparklePoses + 1 + motion.shakeFrames + 1; }
// The countdowns on their own, which change once a second, together: the frames shown a second in which any text of
// that town changed, over the ten seconds counted, which may hold an eleventh change where they begin, or only nine
// where one falls in the first frame watched, which has nothing to differ from, and the counting began late.
constexpr double CountdownFramesBudget = 1 + 1.0 / static_cast<double>(Measured.count());
constexpr double CountdownFramesLeast = 1 - 1.5 / static_cast<double>(Measured.count());

// The moment, in Unix seconds, to start the window's game at on its clock, after a folder made at that hour.
int64_t StartedAfter(DateTime prepared) {
  return std::chrono::duration_cast<std::chrono::seconds>((prepared + StartedAfterPreparing).time_since_epoch())
      .count();
}

// Holds the level-60 town's pace to what moves there, giving its figures as counters under the prefix: the ticking
// town's frames and its countdowns', and the shop at rest over it. `town` names it in the reasons.
void HoldPaceOf(benchmark::State& state, const std::string& prefix, std::string_view town, const Load& ticking,
                double countdownFrames, const TownMotion& motion, const AtRestFrames& shopAtRest,
                std::vector<std::string>& reasons) {
  const double fps = ticking.framesPerSecond;
  state.counters[prefix + "town_fps"] = fps;
  state.counters[prefix + "town_steps_per_second"] = ticking.stepsPerSecond;
  state.counters[prefix + "town_countdown_fps"] = countdownFrames;
  if (!(fps > 0)) {
    reasons.push_back(
        fmt::format("the frames of {} (none shown in its ten seconds: nothing on it moved or ticked)", town));
  }
  state.counters[prefix + "town_frames_budget"] = TickingTownFramesBudget(motion);
  if (IsOver(fps, TickingTownFramesBudget(motion))) {
    reasons.push_back(fmt::format("the frames of {} ({:.1f} a second, over the {:.1f} of what moves there)", town, fps,
                                  TickingTownFramesBudget(motion)));
  }
  if (IsOver(countdownFrames, CountdownFramesBudget)) {
    reasons.push_back(fmt::format("the countdowns of {} ({:.2f} frames a second with a text changed, over {:.1f})",
                                  town, countdownFrames, CountdownFramesBudget));
  }
  if (countdownFrames < CountdownFramesLeast) {
    reasons.push_back(
        fmt::format("the countdowns of {} ({:.2f} frames a second with a text changed, under {:.2f}: they stopped or "
                    "skipped seconds)",
                    town, countdownFrames, CountdownFramesLeast));
  }
  // Before it is dragged. The town goes on moving below its dimming, but where the sale icon sparkles and the race icon
  // shakes the shop's list covers it: only the countdowns change what shows.
  HoldShopAtRest(state, prefix + "shop_at_rest", fmt::format("the shop at rest over {}", town), shopAtRest, reasons);
}

// The level-60 town's pace, as the memory probe read it, at the window's size.
void HoldTownPace(benchmark::State& state, const Resident& town, std::vector<std::string>& reasons) {
  // What moves there is read from the town's art, which a renamed node would hide.
  const TownMotion& motion = town.motion;
  if (!(motion.sparklePoses > 0) || !(motion.shakeFrames > 0)) {
    reasons.push_back(
        fmt::format("the level-60 town's art (the sale icon's sparkle {:.2f} poses a second, the race "
                    "icon's shake {:.2f} frames a second: not found)",
                    motion.sparklePoses, motion.shakeFrames));
  }
  HoldPaceOf(state, "events_", "the level-60 town", town.town, town.countdownFrames, motion, town.shopAtRest, reasons);
}

void PlayWindowedMemory(benchmark::State& state, const std::string& row, Window::Showing showing) {
  if (!HasDisplay(state)) return;
  const TempFolder early;
  const TempFolder late;
  const DateTime prepared = EveryEventOn();
  PrepareReturningPlayer(early.Path(), "English", 5, prepared);
  PrepareReturningPlayer(late.Path(), "English", 60, prepared);
  const int64_t started = StartedAfter(prepared);
  Probe bare;
  Resident level5;
  Resident level60;
  // A figure that a probe printed and this does not read, or the other way round, as reasons.
  std::vector<std::string> reasons;
  for (auto _ : state) {
    bare = ReadBareWindow(RunProbe("bare"));
    for (auto& [kind, folder, memory] : {std::tuple("town", &early, &level5), {"memory", &late, &level60}}) {
      *memory = ReadProbeLine<Resident>(
          RunProbe(GameProbe(showing, fmt::format("{} {} {}", kind, folder->Path().string(), started))), "memory probe",
          reasons);
    }
  }
  const double townMb = level60.townMb;
  const Load& town = level60.town;
  const Load& shop = level60.shop;
  const double townExtraMb = townMb - bare.residentMb;
  const double overTownMb = townMb - level5.townMb;
  const double growthMb = level60.afterVisitsMb - townMb;
  state.counters["bare_resident_mb"] = bare.residentMb;
  state.counters["town_resident_mb"] = level5.townMb;
  state.counters["town_extra_mb"] = level5.townMb - bare.residentMb;
  state.counters["events_town_resident_mb"] = townMb;
  state.counters["events_town_extra_mb"] = townExtraMb;
  state.counters["events_over_town_mb"] = overTownMb;
  state.counters["after_visits_resident_mb"] = level60.afterVisitsMb;
  state.counters["after_visits_growth_mb"] = growthMb;
  state.counters["screens_visited"] = level60.visited;
  state.counters["screens_expected"] = static_cast<double>(Visits.size());
  // The town of every event, where countdowns tick and a sale icon sparkles, against the bare window at its rate,
  // measured right after it.
  state.counters["events_town_cores"] = town.cores;
  state.counters["events_town_bare_cores"] = town.bareCores;
  state.counters["events_town_bare_fps"] = town.bareFramesPerSecond;
  state.counters["events_town_ratio"] = TimesTheBareWindow(town);
  // The shop scrolled over that town, a drag each 0.8 s as in the game's row, against the bare window beside it at the
  // shop's rate: the turn of the middle ratio, and each turn's ratio.
  state.counters["events_shop_cores"] = shop.cores;
  state.counters["events_shop_fps"] = shop.framesPerSecond;
  state.counters["events_shop_bare_cores"] = shop.bareCores;
  state.counters["events_shop_bare_fps"] = shop.bareFramesPerSecond;
  state.counters["events_shop_ratio"] = TimesTheBareWindow(shop);
  for (size_t turn = 0; turn < ShopTurns; ++turn) {
    state.counters[fmt::format("events_shop_ratio_{}", turn + 1)] = TimesTheBareWindow(level60.shopTurns[turn]);
  }
  // Every visit is of a screen that the town of every event offers: one whose button could not be pressed is a renamed
  // node or a button that something covers, one that did not show its own screen a screen that did not open, or a
  // name that another screen shows, and the growth was then measured without its screen; one that still stood over the
  // town once nothing was left to close it is a close that failed, and the growth would have been measured with it.
  // Each town's read and stretch, with anything over the town, measured that as well.
  for (const auto& [name, memory] : {std::pair("the level-5 town", &level5), {"the level-60 town", &level60}}) {
    for (const std::string& failed : memory->failed) reasons.push_back(Reason(failed, name));
  }
  const auto over = [&reasons](double figure, double budget, std::string reason) {
    if (IsOver(figure, budget)) reasons.push_back(std::move(reason));
  };
  over(townExtraMb, EventsTownBudgetMb,
       fmt::format("the level-60 town's memory ({:.1f} MB above the bare window's, over {} MB)", townExtraMb,
                   EventsTownBudgetMb));
  over(overTownMb, EventsOverTownBudgetMb,
       fmt::format("the level-60 town's memory ({:.1f} MB above the level-5 town's, over {} MB)", overTownMb,
                   EventsOverTownBudgetMb));
  over(growthMb, AfterVisitsBudgetMb,
       fmt::format("the level-60 town's memory after the screens ({:.1f} MB above where it began, over {} MB)",
                   growthMb, AfterVisitsBudgetMb));
  // A town that drew no frame did not tick, and a bare window that drew none beside it says nothing of its CPU.
  if (town.framesPerSecond > 0) {
    over(TimesTheBareWindow(town), TickingTownBudget,
         fmt::format("the level-60 town's CPU ({:.2f} times the bare window's a frame, over {})",
                     TimesTheBareWindow(town), TickingTownBudget));
  }
  // Its pace in a window shown on a display, on the path that it shows frames by.
  HoldTownPace(state, level60, reasons);
  if (auto shopOver = ListOverBudget(shop, "the shop over the level-60 town")) reasons.push_back(*shopOver);
  HoldOpenings(state, row, level60.openings, reasons);
  if (!reasons.empty()) {
    Fail(state, row, fmt::format("These screens or reads did not hold: {}.", fmt::join(reasons, ", ")));
  }
}

void WindowedMemory(benchmark::State& state) {
  PlayWindowedMemory(state, "WindowedMemory", Window::Showing::ChangedParts);
}
BENCHMARK(WindowedMemory)->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The same with each frame drawn and swapped whole, as on a driver that cannot show a part of one.
void WindowedWholeMemory(benchmark::State& state) {
  PlayWindowedMemory(state, "WindowedWholeMemory", Window::Showing::WholeFrames);
}
BENCHMARK(WindowedWholeMemory)->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The pace of the level-60 town of every event, as the memory row plays it, in an offscreen window: it needs no
// display, for it counts frames, not memory or CPU. The ticking town's frames and its countdowns' over ten seconds, and
// the shop at rest over it, are held to what moves there as in the memory row, and so is a town or a shop that did not
// show, or that something stood over.
void TownPace(benchmark::State& state) {
  const TempFolder late;
  const DateTime prepared = EveryEventOn();
  PrepareReturningPlayer(late.Path(), "English", 60, prepared);
  const int64_t started = StartedAfter(prepared);
  Resident town;
  std::vector<std::string> reasons;
  // An offscreen window swaps whole frames; its renderer is asked to draw for them, as the whole-frame rows' is.
  for (auto _ : state) {
    town = ReadProbeLine<Resident>(
        RunProbe(GameProbe(Window::Showing::WholeFrames, fmt::format("pace {} {}", late.Path().string(), started))),
        "memory probe", reasons);
  }
  for (const std::string& failed : town.failed) reasons.push_back(Reason(failed, "the level-60 town"));
  HoldTownPace(state, town, reasons);
  HoldPaceOf(state, "smallest_", fmt::format("the level-60 town at {} x {}", SmallestWindow.x, SmallestWindow.y),
             town.smallestTown, town.smallestCountdownFrames, town.motion, town.smallestShopAtRest, reasons);
  if (!reasons.empty()) {
    Fail(state, "TownPace", fmt::format("These screens or reads did not hold: {}.", fmt::join(reasons, ", ")));
  }
}
BENCHMARK(TownPace)->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Gives a dragged list's counters under its name, and why it broke a budget among the reasons: its composed frames,
// held to the scrolling list's budget, failing when none composed; and, where it was measured, its CPU, held to the
// scrolling shop's. `frames` and `cpu` name them in the reasons.
void HoldList(benchmark::State& state, const std::string& name, const std::string& frames,
              const std::optional<std::string>& cpu, const OnList& list, std::vector<std::string>& reasons) {
  state.counters[name + "_composed_frames"] = list.composed.frames;
  state.counters[name + "_composed_mean_ms"] = list.composed.meanMs;
  state.counters[name + "_composed_p99_ms"] = list.composed.p99Ms;
  state.counters[name + "_composed_worst_ms"] = list.composed.worstMs;
  if (list.composed.frames == 0) {
    reasons.push_back(fmt::format("{} (none composed)", frames));
  } else if (IsOver(list.composed.p99Ms, ScrollingListBudget.count())) {
    reasons.push_back(fmt::format("{} ({:.2f} ms at the 99th percentile, over {} ms)", frames, list.composed.p99Ms,
                                  ScrollingListBudget.count()));
  }
  if (!cpu) return;
  state.counters[name + "_cores"] = list.cpu.cores;
  state.counters[name + "_fps"] = list.cpu.framesPerSecond;
  state.counters[name + "_bare_cores"] = list.cpu.bareCores;
  state.counters[name + "_bare_fps"] = list.cpu.bareFramesPerSecond;
  state.counters[name + "_ratio"] = TimesTheBareWindow(list.cpu);
  for (size_t turn = 0; turn < ShopTurns; ++turn) {
    state.counters[fmt::format("{}_ratio_{}", name, turn + 1)] = TimesTheBareWindow(list.cpuTurns[turn]);
  }
  if (auto over = ListOverBudget(list.cpu, *cpu)) reasons.push_back(*over);
}

// The season's road of a returning player at level 60 with every event on, dragged in a window at four sizes: the
// frames that it composes on the game's thread, held to the scrolling list's budget at each, and how many of the
// frames that it showed composed; and at the first size its CPU against the bare window's at its rate, held to the
// scrolling shop's budget. Then, at that size, the other lists that scroll, each held to the same two budgets: the
// leaderboard's weekly winners and top players of the country, the collection's shelf and, once a level won has
// joined it, the league's table. A list that composed none fails the row, as one that did not open does.
void WindowedRoad(benchmark::State& state) {
  if (!HasDisplay(state)) return;
  const TempFolder data;
  const DateTime prepared = EveryEventOn();
  PrepareReturningPlayer(data.Path(), "English", 60, prepared);
  const auto started =
      std::chrono::duration_cast<std::chrono::seconds>((prepared + StartedAfterPreparing).time_since_epoch());
  std::string line;
  for (auto _ : state) line = RunProbe(fmt::format("road {} {}", data.Path().string(), started.count()));
  std::vector<std::string> reasons;
  const RoadFigures road = ReadProbeLine<RoadFigures>(line, "road probe", reasons);
  for (size_t size = 0; size < RoadSizes.size(); ++size) {
    const int x = RoadSizes[size].x;
    const int y = RoadSizes[size].y;
    state.counters[RoadAt(RoadSizes[size]) + "_shown_frames"] = road.shownFrames[size];
    std::optional<std::string> cpu;
    if (size == 0) cpu = fmt::format("the road at {} x {}", x, y);
    HoldList(state, RoadAt(RoadSizes[size]), fmt::format("the road's composed frames at {} x {}", x, y), cpu,
             road.sizes[size], reasons);
  }
  for (size_t index = 0; index < OtherLists.size(); ++index) {
    const OtherList& list = OtherLists[index];
    const std::string at = fmt::format("at {} x {}", RoadSizes[0].x, RoadSizes[0].y);
    HoldList(state, list.name, fmt::format("the composed frames of {} {}", list.what, at),
             fmt::format("{} {}", list.what, at), road.lists[index], reasons);
  }
  for (const std::string& failed : road.failed) reasons.push_back(Reason(failed, "the town"));
  if (!reasons.empty()) {
    Fail(state, "WindowedRoad", fmt::format("These reads did not hold: {}.", fmt::join(reasons, ", ")));
  }
}
BENCHMARK(WindowedRoad)->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The first picture's median over the runs below, in times the bare window's first frame.
constexpr double FirstPictureBudget = 2;

// The first pictures of runs that alternate with the bare window's, each held to the bare window's first frame of the
// run before it.
struct FirstPictures {
  std::vector<double> ratios;
  std::vector<double> frameRatios;
  std::vector<double> bareFrames;
  std::vector<double> pictures;

  // A run that gave no figure makes its median none, which no budget holds.
  static double Median(const std::vector<double>& figures) { return Tools::Median(figures); }
};

// The first picture as a player gets it, in several runs that alternate with the bare window's, each held to the bare
// window's first frame of the run before it: on a loaded machine the ratio of one run says little. Each is timed from
// just before its process is started to what it shows, so that loading the program and setting it up count: the game
// is a program linked as the game is, which runs the game's window loop up to its first picture. The same runs again
// as a player's first run gets them (`first_run_*`), each process with the driver's cache of the code that it builds
// for its ways of drawing in a new empty folder, where this machine's driver reads where to keep it; held to no budget.
void WindowedFirstPicture(benchmark::State& state) {
  constexpr int Runs = 9;
  if (!HasDisplay(state)) return;
  const TempFolder data;
  PrepareReturningPlayer(data.Path());
  const auto since = [](Clock::time_point started, std::istream& line) {
    return 1000 * (ReadFigure(line) - SteadySeconds(started));
  };
  const auto run = [&](FirstPictures& figures, bool isFirstRun) {
    const TempFolder bareCache;
    const TempFolder gameCache;
    const auto settings = [isFirstRun](const TempFolder& cache) {
      return isFirstRun ? std::vector<std::string>{"MESA_SHADER_CACHE_DIR=" + cache.Path().string()}
                        : std::vector<std::string>{};
    };
    const Ran bare = RunProgram(Program("pebblemoor-bare-window"), {"first"}, settings(bareCache));
    std::istringstream bareLine(bare.line);
    const double bareFrame = since(bare.started, bareLine);
    const Ran game =
        RunProgram(Program("pebblemoor-first-picture"), {"--data-dir", data.Path().string()}, settings(gameCache));
    std::istringstream gameLine(game.line);
    const double firstFrame = since(game.started, gameLine);
    const double firstPicture = since(game.started, gameLine);
    figures.bareFrames.push_back(bareFrame);
    figures.pictures.push_back(firstPicture);
    figures.ratios.push_back(firstPicture / bareFrame);
    figures.frameRatios.push_back(firstFrame / bareFrame);
  };
  FirstPictures warm;
  FirstPictures first;
  for (auto _ : state) {
    for (int turn = 0; turn < Runs; ++turn) run(warm, false);
    for (int turn = 0; turn < Runs; ++turn) run(first, true);
  }
  const std::vector<double>& ratios = warm.ratios;
  state.counters["bare_first_frame_ms_median"] = FirstPictures::Median(warm.bareFrames);
  state.counters["first_picture_ms_median"] = FirstPictures::Median(warm.pictures);
  state.counters["first_picture_ratio_least"] = std::ranges::min(ratios);
  state.counters["first_picture_ratio_median"] = FirstPictures::Median(ratios);
  state.counters["first_picture_ratio_most"] = std::ranges::max(ratios);
  state.counters["first_frame_ratio_median"] = FirstPictures::Median(warm.frameRatios);
  state.counters["first_run_bare_first_frame_ms_median"] = FirstPictures::Median(first.bareFrames);
  state.counters["first_run_picture_ms_median"] = FirstPictures::Median(first.pictures);
  state.counters["first_run_picture_ratio_median"] = FirstPictures::Median(first.ratios);
  state.counters["first_run_frame_ratio_median"] = FirstPictures::Median(first.frameRatios);
  if (const double median = FirstPictures::Median(ratios); IsOver(median, FirstPictureBudget)) {
    Fail(state, "WindowedFirstPicture",
         fmt::format("These reads did not hold: the first picture ({:.2f} times the bare window's first frame at the "
                     "median of {} runs, over {}).",
                     median, Runs, FirstPictureBudget));
  }
}
BENCHMARK(WindowedFirstPicture)->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int RunWindowProbe(int argc, char** argv, std::chrono::steady_clock::time_point start) {
  const bool isWhole = argc > 0 && std::string_view(argv[0]) == WholeFrames;
  if (isWhole) {
    --argc;
    ++argv;
  }
  const std::string_view kind = argc > 0 ? argv[0] : "";
  if ((kind == "game" || kind == "memory" || kind == "town" || kind == "pace" || kind == "road") && argc > 1) {
    std::optional<DateTime> now;
    if (argc > 2) now = DateTime(std::chrono::seconds(std::stoll(argv[2])));
    return ProbeGame(start, argv[1], kind, now, isWhole ? Window::Showing::WholeFrames : Window::Showing::ChangedParts);
  }
  fmt::print(stderr, "The probe is [whole] game, memory, town, pace or road DATA_FOLDER [UNIX_SECONDS].\n");
  return 1;
}

}  // namespace Kelvo::Tools
