// The whole game, played by the driver. Times are the main thread's CPU time before the GL driver.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/assets/catalogue.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"
#include "engine/scene/stage.h"
#include "server/local_server.h"
#include "tests/support/temp_folder.h"
#include "tools/drive/driver.h"

namespace Kelvo::Tools {
namespace {

using Script = std::vector<std::string>;

double ThreadMilliseconds() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return 1e3 * time.tv_sec + 1e-6 * time.tv_nsec;
}

// Builds each frame's draw list, as a window would, and notes how long the frame took.
class FrameWatch final : public Object {
 public:
  void Start() { GetRuntime().FrameStarting.Subscribe(this, &FrameWatch::OnFrame); }

  // The 99th percentile and the worst of the frames watched.
  void Report(benchmark::State& state) {
    std::ranges::sort(frames);
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["worst_ms"] = frames.back();
  }

  std::vector<double> frames;

 private:
  void OnFrame() {
    _renderer.Build(*_stage);
    const double now = ThreadMilliseconds();
    frames.push_back(now - std::exchange(_last, now));
  }

  Inject<Stage> _stage{this};
  SceneRenderer _renderer;
  double _last = ThreadMilliseconds();
};

const DateTime BenchmarkDay = DateTime(std::chrono::years(56));

// A returning player in a town, whose device holds the journey's pictures from an earlier season, or a player who
// starts with `start`; of the local server in the process or of the server at `serverUrl`.
struct ReturningPlayer {
  ReturningPlayer()
      : ReturningPlayer({"set tutorials done", "set level 5", "set town 7", "downloads fetch JourneyEvent", "restart",
                         "expect started yes"}) {}
  explicit ReturningPlayer(const Script& start, std::string serverUrl = {})
      : driver({.dataFolder = data.Path(),
                .serverUrl = std::move(serverUrl),
                .isAudible = false,
                .runtime = {.seed = 1, .now = BenchmarkDay}}) {
    Run(start);
  }
  void Run(const Script& script) {
    for (const std::string& line : script) driver.Run(line);
  }

  TempFolder data;
  Driver driver;
};

// Watches the frames from here on while `run` runs once for each iteration, and reports them. The first draw list,
// which loads what the screen shows, is left out.
void WatchFrames(benchmark::State& state, ReturningPlayer& player, const std::function<void()>& run) {
  const auto watch = player.driver.GetRuntime().ProcessScope().Make<FrameWatch>();
  watch->Start();
  player.Run({"wait 0.1"});
  watch->frames.clear();
  for (auto _ : state) run();
  watch->Report(state);
}

// The budget is a second.
void StartInTown(benchmark::State& state) {
  ReturningPlayer player;
  for (auto _ : state) player.Run({"restart", "expect started yes"});
}
BENCHMARK(StartInTown)->UseRealTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The budget is 1 ms at the 99th percentile, and 16 ms for the worst frame. Glyphs stay drawn for the rest of the
// process until the language changes, so a row that follows another in the same language may find the glyphs of its
// first opening drawn.
void Frames(benchmark::State& state, const std::string& language, const Script& script) {
  ReturningPlayer player;
  player.Run({"language " + language, "wait 3"});
  WatchFrames(state, player, [&] { player.Run(script); });
}
#define FRAMES_IN(language, name, ...) \
  BENCHMARK_CAPTURE(Frames, name, language, Script{__VA_ARGS__})->Iterations(1)->Unit(benchmark::kMillisecond)
#define FRAMES(name, ...) FRAMES_IN("English", name, __VA_ARGS__)
FRAMES(Town, "wait 20");

// A player of every live event in the town, with every icon in its columns: past the duel's level, on the next
// Tuesday, when the week's special offers are on sale beside the other offers, eight icons on the left and nine on the
// right. The race's and the knights' offers come with the poll after the server has heard of the level.
void OpenTownOfEveryIcon(ReturningPlayer& player) {
  const std::string popups =
      "close LuckySpinPopup VideoMeterPopup CarRacePopup KnightsChallengeIntroPopup LeaguePopup LadyBugLeaguePopup "
      "LadyBugIntroPopup Journey JourneyGoldPassPopup DuelPopup Endless1 Endless2";
  player.Run({"set level 45", "advance 504288", "restart", "expect started yes", "wait 12", popups, "wait 12", popups,
              "until JourneyIcon-Winter/Button", "until KnightsChallengeIcon/Button", "until CarRaceIcon/Button",
              "until LadyBugLeagueIconView/Button", "until DuelIcon/Button", "until AvatarOfferIcon/Button",
              "until RemoveInterstitialAdOfferIcon/Button", "until SaleIcon-Endless/Button",
              "until SaleIcon-Garden/Button", "wait 3"});
}

void TownWithEventIcons(benchmark::State& state) {
  ReturningPlayer player;
  OpenTownOfEveryIcon(player);
  const auto watch = player.driver.GetRuntime().ProcessScope().Make<FrameWatch>();
  watch->Start();
  for (auto _ : state) player.Run({"wait 20"});
  watch->Report(state);
}
BENCHMARK(TownWithEventIcons)->Iterations(1)->Unit(benchmark::kMillisecond);

// The popup of each sale icon of that town, first opened from its icon and closed again, each reported as the worst
// frame from the tap to its close (8 ms each).
void SaleIconPopups(benchmark::State& state, const std::string& language) {
  ReturningPlayer player;
  player.Run({"language " + language});
  OpenTownOfEveryIcon(player);
  const std::pair<const char*, const char*> icons[] = {
      {"RemoveInterstitialAdOfferIcon", "RemoveInterstitialAdOfferPopup"},
      {"SaleIcon-Endless", "Endless2"},
      {"AvatarOfferIcon", "AvatarOfferPopup"},
      {"SaleIcon-Meadow", "Template1-Meadow-OfferPopup"},
      {"SaleIcon-Harvest", "Template2-Harvest-OfferPopup"},
      {"SaleIcon-Coins", "Template3-Coins-OfferPopup"},
      {"SaleIcon-Picnic", "Template5-Picnic-OfferPopup"},
      {"SaleIcon-Sunset", "Template6-Sunset-OfferPopup"},
      {"SaleIcon-Garden", "ChooseOne-Garden-OfferPopup"}};
  const auto watch = player.driver.GetRuntime().ProcessScope().Make<FrameWatch>();
  watch->Start();
  double worst = 0;
  for (auto _ : state) {
    for (const auto& [icon, popup] : icons) {
      player.Run({"wait 0.1"});
      watch->frames.clear();
      player.Run({fmt::format("press {}/Button", icon), fmt::format("until {}", popup), "wait 1",
                  fmt::format("press {}/Close", popup), fmt::format("gone {}", popup)});
      const double popupWorst = std::ranges::max(watch->frames);
      state.counters[fmt::format("{}_worst_ms", popup)] = popupWorst;
      worst = std::max(worst, popupWorst);
      player.Run({"wait 1"});
    }
  }
  state.counters["worst_ms"] = worst;
}
BENCHMARK_CAPTURE(SaleIconPopups, English, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaleIconPopups, Japanese, "Japanese")->Iterations(1)->Unit(benchmark::kMillisecond);

// The journey's road of a player in its season and what opens over it: the road's first opening from its icon, also
// with the train driving on over the steps of two won levels and the bar replaying their points, its info, the pass's
// offer, the summary of a skipped collect-all, the shop with the pass's cell, and the intro that a player below the
// season's level meets (8 ms each), and its steps flung down and up (2 ms).
enum class JourneyView { Road, Driving, Info, PassOffer, Summary, Shop, Intro, Scrolling };
void JourneyRoad(benchmark::State& state, JourneyView view, const std::string& language) {
  ReturningPlayer player;
  if (view == JourneyView::Intro) {
    player.Run({"language " + language, "set level 8", "restart", "expect started yes",
                "close LuckySpinPopup VideoMeterPopup CarRacePopup LadyBugIntroPopup",
                "until JourneyIcon-Winter/Button", "wait 3"});
    WatchFrames(state, player,
                [&] { player.Run({"press JourneyIcon-Winter/Button", "until JourneyIntroPopup/Play", "wait 2"}); });
    return;
  }
  // The race's offer, the league's invitation and the new season's road come with the second poll after the start;
  // the road then offers its pass once.
  player.Run({"language " + language, "set level 20", "restart", "expect started yes",
              "close LuckySpinPopup VideoMeterPopup CarRacePopup LadyBugIntroPopup", "until JourneyIcon-Winter/Button",
              "close CarRacePopup LeaguePopup LadyBugIntroPopup", "expect context Journey",
              "press Journey/Header/Close",
              "close JourneyGoldPassPopup CarRacePopup LeaguePopup LadyBugLeaguePopup LadyBugIntroPopup",
              "expect context Town", "wait 3"});
  if (view == JourneyView::Driving) {
    player.Run({"play 2", "until Claim", "wait 1", "press Claim", "expect context Town",
                "close LadyBugRewardAnimationView/Celebration/TapArea CarRacePopup LeaguePopup LadyBugLeaguePopup",
                "wait 3"});
  }
  const auto watch = player.driver.GetRuntime().ProcessScope().Make<FrameWatch>();
  watch->Start();
  if (view != JourneyView::Road && view != JourneyView::Driving && view != JourneyView::Shop)
    player.Run({"press JourneyIcon-Winter/Button", "until Journey/Footer/Bar", "wait 2"});
  // The ultimate pass leaves more rewards waiting than a collect-all plays out before it offers its skip.
  if (view == JourneyView::Summary) {
    player.Run({"press Journey/Footer/Activate", "press JourneyGoldPassPopup/Ultimate/Buy", "press PlatformSheet/Buy",
                "gone JourneyGoldPassPopup", "until Journey/Footer/CollectAll 20", "wait 3"});
  }
  watch->frames.clear();
  for (auto _ : state) {
    switch (view) {
      case JourneyView::Road:
        player.Run({"press JourneyIcon-Winter/Button", "until Journey/Footer/Bar", "wait 2"});
        break;
      case JourneyView::Driving:
        player.Run({"press JourneyIcon-Winter/Button", "until Journey/Footer/Bar", "until Step2/Free/Shine", "wait 2"});
        break;
      case JourneyView::Shop:
        player.Run({"press Coins/Parent", "until Journey/Buy", "wait 2"});
        break;
      case JourneyView::Intro:
        break;
      case JourneyView::Info:
        player.Run({"press Journey/Header/Info", "until JourneyInfoPopup/Text4", "wait 2"});
        break;
      case JourneyView::PassOffer:
        player.Run({"press Journey/Footer/Activate", "until JourneyGoldPassPopup/Gold/Buy", "wait 2"});
        break;
      case JourneyView::Summary:
        player.Run({"press Journey/Footer/CollectAll 20", "press Journey/Skip",
                    "until Journey/Summary/Parent/TapToContinue/Prompt", "wait 2"});
        break;
      case JourneyView::Scrolling:
        player.Run({"drag 540 1400 540 300 0.2", "wait 2", "drag 540 300 540 1400 0.2", "wait 2"});
        break;
    }
  }
  watch->Report(state);
}
#define JOURNEY(name, view)                                                                                         \
  BENCHMARK_CAPTURE(JourneyRoad, name, JourneyView::view, "English")->Iterations(1)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(JourneyRoad, name##InJapanese, JourneyView::view, "Japanese")                                   \
      ->Iterations(1)                                                                                               \
      ->Unit(benchmark::kMillisecond)
JOURNEY(Opening, Road);
JOURNEY(OpeningDriving, Driving);
JOURNEY(Info, Info);
JOURNEY(PassOffer, PassOffer);
JOURNEY(Summary, Summary);
JOURNEY(ShopCell, Shop);
JOURNEY(Intro, Intro);
JOURNEY(Scrolling, Scrolling);
// The stars leaderboard's scene from the footer: its first opening on the week's winners (8 ms), and then the top
// players of the world, more than a hundred rows of 182 pixels, flung down and up (2 ms).
void LeaderboardScene(benchmark::State& state, bool scrolling, const std::string& language) {
  ReturningPlayer player;
  player.Run({"language " + language, "set level 20", "set stars 120", "restart", "expect started yes",
              "close LuckySpinPopup VideoMeterPopup CarRacePopup KnightsChallengeIntroPopup LeaguePopup DuelPopup "
              "LadyBugIntroPopup Journey JourneyGoldPassPopup",
              "wait 11",
              "close CarRacePopup LeaguePopup Endless1 KnightsChallengeIntroPopup DuelPopup LadyBugIntroPopup Journey "
              "JourneyGoldPassPopup"});
  const auto watch = player.driver.GetRuntime().ProcessScope().Make<FrameWatch>();
  watch->Start();
  if (scrolling) {
    player.Run({"press LeaderboardIcon/Button", "until LeaderboardRow", "press TopPlayers", "until LocationTabs/Global",
                "wait 2"});
  }
  watch->frames.clear();
  for (auto _ : state) {
    if (scrolling) {
      player.Run({"drag 540 1600 540 500 0.2", "wait 2", "drag 540 1600 540 500 0.2", "wait 2",
                  "drag 540 500 540 1600 0.2", "wait 2", "drag 540 500 540 1600 0.2", "wait 2"});
    } else {
      player.Run({"press LeaderboardIcon/Button", "until LeaderboardRow", "wait 2"});
    }
  }
  watch->Report(state);
}
BENCHMARK_CAPTURE(LeaderboardScene, Opening, false, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LeaderboardScene, OpeningJapanese, false, "Japanese")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LeaderboardScene, Scrolling, true, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
// The league's popup from its icon, on the ranking of a group that a win has joined, with its strip and its rows of
// 182 pixels (8 ms).
void LeaguePopupOpening(benchmark::State& state, const std::string& language) {
  ReturningPlayer player;
  player.Run({"language " + language, "set level 20", "restart", "expect started yes",
              "close LuckySpinPopup VideoMeterPopup CarRacePopup KnightsChallengeIntroPopup DuelPopup Endless1 "
              "LadyBugIntroPopup",
              "wait 12", "close CarRacePopup KnightsChallengeIntroPopup DuelPopup Endless1 LadyBugIntroPopup",
              "until LeaguePopup/Intro/Play", "press LeaguePopup/Intro/Play", "gone LeaguePopup", "play 1", "wait 8",
              "press Claim", "close LeaguePopup LadyBugIntroPopup", "wait 2"});
  const auto watch = player.driver.GetRuntime().ProcessScope().Make<FrameWatch>();
  watch->Start();
  watch->frames.clear();
  for (auto _ : state) {
    player.Run({"press LeagueIcon/Button", "until LeaguePopup/Leaderboard", "wait 2", "press LeaguePopup/Close",
                "gone LeaguePopup"});
  }
  watch->Report(state);
}
BENCHMARK_CAPTURE(LeaguePopupOpening, English, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LeaguePopupOpening, Japanese, "Japanese")->Iterations(1)->Unit(benchmark::kMillisecond);

// A league's table of a hundred players flung down and up (2 ms). The committed groups hold 30, so the benchmark runs
// a server of its own on a copy of the tables with groups of 100, its clock starting on the benchmark's day.
void LeagueTableScrolling(benchmark::State& state, const std::string& language) {
  const TempFolder tables;
  const TempFolder serverData;
  const ContentLayout content = ContentLayout::BesideProgram();
  std::filesystem::copy(content.ServerFiles(), tables.Path(), std::filesystem::copy_options::recursive);
  const std::filesystem::path leagues = tables.Path() / "leagues.json";
  std::string table = (std::stringstream() << std::ifstream(leagues).rdbuf()).str();
  const std::string committedSize = "\"group_size\": 30";
  const size_t at = table.find(committedSize);
  if (at == std::string::npos) throw std::runtime_error("The league table's group size is not where it was.");
  table.replace(at, committedSize.size(), "\"group_size\": 100");
  std::ofstream(leagues) << table;
  const auto started = std::chrono::steady_clock::now();
  Server::LocalServer server({.dataFolder = serverData.Path(),
                              .tablesFolder = tables.Path(),
                              .assetsFolder = content.RemoteFiles().parent_path(),
                              .seed = 1,
                              .clock = [started] {
                                return std::chrono::floor<std::chrono::milliseconds>(
                                    BenchmarkDay.time_since_epoch() + (std::chrono::steady_clock::now() - started));
                              }});
  ReturningPlayer player({"set tutorials done", "set level 5", "set town 7", "downloads fetch JourneyEvent", "restart",
                          "expect started yes"},
                         server.BaseUrl());
  player.Run({"language " + language, "set level 20", "restart", "expect started yes",
              "close LuckySpinPopup VideoMeterPopup CarRacePopup KnightsChallengeIntroPopup DuelPopup Endless1 "
              "LadyBugIntroPopup Journey JourneyGoldPassPopup",
              "wait 12",
              "close CarRacePopup KnightsChallengeIntroPopup DuelPopup Endless1 LadyBugIntroPopup Journey "
              "JourneyGoldPassPopup",
              "until LeaguePopup/Intro/Play", "press LeaguePopup/Intro/Play", "gone LeaguePopup", "play 1", "wait 8",
              "press Claim", "close LeaguePopup LadyBugIntroPopup LadyBugLeaguePopup", "wait 2",
              "press LeagueIcon/Button", "until LeaguePopup/Leaderboard", "wait 2"});
  WatchFrames(state, player, [&] {
    player.Run({"drag 540 1500 540 500 0.2", "wait 2", "drag 540 1500 540 500 0.2", "wait 2",
                "drag 540 1500 540 500 0.2", "wait 2", "drag 540 500 540 1500 0.2", "wait 2",
                "drag 540 500 540 1500 0.2", "wait 2", "drag 540 500 540 1500 0.2", "wait 2"});
  });
}
BENCHMARK_CAPTURE(LeagueTableScrolling, English, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LeagueTableScrolling, Japanese, "Japanese")->Iterations(1)->Unit(benchmark::kMillisecond);

// The town's return after a scoring win, from the win's claim to the end of the league icon's score: the streak's
// badge, the tier's cup in flight and the points rising (8 ms).
void LeagueIconScore(benchmark::State& state) {
  ReturningPlayer player;
  player.Run({"set level 20", "restart", "expect started yes",
              "close LuckySpinPopup VideoMeterPopup CarRacePopup KnightsChallengeIntroPopup DuelPopup Endless1 "
              "LadyBugIntroPopup LeaguePopup",
              "wait 12",
              "close CarRacePopup KnightsChallengeIntroPopup DuelPopup Endless1 LadyBugIntroPopup LeaguePopup"});
  for (auto _ : state) {
    player.Run({"play 1", "wait 8"});
    const auto watch = player.driver.GetRuntime().ProcessScope().Make<FrameWatch>();
    watch->Start();
    player.Run({"press Claim", "until LeagueIcon/Gained", "gone LeagueIcon/Gained"});
    watch->Report(state);
  }
}
BENCHMARK(LeagueIconScore)->Iterations(1)->Unit(benchmark::kMillisecond);
// The duel from its icon: the entry popup's first opening, the search, the versus screen, the duel scene with its two
// boards and their start countdown, the exit's confirmation and the popup of a lost connection over the boards, and a
// won duel's result with its prize flying to the header (8 ms each).
void DuelOpening(benchmark::State& state, const std::string& language) {
  ReturningPlayer player;
  player.Run({"language " + language, "set level 40", "set coins 500", "restart", "expect started yes",
              "close LuckySpinPopup VideoMeterPopup CarRacePopup KnightsChallengeIntroPopup DuelPopup Journey "
              "JourneyGoldPassPopup LadyBugIntroPopup",
              "wait 12",
              "close CarRacePopup KnightsChallengeIntroPopup DuelPopup Endless1 LeaguePopup LadyBugLeaguePopup Journey "
              "JourneyGoldPassPopup LadyBugIntroPopup"});
  const auto watch = player.driver.GetRuntime().ProcessScope().Make<FrameWatch>();
  watch->Start();
  const auto worstOf = [&](const Script& script) {
    const auto from = static_cast<std::ptrdiff_t>(watch->frames.size());
    player.Run(script);
    return *std::max_element(watch->frames.begin() + from, watch->frames.end());
  };
  for (auto _ : state) {
    player.Run({"press DuelIcon/Button", "until DuelPopup/Play", "wait 1", "press DuelPopup/Play",
                "expect context Duel", "until View/Versus/Timer/Time 10", "wait 5"});
    state.counters["exit_worst_ms"] =
        worstOf({"press Header/Exit", "until DuelExitConfirmationPopup/Stay", "wait 1",
                 "press DuelExitConfirmationPopup/Stay", "gone DuelExitConfirmationPopup 5"});
    state.counters["connection_lost_worst_ms"] = worstOf({"network off", "until DuelConnectionLostPopup/Seconds 20",
                                                          "wait 1", "network on", "gone DuelConnectionLostPopup 30"});
    player.Run({"solve", "until Result/Continue 40", "wait 1", "press Result/Continue", "expect context Town"});
  }
  watch->Report(state);
}
BENCHMARK_CAPTURE(DuelOpening, English, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DuelOpening, Japanese, "Japanese")->Iterations(1)->Unit(benchmark::kMillisecond);

// The collection's shelf of twelve books flung down and up (2 ms); and, after five packs, the trade corner's first
// opening with its popup of the cards to trade, and the traded box's first opening with the pack that it pays (8 ms).
void CardCollectionPanels(benchmark::State& state, bool scrolling, const std::string& language) {
  ReturningPlayer player;
  player.Run(
      {"language " + language, "set level 30", "set coins 60000", "restart", "expect started yes",
       "close LuckySpinPopup VideoMeterPopup CarRacePopup KnightsChallengeIntroPopup LeaguePopup DuelPopup Journey "
       "JourneyGoldPassPopup LadyBugIntroPopup",
       "wait 12", "close LadyBugLeaguePopup CarRacePopup LeaguePopup Journey JourneyGoldPassPopup LadyBugIntroPopup"});
  if (!scrolling) {
    player.Run({"press Coins/Parent", "wait 1", "drag 540 1500 540 300 0.3", "drag 540 1500 540 300 0.3", "wait 1"});
    for (int pack = 0; pack < 5; ++pack) {
      player.Run({"press CardPacks/Buy", "until CardPackAnimation/Continue/Prompt", "wait 1", "tap 540 960",
                  "gone CardPackAnimation"});
    }
    player.Run({"press CloseShop", "wait 1"});
  }
  player.Run({"press CardCollectionIcon/Button", "until Bookshelf/Books", "wait 2"});
  const auto watch = player.driver.GetRuntime().ProcessScope().Make<FrameWatch>();
  watch->Start();
  for (auto _ : state) {
    if (scrolling) {
      player.Run({"drag 540 1600 540 400 0.2", "wait 2", "drag 540 400 540 1600 0.2", "wait 2"});
    } else {
      player.Run({"press Bookshelf/TradeCorner", "until TradeCorner/Small/Button/Active", "wait 1",
                  "press Small/Button", "until TradeCardWithSystemPopup/Trade", "wait 2",
                  "press TradeCardWithSystemPopup/Trade", "until GiftBoxOpenAnimation/Continue/Prompt", "wait 1",
                  "tap 540 960", "until CardPackAnimation/Continue/Prompt", "wait 1", "tap 540 960", "wait 1",
                  "tap 540 960", "gone GiftBoxOpenAnimation", "wait 1"});
    }
  }
  watch->Report(state);
}
BENCHMARK_CAPTURE(CardCollectionPanels, ShelfScrolling, true, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CardCollectionPanels, ShelfScrollingInJapanese, true, "Japanese")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CardCollectionPanels, TradeCornerOpening, false, "English")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CardCollectionPanels, TradeCornerOpeningInJapanese, false, "Japanese")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The card collection's unlock popup at its level, and its tutorial's overlays: the footer's button pointed at, the
// info button and its page, the first book highlighted and its page, and the closing bubble (8 ms).
void CardCollectionTutorial(benchmark::State& state, const std::string& language) {
  ReturningPlayer player({"language " + language, "set tutorials cards", "set level 20", "downloads fetch JourneyEvent",
                          "restart", "expect started yes"});
  player.Run(
      {"close Journey JourneyGoldPassPopup LuckySpinPopup VideoMeterPopup LeaguePopup LadyBugLeaguePopup "
       "LadyBugIntroPopup",
       "wait 12",
       "close Journey JourneyGoldPassPopup CarRacePopup LeaguePopup LadyBugLeaguePopup Endless1 "
       "LadyBugIntroPopup"});
  WatchFrames(state, player, [&] {
    player.Run({"until CardCollectionUnlockedPopup/Dismiss 30", "wait 1", "press CardCollectionUnlockedPopup/Dismiss",
                "until IconArrow", "wait 1", "press CardCollectionIcon/Button", "until InfoStep/Info", "wait 1",
                "press InfoStep/Info", "wait 1", "press Info/Back", "until HighlightStep/Tooltip", "wait 1",
                "press Cover", "until CollectAllTooltip/Continue", "wait 1.5", "press CollectAllTooltip/Continue",
                "gone CollectAllTooltip", "wait 1"});
  });
}
BENCHMARK_CAPTURE(CardCollectionTutorial, English, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CardCollectionTutorial, Japanese, "Japanese")->Iterations(1)->Unit(benchmark::kMillisecond);
FRAMES(Saving, "set coins 100", "wait 2");
FRAMES(Settings, "press Menu/Parent", "press Panel/Settings", "wait 2");
FRAMES(OpeningLevel, "press PlayButton", "wait 4");
FRAMES(Shop, "press Coins/Parent", "wait 2");
// The shop's list dragged down and back up as a player scrolls it, a drag each 0.8 s, counted from the first drag; the
// budget is 2 ms.
void ShopScrolling(benchmark::State& state) {
  ReturningPlayer player;
  player.Run({"wait 3", "press Coins/Parent", "until CloseShop", "wait 2"});
  WatchFrames(state, player, [&] {
    for (int drag = 0; drag < 4; ++drag) {
      player.Run({"drag 540 1400 540 500 0.4", "wait 0.4", "drag 540 500 540 1400 0.4", "wait 0.4"});
    }
  });
}
BENCHMARK(ShopScrolling)->Iterations(1)->Unit(benchmark::kMillisecond);
// The collection's first opening, its shelf flung down and up, a book's page, the info page, and the way back to the
// town.
const Script CardCollectionVisit{"press CardCollectionIcon/Button",
                                 "until Bookshelf/Books",
                                 "wait 1",
                                 "drag 540 1600 540 400 0.2",
                                 "wait 2",
                                 "drag 540 400 540 1600 0.2",
                                 "wait 2",
                                 "tap 200 600",
                                 "wait 1",
                                 "press CardPage/Back",
                                 "wait 1",
                                 "press Bookshelf/Info",
                                 "wait 1",
                                 "press Info/Back",
                                 "wait 1",
                                 "press Bookshelf/Exit",
                                 "until PlayButton",
                                 "wait 1"};
// A card pack bought, opened, its cards placed at once and sent to the collection; then a completed book presented.
const Script CardPackBought{"set coins 1000",
                            "press Coins/Parent",
                            "wait 1",
                            "drag 540 1500 540 300 0.3",
                            "drag 540 1500 540 300 0.3",
                            "wait 1",
                            "press CardPacks/Buy",
                            "until CardPackAnimation/Cards/CardPackCard",
                            "tap 540 960",
                            "until CardPackAnimation/Continue/Prompt",
                            "wait 1",
                            "tap 540 960",
                            "gone CardPackAnimation",
                            "press CloseShop",
                            "wait 1",
                            "book 1",
                            "until SetCompleteView/Continue/Prompt",
                            "wait 1",
                            "tap 540 960",
                            "gone SetCompleteView",
                            "wait 1"};
// A card of a new pack close up from its book's page: its book's flight out, its rarity and button, and its flight
// back.
const Script CardCloseUp{"set coins 1000",
                         "press Coins/Parent",
                         "wait 1",
                         "drag 540 1500 540 300 0.3",
                         "drag 540 1500 540 300 0.3",
                         "wait 1",
                         "press CardPacks/Buy",
                         "until CardPackAnimation/Continue/Prompt",
                         "wait 1",
                         "tap 540 960",
                         "gone CardPackAnimation",
                         "press CloseShop",
                         "press CardCollectionIcon/Button",
                         "until Bookshelf/Books",
                         "press NewBadge",
                         "until CardPage/New",
                         "wait 1",
                         "tap CardPage/New",
                         "until Focus/Flying/Skin/Flight",
                         "until Focus/Content/Send",
                         "wait 1",
                         "press Focus/Content/Close",
                         "gone CardPage/Focus",
                         "wait 1"};
#define FRAMES_IN_BOTH(name, script)                                                                \
  BENCHMARK_CAPTURE(Frames, name, "English", script)->Iterations(1)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(Frames, name##InJapanese, "Japanese", script)->Iterations(1)->Unit(benchmark::kMillisecond)
FRAMES_IN_BOTH(CardCollection, CardCollectionVisit);
FRAMES_IN_BOTH(CardPackOpening, CardPackBought);
FRAMES_IN_BOTH(CardFocus, CardCloseUp);
// The profile with its grid of avatars, and then its shop of bundles.
FRAMES(Profile, "press Menu/Parent", "press MainMenuView/Profile", "wait 2", "press PlayerProfilePopup/AddMore",
       "wait 2");
// The profile's set-up popup, which asks a player without a profile for a name at the start, filled in and saved; the
// budget is 8 ms. The frames are watched from the end of the start-up sequence.
void ProfileSetup(benchmark::State& state, const std::string& language) {
  ReturningPlayer player;
  player.Run({"language " + language, "set profile due", "set level 11", "restart"});
  const auto watch = player.driver.GetRuntime().ProcessScope().Make<FrameWatch>();
  watch->Start();
  player.Run({"expect started yes"});
  watch->frames.clear();
  for (auto _ : state) {
    // The frames before the popup's first are the session's first in the town.
    player.Run({"expect popup PlayerSetupProfilePopup"});
    const auto first = watch->frames.end() - 1;
    state.counters["town_worst_ms"] = *std::max_element(watch->frames.begin(), first);
    const auto popupFrom = first - watch->frames.begin();
    player.Run({"until PlayerSetupProfilePopup/Save", "wait 1", "press PlayerSetupProfilePopup/Name/Field", "type Tama",
                "press PlayerSetupProfilePopup/Save", "gone PlayerSetupProfilePopup", "wait 2"});
    state.counters["popup_worst_ms"] = *std::max_element(watch->frames.begin() + popupFrom, watch->frames.end());
  }
  watch->Report(state);
}
BENCHMARK_CAPTURE(ProfileSetup, English, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProfileSetup, Japanese, "Japanese")->Iterations(1)->Unit(benchmark::kMillisecond);
// The town's first frames after a returning player's start, in a process whose earlier start showed no town; the
// budget is 8 ms. The frames are watched from the end of the start-up sequence.
void TownAfterStart(benchmark::State& state, const std::string& language) {
  ReturningPlayer player({"set tutorials done", "set level 5", "set town 7", "language " + language, "restart"});
  const auto watch = player.driver.GetRuntime().ProcessScope().Make<FrameWatch>();
  watch->Start();
  player.Run({"expect started yes"});
  watch->frames.clear();
  for (auto _ : state) player.Run({"wait 3"});
  watch->Report(state);
}
BENCHMARK_CAPTURE(TownAfterStart, English, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TownAfterStart, Japanese, "Japanese")->Iterations(1)->Unit(benchmark::kMillisecond);
// Levels, their end, the town again and its building, with the player saved along the way.
FRAMES(PlayingOn, "play 2", "wait 2");
// Japanese screens show more characters than the glyphs drawn ahead cover.
FRAMES_IN("Japanese", SettingsInJapanese, "press Menu/Parent", "press Panel/Settings", "wait 2");
FRAMES_IN("Japanese", ShopInJapanese, "press Coins/Parent", "wait 2");
FRAMES_IN("Japanese", ProfileInJapanese, "press Menu/Parent", "press MainMenuView/Profile", "wait 2",
          "press PlayerProfilePopup/AddMore", "wait 2");

// The wheel and then the video meter, which open by themselves in the town once a player has reached them; the
// budget is 8 ms. The frames are watched from the first after the start.
void EventPopups(benchmark::State& state, const std::string& language) {
  ReturningPlayer player;
  player.Run({"language " + language, "set level 60", "restart", "expect started yes"});
  WatchFrames(state, player, [&] {
    player.Run({"until LuckySpinPopup 40", "wait 2", "press LuckySpinPopup/Close", "until VideoMeterPopup 20", "wait 2",
                "press VideoMeterPopup/Close", "wait 1"});
  });
}
BENCHMARK_CAPTURE(EventPopups, English, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EventPopups, Japanese, "Japanese")->Iterations(1)->Unit(benchmark::kMillisecond);

// The calendar's day of sales, a Tuesday: the clock starts on a Wednesday afternoon.
constexpr const char* ToTuesday = "advance 475488";
constexpr const char* OfferPopupsThatOpenByThemselves =
    "close Template1-Meadow-OfferPopup Template2-Harvest-OfferPopup Template3-Coins-OfferPopup "
    "Template5-Picnic-OfferPopup Template6-Sunset-OfferPopup ChooseOne-Garden-OfferPopup LadyBugIntroPopup "
    "Journey JourneyGoldPassPopup LadyBugLeaguePopup";

// Taps the icon, waits for a part of its popup, lets the popup stand and closes it again.
void OpenFromIconAndClose(ReturningPlayer& player, const std::string& icon, const std::string& popup,
                          const std::string& shownPart) {
  player.Run({fmt::format("press {}/Button", icon), fmt::format("until {}/{}", popup, shownPart), "wait 2",
              fmt::format("press {}/Close", popup), fmt::format("gone {}", popup), "wait 1"});
}

// The popup of a sale icon, opened for the first time from its icon on the day of sales; the budget is 8 ms.
void OfferPopup(benchmark::State& state, const std::string& language, const std::string& icon,
                const std::string& popup) {
  ReturningPlayer player;
  player.Run({"language " + language, "set level 11", ToTuesday, "restart", "expect started yes",
              "expect server-level 11", "restart", "expect started yes", OfferPopupsThatOpenByThemselves, "wait 1"});
  WatchFrames(state, player, [&] { OpenFromIconAndClose(player, icon, popup, "Close"); });
}
#define OFFER_POPUP(name, icon, popup)                                                                                \
  BENCHMARK_CAPTURE(OfferPopup, name##English, "English", icon, popup)->Iterations(1)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(OfferPopup, name##Japanese, "Japanese", icon, popup)->Iterations(1)->Unit(benchmark::kMillisecond)
OFFER_POPUP(Template1, "SaleIcon-Meadow", "Template1-Meadow-OfferPopup");
OFFER_POPUP(Template2, "SaleIcon-Harvest", "Template2-Harvest-OfferPopup");
OFFER_POPUP(Template3, "SaleIcon-Coins", "Template3-Coins-OfferPopup");
OFFER_POPUP(Template5, "SaleIcon-Picnic", "Template5-Picnic-OfferPopup");
OFFER_POPUP(Template6, "SaleIcon-Sunset", "Template6-Sunset-OfferPopup");
OFFER_POPUP(ChooseOne, "SaleIcon-Garden", "ChooseOne-Garden-OfferPopup");

// The popup of an event's icon for a player below the event's level, which tells from which level it opens, first
// opened from its icon; the budget is 8 ms. The popup is left out of those closed as the town opens, so that a preview
// that opened by itself would stop the row.
void EventPreview(benchmark::State& state, const std::string& language, int level, const std::string& icon,
                  const std::string& popup, const std::string& shownPart) {
  std::string closed =
      "close LuckySpinPopup VideoMeterPopup CarRacePopup KnightsChallengeIntroPopup DuelPopup LeaguePopup Endless1 "
      "LadyBugIntroPopup LadyBugLeaguePopup Journey JourneyGoldPassPopup";
  closed.erase(closed.find(" " + popup + " "), popup.size() + 1);
  ReturningPlayer player;
  player.Run({"language " + language, fmt::format("set level {}", level), "restart", "expect started yes", closed,
              "wait 12", closed, fmt::format("until {}/Button", icon), "wait 1"});
  WatchFrames(state, player, [&] { OpenFromIconAndClose(player, icon, popup, shownPart); });
}
#define EVENT_PREVIEW(name, level, icon, popup, shownPart)                                     \
  BENCHMARK_CAPTURE(EventPreview, name, "English", level, icon, popup, shownPart)              \
      ->Iterations(1)                                                                          \
      ->Unit(benchmark::kMillisecond);                                                         \
  BENCHMARK_CAPTURE(EventPreview, name##InJapanese, "Japanese", level, icon, popup, shownPart) \
      ->Iterations(1)                                                                          \
      ->Unit(benchmark::kMillisecond)
EVENT_PREVIEW(League, 12, "LeagueIcon", "LeaguePopup", "Intro/Preview/Button");
EVENT_PREVIEW(CarRace, 9, "CarRaceIcon", "CarRacePopup", "Preview/Button");
EVENT_PREVIEW(LadyBugLeague, 26, "LadyBugLeagueIconView", "LadyBugLeaguePopup", "Intro/Preview/Timer");
EVENT_PREVIEW(Knights, 32, "KnightsChallengeIcon", "KnightsChallengeIntroPopup", "Preview/Button");
EVENT_PREVIEW(Duel, 37, "DuelIcon", "DuelPopup", "Preview");

// The offer that ends the ads between levels, its popup opened for the first time from its icon; the budget is 8 ms.
// Its round is away on Wednesdays, the benchmark's first day, so the clock moves on to the Thursday.
void RemoveAdOfferPopup(benchmark::State& state, const std::string& language) {
  ReturningPlayer player;
  player.Run({"language " + language, "set level 41", "advance 43200", "restart", "expect started yes",
              "expect server-level 41", "restart", "expect started yes",
              "close LuckySpinPopup VideoMeterPopup CarRacePopup LeaguePopup Endless1 Endless2 Journey "
              "JourneyGoldPassPopup KnightsChallengeIntroPopup DuelPopup LadyBugLeaguePopup LadyBugIntroPopup "
              "AvatarOfferPopup",
              "until RemoveInterstitialAdOfferIcon/Button", "wait 1"});
  WatchFrames(state, player, [&] {
    OpenFromIconAndClose(player, "RemoveInterstitialAdOfferIcon", "RemoveInterstitialAdOfferPopup", "Buy");
  });
}
BENCHMARK_CAPTURE(RemoveAdOfferPopup, English, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RemoveAdOfferPopup, Japanese, "Japanese")->Iterations(1)->Unit(benchmark::kMillisecond);

// The town on the day of sales of a player whom every offer reaches: the six sale icons, the endless offer's, the
// avatar offer's and the ad-free offer's beside those of the live events; the budget is 1 ms at the 99th percentile.
void TownWithOfferIcons(benchmark::State& state) {
  ReturningPlayer player;
  player.Run({"set level 41", ToTuesday, "restart", "expect started yes", "expect server-level 41", "restart",
              "expect started yes", "wait 12",
              fmt::format("{} LuckySpinPopup VideoMeterPopup CarRacePopup LeaguePopup Endless1 Endless2 "
                          "KnightsChallengeIntroPopup DuelPopup AvatarOfferPopup RemoveInterstitialAdOfferPopup",
                          OfferPopupsThatOpenByThemselves)});
  for (const char* icon :
       {"SaleIcon-Meadow", "SaleIcon-Harvest", "SaleIcon-Coins", "SaleIcon-Picnic", "SaleIcon-Sunset",
        "SaleIcon-Garden", "SaleIcon-Endless", "AvatarOfferIcon", "RemoveInterstitialAdOfferIcon"}) {
    player.Run({fmt::format("until {}/Button", icon)});
  }
  player.Run({"wait 3"});
  const auto watch = player.driver.GetRuntime().ProcessScope().Make<FrameWatch>();
  watch->Start();
  for (auto _ : state) player.Run({"wait 20"});
  watch->Report(state);
}
BENCHMARK(TownWithOfferIcons)->Iterations(1)->Unit(benchmark::kMillisecond);

// The avatar offer's popup, opened for the first time from its icon, with its three bundles of avatars; the budget is
// 8 ms.
void AvatarOfferPopup(benchmark::State& state, const std::string& language) {
  ReturningPlayer player;
  player.Run({"language " + language, "set level 22", "restart", "expect started yes", "expect server-level 22",
              "restart", "expect started yes",
              "close LuckySpinPopup VideoMeterPopup CarRacePopup LeaguePopup Journey JourneyGoldPassPopup "
              "LadyBugLeaguePopup LadyBugIntroPopup",
              "until AvatarOfferIcon/Button", "wait 1"});
  WatchFrames(state, player, [&] { OpenFromIconAndClose(player, "AvatarOfferIcon", "AvatarOfferPopup", "BuyAll"); });
}
BENCHMARK_CAPTURE(AvatarOfferPopup, English, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AvatarOfferPopup, Japanese, "Japanese")->Iterations(1)->Unit(benchmark::kMillisecond);

// Each layout of the endless offer opened for the first time from its sale icon, in a round of its own; the budget is
// 8 ms.
void EndlessPopups(benchmark::State& state, const std::string& language, const std::string& layout,
                   const std::string& toItsRound) {
  ReturningPlayer player;
  player.Run({"language " + language, "set level 31", toItsRound, "restart", "expect started yes",
              "expect server-level 31", "restart", "expect started yes", "wait 12",
              "close Endless1 Endless2 LuckySpinPopup VideoMeterPopup KnightsChallengeIntroPopup DuelPopup LeaguePopup "
              "LadyBugLeaguePopup Journey JourneyGoldPassPopup "
              "CarRacePopup LadyBugIntroPopup",
              "wait 1"});
  WatchFrames(state, player, [&] {
    player.Run({"press SaleIcon-Endless/Button", "wait 1"});
    player.Run({fmt::format("until {}/Close 20", layout), "wait 2", fmt::format("press {}/Close", layout),
                fmt::format("gone {}", layout), "wait 1"});
  });
}
// The clock starts in a round of the column of cells; the next one has the bar.
#define ENDLESS_POPUP(layout, toItsRound)                                               \
  BENCHMARK_CAPTURE(EndlessPopups, layout, "English", #layout, toItsRound)              \
      ->Iterations(1)                                                                   \
      ->Unit(benchmark::kMillisecond);                                                  \
  BENCHMARK_CAPTURE(EndlessPopups, layout##InJapanese, "Japanese", #layout, toItsRound) \
      ->Iterations(1)                                                                   \
      ->Unit(benchmark::kMillisecond)
ENDLESS_POPUP(Endless1, "advance 40000");
ENDLESS_POPUP(Endless2, "wait 0");

// The ladybug league's popup, first opened from its icon on its invitation, then its rules; the budget is 8 ms.
void LadyBugLeaguePopup(benchmark::State& state, const std::string& language) {
  ReturningPlayer player;
  // The invitation comes by itself with the poll after the server has heard of the level.
  player.Run({"language " + language, "set level 31", "restart", "expect started yes", "wait 12",
              "close LuckySpinPopup VideoMeterPopup CarRacePopup KnightsChallengeIntroPopup DuelPopup LeaguePopup "
              "LadyBugIntroPopup LadyBugLeaguePopup Journey JourneyGoldPassPopup",
              "until LadyBugLeagueIconView/Button", "wait 1"});
  WatchFrames(state, player, [&] {
    player.Run({"press LadyBugLeagueIconView/Button", "until LadyBugLeaguePopup/Intro/Play", "wait 2",
                "press LadyBugLeaguePopup/InfoButton", "wait 1", "press LadyBugLeaguePopup/Close",
                "gone LadyBugLeaguePopup", "wait 1"});
  });
}
BENCHMARK_CAPTURE(LadyBugLeaguePopup, English, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LadyBugLeaguePopup, Japanese, "Japanese")->Iterations(1)->Unit(benchmark::kMillisecond);

// The ladybug league's result, opening by itself after the league has ended for a player with three won levels in it;
// the budget is 8 ms.
void LadyBugLeagueResult(benchmark::State& state, const std::string& language) {
  ReturningPlayer player;
  const std::string popups =
      "close LuckySpinPopup VideoMeterPopup CarRacePopup KnightsChallengeIntroPopup DuelPopup LeaguePopup Endless1 "
      "LadyBugIntroPopup Journey JourneyGoldPassPopup";
  player.Run({"language " + language, "set level 31", "restart", "expect started yes", "advance 172800", "restart",
              "expect started yes", popups, "wait 12", popups, "until LadyBugLeaguePopup/Intro/Play 30",
              "press LadyBugLeaguePopup/Intro/Play", "expect context Game", "play 3", "restart", "expect started yes",
              "close LadyBugRewardAnimationView/Celebration/TapArea ChestAnimation/Shield CardPackAnimation/Shield " +
                  popups.substr(6) + " LadyBugLeaguePopup",
              "advance 21700"});
  WatchFrames(state, player,
              [&] { player.Run({"wait 12", popups, "until LadyBugLeaguePopup/Result/Lose 30", "wait 2"}); });
}
BENCHMARK_CAPTURE(LadyBugLeagueResult, English, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LadyBugLeagueResult, Japanese, "Japanese")->Iterations(1)->Unit(benchmark::kMillisecond);

// A player of the ladybug league: joined from its invitation, with twelve won levels in it, which rank among the
// places that pay.
Script JoinedLadyBugLeague(const std::string& language, const std::string& popups) {
  return {"language " + language,
          "set level 31",
          "restart",
          "expect started yes",
          "advance 172800",
          "restart",
          "expect started yes",
          popups,
          "wait 12",
          popups,
          "until LadyBugLeaguePopup/Intro/Play 30",
          "press LadyBugLeaguePopup/Intro/Play",
          "expect context Game",
          "play 12",
          "restart",
          "expect started yes",
          "close LadyBugRewardAnimationView/Celebration/TapArea ChestAnimation/Shield CardPackAnimation/Shield " +
              popups.substr(6) + " LadyBugLeaguePopup"};
}
// Two days on, the journey's next season opens its road by itself at the start.
const std::string LadyBugLeaguePopups =
    "close LuckySpinPopup VideoMeterPopup CarRacePopup KnightsChallengeIntroPopup DuelPopup LeaguePopup Endless1 "
    "LadyBugIntroPopup Journey JourneyGoldPassPopup";

// The claim of the ended ladybug league's place without a chest: the participation scene, from the tap on the claim
// to the coins' flight after the tap that ends it; the budget is 8 ms.
void LadyBugLeagueClaim(benchmark::State& state, const std::string& language) {
  ReturningPlayer player;
  player.Run(JoinedLadyBugLeague(language, LadyBugLeaguePopups));
  player.Run({"advance 21700", "wait 12", LadyBugLeaguePopups, "until LadyBugLeaguePopup/Result/Lose 30", "wait 2"});
  WatchFrames(state, player, [&] {
    player.Run({"press LadyBugLeaguePopup/Claim",
                "until LadyBugLeagueParticipationRewardView/TapToContinue/Holder/Prompt 10", "wait 1", "tap 540 960",
                "gone LadyBugLeagueParticipationRewardView/TapArea 10", "wait 2"});
  });
}
BENCHMARK_CAPTURE(LadyBugLeagueClaim, English, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LadyBugLeagueClaim, Japanese, "Japanese")->Iterations(1)->Unit(benchmark::kMillisecond);

// The ladybug league's running ranking, a group of 30 in rows of 182 pixels, flung down and up; the budget is 2 ms.
void LadyBugLeagueRanking(benchmark::State& state) {
  ReturningPlayer player;
  player.Run(JoinedLadyBugLeague("English", LadyBugLeaguePopups));
  player.Run({"press LadyBugLeagueIconView/Button", "until LadyBugLeaguePopup/Leaderboard", "wait 2"});
  WatchFrames(state, player, [&] {
    player.Run({"drag 540 1500 540 700 0.2", "wait 2", "drag 540 1500 540 700 0.2", "wait 2",
                "drag 540 700 540 1500 0.2", "wait 2", "drag 540 700 540 1500 0.2", "wait 2"});
  });
}
BENCHMARK(LadyBugLeagueRanking)->Iterations(1)->Unit(benchmark::kMillisecond);

// The town's return after a win in the ladybug league, from the win's claim to the end of its icon's score; the budget
// is 8 ms.
void LadyBugLeagueIconScore(benchmark::State& state) {
  ReturningPlayer player;
  player.Run(JoinedLadyBugLeague("English", LadyBugLeaguePopups));
  for (auto _ : state) {
    player.Run({"play 1", "wait 8"});
    const auto watch = player.driver.GetRuntime().ProcessScope().Make<FrameWatch>();
    watch->Start();
    player.Run({"press Claim", "until LadyBugLeagueIconView/Gained", "gone LadyBugLeagueIconView/Gained", "wait 1"});
    watch->Report(state);
  }
}
BENCHMARK(LadyBugLeagueIconScore)->Iterations(1)->Unit(benchmark::kMillisecond);

// The play-on and the exit popups of a lost level with caught bugs at stake, each showing the jar at its first
// opening; the budget is 8 ms.
void LadyBugJarPopups(benchmark::State& state, const std::string& language) {
  ReturningPlayer player;
  player.Run({"language " + language, "set level 21", "set coins 2000", "restart", "expect started yes", "wait 12",
              "close LuckySpinPopup VideoMeterPopup CarRacePopup LeaguePopup Journey JourneyGoldPassPopup "
              "LadyBugIntroPopup LadyBugLeaguePopup",
              "until LadyBugProgressView/Bar/Button 30", "press PlayButton", "expect context Game", "lose",
              "until PlayOnPopup/Decline", "wait 1"});
  WatchFrames(state, player, [&] {
    player.Run({"press PlayOnPopup/Decline", "until PlayOnPopup/Count", "wait 1", "press PlayOnPopup/Stay",
                "gone PlayOnPopup 5", "wait 1", "press Header/Exit", "until GameExitConfirmationPopup/Count", "wait 1",
                "press GameExitConfirmationPopup/Stay", "gone GameExitConfirmationPopup 5", "wait 1"});
  });
}
BENCHMARK_CAPTURE(LadyBugJarPopups, English, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LadyBugJarPopups, Japanese, "Japanese")->Iterations(1)->Unit(benchmark::kMillisecond);

// The ladybug round's intro at its first opening: it opens by itself after the race's offer at the second poll. The
// frames are watched from the start, the other popups' openings among them; the budget is 8 ms.
void LadyBugIntro(benchmark::State& state, const std::string& language) {
  ReturningPlayer player;
  player.Run({"language " + language, "set level 21", "restart", "expect started yes"});
  WatchFrames(state, player, [&] {
    player.Run({"wait 12",
                "close LuckySpinPopup VideoMeterPopup CarRacePopup LeaguePopup Journey JourneyGoldPassPopup "
                "LadyBugLeaguePopup",
                "until LadyBugIntroPopup/Play 30", "wait 1", "press LadyBugIntroPopup/Close",
                "gone LadyBugIntroPopup"});
  });
}
BENCHMARK_CAPTURE(LadyBugIntro, English, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LadyBugIntro, Japanese, "Japanese")->Iterations(1)->Unit(benchmark::kMillisecond);

// The ladybug tutorial's two bubbles, at the bug's slot as the level opens and at the jar after the fifth tile, the
// jar's info popup in the level, first opened from the jar, and the celebration of the bar's first step after the
// third won level, from the jar's flight to the prompt and the tap; the budget is 8 ms.
void LadyBugScreens(benchmark::State& state, const std::string& language) {
  ReturningPlayer player;
  const Script claim{"wait 1.5", "tap 540 1400", "until Claim", "wait 1", "press Claim"};
  const Script backInTown{"expect context Town",
                          "close LeaguePopup Journey JourneyGoldPassPopup LadyBugLeaguePopup LadyBugIntroPopup"};
  player.Run({"language " + language, "set level 21", "restart", "expect started yes", "wait 12",
              "close LuckySpinPopup VideoMeterPopup CarRacePopup LeaguePopup Journey JourneyGoldPassPopup "
              "LadyBugIntroPopup LadyBugLeaguePopup",
              "until LadyBugProgressView/Bar/Button 30", "wait 1"});
  const auto watch = player.driver.GetRuntime().ProcessScope().Make<FrameWatch>();
  watch->Start();
  player.Run({"wait 0.1"});
  const auto worst = [&] { return std::ranges::max(watch->frames); };
  for (auto _ : state) {
    // The frames from the tap on Play include the level's opening.
    watch->frames.clear();
    player.Run({"press PlayButton", "until LadyBugTutorialView/Bubble/Continue 20", "wait 1"});
    state.counters["tutorial_slot_worst_ms"] = worst();
    player.Run({"press LadyBugTutorialView/Bubble/Continue", "wait 1"});
    watch->frames.clear();
    player.Run({"cell 7", "cell 23", "cell 13", "cell 14", "cell 42", "until LadyBugTutorialView/Bubble/Continue 10",
                "wait 1"});
    state.counters["tutorial_jar_worst_ms"] = worst();
    player.Run({"press LadyBugTutorialView/Bubble/Continue", "wait 1"});
    watch->frames.clear();
    player.Run({"press LadyBugInGameIcon/Content/Button", "until LadyBugInGameInfo/Close", "wait 1",
                "press LadyBugInGameInfo/Close", "gone LadyBugInGameInfo"});
    std::vector<double> info = watch->frames;
    for (const Script& script : {Script{"win"}, claim, backInTown, Script{"play 1"}, claim, backInTown,
                                 Script{"play 1"}, claim, Script{"until LadyBugRewardAnimationView/JarHolder 20"}}) {
      player.Run(script);
    }
    watch->frames.clear();
    player.Run({"until LadyBugRewardAnimationView/Celebration/TapToContinue/Holder/Prompt 20", "wait 1",
                "press LadyBugRewardAnimationView/Celebration/TapArea", "expect context Town", "wait 2"});
    std::ranges::sort(info);
    std::ranges::sort(watch->frames);
    state.counters["info_worst_ms"] = info.back();
    state.counters["celebration_p99_ms"] = watch->frames[watch->frames.size() * 99 / 100];
    state.counters["celebration_worst_ms"] = watch->frames.back();
  }
}
BENCHMARK_CAPTURE(LadyBugScreens, English, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LadyBugScreens, Japanese, "Japanese")->Iterations(1)->Unit(benchmark::kMillisecond);

// The race's scene and the knights' intro popup, each opened for the first time from its icon, and the knights'
// points at the end of a won level; the budget is 8 ms.
void EventScenes(benchmark::State& state, const std::string& language) {
  ReturningPlayer player;
  // The race's and the knights' offers come with the poll after the server has heard of the level.
  player.Run({"language " + language, "set level 36", "restart", "expect started yes", "wait 12",
              "close LuckySpinPopup VideoMeterPopup CarRacePopup KnightsChallengeIntroPopup LeaguePopup "
              "LadyBugLeaguePopup LadyBugIntroPopup Journey JourneyGoldPassPopup",
              "wait 3"});
  WatchFrames(state, player, [&] {
    player.Run({"press CarRaceIcon/Button",
                "press CarRacePopup/Start",
                "until Track/Close",
                "wait 3",
                "press Track/Close",
                "until PlayButton",
                "wait 1",
                "press KnightsChallengeIcon/Button",
                "until KnightsChallengeIntroPopup/StartButton",
                "wait 2",
                "press KnightsChallengeIntroPopup/InfoButton",
                "wait 1",
                "press KnightsChallengeIntroPopup/Back",
                "wait 1",
                "set coins 500",
                "press KnightsChallengeIntroPopup/StartButton",
                "until KnightsChallengeIntroPopup/Play 40",
                "press KnightsChallengeIntroPopup/Play",
                "solve",
                "text KnightsChallengeLevelEndAnim/Points 3",
                "wait 2"});
  });
}
BENCHMARK_CAPTURE(EventScenes, English, "English")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EventScenes, Japanese, "Japanese")->Iterations(1)->Unit(benchmark::kMillisecond);

// A screen first seen after `setup`, such as one that an event opens at a poll or at the end of its round: the lost
// race's retry popup, the won race's collect with its flight to the header, the knights' result, the league's result
// and its rank-down, the stars week's result with the winner's chest or a later place's prize, and the journey's season
// ending with its road open and paying its gold chest; then the tutorials, the panels and the popups below. The budget
// is 8 ms.
void FirstOpenings(benchmark::State& state, const std::string& language, const Script& setup, const Script& watched) {
  ReturningPlayer player;
  player.Run({"language " + language});
  player.Run(setup);
  WatchFrames(state, player, [&] { player.Run(watched); });
}
#define FIRST_OPENING(name, setup, ...)                                                      \
  BENCHMARK_CAPTURE(FirstOpenings, name, "English", setup, Script{__VA_ARGS__})              \
      ->Iterations(1)                                                                        \
      ->Unit(benchmark::kMillisecond);                                                       \
  BENCHMARK_CAPTURE(FirstOpenings, name##InJapanese, "Japanese", setup, Script{__VA_ARGS__}) \
      ->Iterations(1)                                                                        \
      ->Unit(benchmark::kMillisecond)
// The player's device holds the race's pictures from an earlier session, so that its offer comes first.
const Script JoinedRace{
    "set level 20",
    "downloads fetch CarRaceEvent",
    "restart",
    "expect started yes",
    "close LuckySpinPopup VideoMeterPopup LeaguePopup Journey JourneyGoldPassPopup LadyBugLeaguePopup",
    "until CarRacePopup/Start 20",
    "press CarRacePopup/Start",
    "until Track/Close",
    "wait 3",
    "press Track/Close",
    "expect context Town",
    "close LeaguePopup Journey JourneyGoldPassPopup LadyBugLeaguePopup"};
Script Then(Script script, const Script& more) {
  script.insert(script.end(), more.begin(), more.end());
  return script;
}
// The ladybug's next round, the journey and the league open at the same poll, ahead of the retry.
FIRST_OPENING(CarRaceRetry, Then(JoinedRace, {"ads fill", "advance 21600"}), "wait 12",
              "close LadyBugIntroPopup Journey JourneyGoldPassPopup LeaguePopup LadyBugLeaguePopup",
              "until CarRaceRetryPopup/Ad", "wait 2");
FIRST_OPENING(CarRaceCollect,
              Then(JoinedRace, {"play 2", "until Claim", "wait 1", "press Claim", "expect context Town"}),
              "until Track/Collect 20", "wait 1", "press Track/Collect", "until TapToContinue/Prompt", "wait 1",
              "tap 540 1400", "expect context Town", "wait 2");
FIRST_OPENING(KnightsResult,
              Script({"set level 36",
                      "set coins 500",
                      "downloads fetch CarRaceEvent",
                      "restart",
                      "expect started yes",
                      "close LuckySpinPopup VideoMeterPopup Journey JourneyGoldPassPopup LadyBugLeaguePopup",
                      "until CarRacePopup 20",
                      "press CarRacePopup/Close",
                      "close LeaguePopup LadyBugIntroPopup LadyBugLeaguePopup Journey JourneyGoldPassPopup",
                      "until KnightsChallengeIntroPopup",
                      "press KnightsChallengeIntroPopup/StartButton",
                      "until KnightsChallengeIntroPopup/Play 40",
                      "press KnightsChallengeIntroPopup/Play",
                      "solve",
                      "until KnightsChallengeLevelEndAnim/Points",
                      "wait 1.5",
                      "tap 540 1400",
                      "until Claim",
                      "wait 1",
                      "press Claim",
                      "expect context Town",
                      "close LeaguePopup LadyBugLeaguePopup Journey JourneyGoldPassPopup CarRacePopup",
                      "advance 3700"}),
              "wait 12", "until KnightsChallengeResultPopup", "wait 2");

// The scenarios' calendars are timed from the driver's first day, a fortnight after the benchmark's.
constexpr const char* ToTheDriversDay = "advance 1289088";
const std::string LeaguePopupsBesides =
    "close Journey JourneyGoldPassPopup LuckySpinPopup VideoMeterPopup KnightsChallengeIntroPopup DuelPopup "
    "CarRacePopup "
    "LadyBugLeaguePopup/Close LadyBugLeaguePopup/Claim LadyBugLeagueParticipationRewardView/TapArea "
    "ChestAnimation/Shield "
    "Endless1 Endless2 LadyBugIntroPopup";
// Thirty wins in a Bronze league of the driver's calendar, which rank high enough to move up.
const Script WonLeague{ToTheDriversDay,
                       "set level 20",
                       "restart",
                       "expect started yes",
                       LeaguePopupsBesides + " LeaguePopup",
                       "advance 66600",
                       "restart",
                       "expect started yes",
                       LeaguePopupsBesides + " LeaguePopup",
                       "play 30",
                       "restart",
                       "expect started yes",
                       LeaguePopupsBesides + " LeaguePopup"};
// The ended league's result, opening by itself, and its claim.
const Script LeagueResultClaimed{"advance 245000",
                                 LeaguePopupsBesides,
                                 "until LeaguePopup/Result 30",
                                 "wait 2",
                                 "press LeaguePopup/Claim",
                                 "wait 3",
                                 "tap 540 1400",
                                 "wait 2",
                                 "gone LeaguePopup"};
FIRST_OPENING(LeagueResult, WonLeague, LeagueResultClaimed);
// Two leagues let pass after the one won drop the player back to Bronze; the league's popup follows.
FIRST_OPENING(LeagueRankDown,
              Then(Then(WonLeague, LeagueResultClaimed),
                   {"advance 530000", "restart", "expect started yes", LeaguePopupsBesides + " LeaguePopup"}),
              "wait 12", LeaguePopupsBesides, "until LeagueRankDownPopup/Info 40", "wait 1",
              "press LeagueRankDownPopup/Ok", "gone LeagueRankDownPopup", "wait 2");
// A week of the stars leaderboard with so many stars won in it; 66 place between second and tenth in every week.
const std::string StarsPopups =
    "close Journey JourneyGoldPassPopup LuckySpinPopup VideoMeterPopup KnightsChallengeIntroPopup DuelPopup "
    "CarRacePopup "
    "LeaguePopup LadyBugLeaguePopup Endless1 LadyBugIntroPopup";
Script StarsWeek(int stars) {
  return {"set level 20",
          "set stars 120",
          "restart",
          "expect started yes",
          StarsPopups,
          "wait 11",
          fmt::format("set stars {}", 120 + stars),
          "restart",
          "expect started yes",
          StarsPopups,
          "wait 11",
          "advance 605000"};
}
FIRST_OPENING(StarsWeekWon, StarsWeek(30000), "wait 12", StarsPopups, "until LeaderboardIcon/Dot 30",
              "press LeaderboardIcon/Button", "until Footer/Button", "wait 1", "press Footer/Button", "wait 5.5",
              "tap 540 1400", "wait 6", "expect context Leaderboard", "press Header/Dismiss", "expect context Town");
FIRST_OPENING(StarsWeekPrize, StarsWeek(66), "wait 12", StarsPopups, "until LeaderboardIcon/Dot 30",
              "press LeaderboardIcon/Button", "until Footer/Button", "wait 1", "press Footer/Button",
              "until TapToContinue/Prompt", "wait 1", "tap 540 960", "wait 4", "expect context Leaderboard",
              "press Header/Dismiss", "expect context Town");
// A gold pass holder past the road's last step, whose gold chest holds 800 coins, with the road open; the testers'
// panel takes the player there.
Script JourneyGoldChestFilled() {
  Script script{ToTheDriversDay,
                "set level 20",
                "restart",
                "expect started yes",
                "close LuckySpinPopup VideoMeterPopup CarRacePopup LadyBugIntroPopup",
                "close CarRacePopup LeaguePopup LadyBugIntroPopup",
                "expect context Journey",
                "press Journey/Footer/Activate",
                "press JourneyGoldPassPopup/Gold/Buy",
                "press PlatformSheet/Buy",
                "gone JourneyGoldPassPopup",
                "wait 5",
                "press Journey/Toggle",
                "press Journey/Panel/GoldChest",
                "expect context Town",
                "wait 3",
                "close JourneyGoldPassPopup LadyBugIntroPopup CarRacePopup LeaguePopup",
                "press JourneyIcon-Winter/Button",
                "expect context Journey",
                "press Journey/Footer/CollectAll 20",
                "press Journey/Skip 60",
                "until Journey/Summary/Parent/TapToContinue/Prompt 60",
                "wait 1",
                "press Journey/Summary/Parent/Claim",
                "gone Journey/Summary/Parent"};
  // The skipped card packs open one by one.
  for (int pack = 0; pack < 6; ++pack) script.insert(script.end(), {"wait 3", "tap 540 960"});
  return Then(script, {"gone CardPackAnimation", "until Journey/Footer/Bar 60", "press Journey/Toggle",
                       "press Journey/Panel/Progress/Minus", "press Journey/Panel/Progress/Minus",
                       "press Journey/Panel/Progress/Send", "expect context Town", "wait 3",
                       "close JourneyGoldPassPopup LadyBugIntroPopup CarRacePopup LeaguePopup",
                       "press JourneyIcon-Winter/Button", "expect context Journey", "press Journey/Footer/CollectAll",
                       "gone Journey/Footer/CollectAll 30", "settle", "text JourneyGoldChestCell/Tooltip/Coins 800"});
}
FIRST_OPENING(JourneySeasonEnd, JourneyGoldChestFilled(), "advance 1209600", "gone Journey/Footer",
              "until ChestAnimation/Claim/Holder/Prompt 30", "wait 1", "tap 540 960", "gone ChestAnimation",
              "expect context Town", "wait 2");

// The popups that open in the town's first seconds, closed.
const std::string TownPopups =
    "close Journey JourneyGoldPassPopup LuckySpinPopup VideoMeterPopup KnightsChallengeIntroPopup DuelPopup "
    "CarRacePopup LeaguePopup LadyBugLeaguePopup Endless1 LadyBugIntroPopup";
// The leaderboard's tutorial after a win of level 8: the star counter, the stars popup's button and the
// scene's tabs, from the tap on the win's claim.
FIRST_OPENING(LeaderboardTutorial,
              Script({"device new", "set tutorials opening", "set level 8", "restart", "expect started yes", TownPopups,
                      "play 1"}),
              "press Claim", "until StarButtonTooltip 30", "wait 1", "press Stars/Parent",
              "until LeaderboardButtonArrow", "wait 1", "press StarsPopup/Leaderboard",
              "until LeaderboardTooltip/GotIt", "wait 1", "press LeaderboardTooltip/GotIt", "press Header/Dismiss",
              "expect context Town", "wait 1");
// The profile's tutorial after two wins of a later session: the menu's button, the profile's details, its button to
// more avatars and the avatar shop, from the tap on the second win's claim.
FIRST_OPENING(ProfileTutorial,
              Script({"device new", "set tutorials done", "set profile due", "set level 11", "restart",
                      "until PlayerSetupProfilePopup/Save", "press PlayerSetupProfilePopup/Name/Field", "type Tama",
                      "press PlayerSetupProfilePopup/Save", "gone PlayerSetupProfilePopup", "play 2", "restart",
                      "expect started yes", "play 2"}),
              "press Claim", "until ProfileButtonTooltip 60", "wait 1", "press MainMenuView/Profile",
              "until DetailsTooltip/Continue", "wait 1", "press DetailsTooltip/Continue", "until AddMoreTooltip",
              "wait 1", "press PlayerProfilePopup/AddMore", "until BrowseTooltip/Continue", "wait 1",
              "press BrowseTooltip/Continue", "press ShopAvatars/Back", "press PlayerProfilePopup/Close",
              "gone PlayerProfilePopup", "wait 1");
// The shop's card packs from the collection's header, and back.
FIRST_OPENING(CardCollectionShop,
              Script({"set level 30", "restart", "expect started yes", TownPopups, "wait 12", TownPopups,
                      "press CardCollectionIcon/Button", "until Bookshelf/Books", "wait 2"}),
              "press Bookshelf/Shop", "until CardPacks/Buy", "wait 2", "press CloseShop", "until Bookshelf/Books",
              "wait 1");
const Script LuckySpinOpen{"set level 60", "restart", "expect started yes", "until LuckySpinPopup 40", "wait 2"};
// The sheet that stands in for the phone's own ad screen, from the wheel's button to watch an ad.
FIRST_OPENING(LuckySpinAdSheet, LuckySpinOpen, "press LuckySpinPopup/Price", "until WatchToEnd", "wait 1");
// The lucky spin's wheel turning after a watched ad, and the prize that it lands on, from the end of the ad.
FIRST_OPENING(LuckySpinTurn, Then(LuckySpinOpen, {"press LuckySpinPopup/Price", "until WatchToEnd"}),
              "press WatchToEnd", "wait 5", "until LuckySpinPopup/Price 20", "wait 1");
// The invitation to link a social account, after the win that ends the tutorials' levels.
FIRST_OPENING(SocialLink, Script({"set level 6", "restart", "expect started yes", "play 1", "wait 8"}), "press Claim",
              "until FbConnectPopup/Connect", "wait 1", "press FbConnectPopup/Close", "gone FbConnectPopup", "wait 1");
// The testers' panel, behind the town's button in a developer build.
FIRST_OPENING(TestersPanel,
              Script({"set level 20", "restart", "expect started yes", TownPopups, "wait 11", TownPopups}),
              "press DeveloperButton", "until DeveloperPanelPopup", "wait 2", "press DeveloperPanelPopup/Close",
              "gone DeveloperPanelPopup", "wait 1");

// Every text on the screen is laid out and drawn afresh, and then the glyphs of the new language are drawn ahead.
FRAMES(SwitchingLanguage, "language Japanese", "wait 3");

}  // namespace
}  // namespace Kelvo::Tools
