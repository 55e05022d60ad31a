// The live features' commands answered with sound replies whose values are hostile, over the real transport: whatever
// they apply, the player keeps no balance below zero, and nothing reads out of bounds.

#include <cstdio>
#include <cstdlib>

#include "analytics/firebase_recommended_analytics.h"
#include "app/shop/controller/in_game_purchase_controller.h"
#include "app/shop/model/pm_purchase_model.h"
#include "app/shop/model/popup_offer_kinds.h"
#include "meta/car_race/controller/car_race_analytics.h"
#include "meta/car_race/model/car_race_event_model.h"
#include "meta/car_race/network/car_race_cache_helper.h"
#include "meta/car_race/network/car_race_commands.h"
#include "meta/car_race/network/car_race_network_controller.h"
#include "meta/cards/model/trade_with_system_model.h"
#include "meta/cards/network/card_collection_commands.h"
#include "meta/duel/controller/duel_main_controller.h"
#include "meta/duel/duel_event_model.h"
#include "meta/duel/duel_match_model.h"
#include "meta/duel/duel_prize_ledger.h"
#include "meta/duel/network/duel_commands.h"
#include "meta/duel/network/duel_event_receiver.h"
#include "meta/duel/scene/duel_board.h"
#include "meta/journey/model/journey_main_model.h"
#include "meta/journey/network/journey_cache_helper.h"
#include "meta/journey/network/journey_sync.h"
#include "meta/knights/knights_challenge_game_model.h"
#include "meta/knights/knights_challenge_model.h"
#include "meta/knights/network/knights_challenge_commands.h"
#include "meta/knights/network/knights_challenge_event_receiver.h"
#include "meta/ladybug/model/lady_bug_league_model.h"
#include "meta/ladybug/model/lady_bug_model.h"
#include "meta/ladybug/model/lady_bug_progress_bar_model.h"
#include "meta/ladybug/network/lady_bug_cache_helper.h"
#include "meta/ladybug/network/lady_bug_event_receiver.h"
#include "meta/leaderboard/model/leaderboard_model.h"
#include "meta/leaderboard/network/leaderboard_commands.h"
#include "meta/league/lady_bug/lady_bug_league_network.h"
#include "meta/league/model/league_model.h"
#include "meta/league/network/event_league_receiver.h"
#include "meta/league/network/league_cache_helper.h"
#include "meta/league/network/league_commands.h"
#include "meta/live_events/hub/event_interactors.h"
#include "meta/live_events/hub/event_response_providers.h"
#include "meta/live_events/hub/event_routing.h"
#include "meta/live_events/lucky_spin/lucky_spin_interactor.h"
#include "meta/live_events/lucky_spin/lucky_spin_model.h"
#include "meta/live_events/video_meter/video_meter_interactor.h"
#include "meta/live_events/video_meter/video_meter_model.h"
#include "meta/offers/network/buy_free_endless_offer_command.h"
#include "meta/offers/network/endless_offer_claim_chest_command.h"
#include "meta/profile/model/avatar_model.h"
#include "meta/profile/network/profile_web_commands.h"
#include "meta/town/model/town_model.h"
#include "protocol/realtime/matchmaking_controller.h"
#include "protocol/realtime/matchmaking_model.h"
#include "tests/fuzz/hostile.h"
#include "tests/fuzz/hostile_tables.h"
#include "tests/meta/cards/silent_card_collection_analytics.h"
#include "tests/meta/main_scene/quiet_header.h"
#include "tests/protocol/command_test.h"
#include "tests/support/no_reports.h"

namespace Kelvo::Lumora {
namespace {

struct QuietCollection final : Object, Cards::SilentCardCollectionAnalytics {};
struct QuietHeader final : Object, MainScene::QuietHeader {};

// The features' commands in the scope that the protocol's tests stand up, talking to their scripted server.
class Features final : public Network::CommandTest {
 public:
  Features() {
    scope.Bind<CarRace::CarRaceEventModel>();
    scope.Bind<CarRace::CarRaceRewardModel>();
    scope.Bind<CarRace::CarRaceCacheHelper, CarRace::ICarRaceCacheHelper>();
    scope.Bind<CarRace::CarRaceStartRequestCommand>();
    scope.Bind<CarRace::CarRaceStateSyncCommand>();
    scope.Bind<CarRace::CarRaceClaimAndExitCommand>();
    scope.Bind<Knights::KnightsChallengeGameModel>();
    scope.Bind<Knights::KnightsChallengeStartLevelCommand>();
    scope.Bind<Knights::KnightsChallengeEndLevelCommand>();
    scope.Bind<Knights::KnightsChallengeClaimCommand>();
    scope.Bind<Journey::JourneyUserEventStateProvider>();
    scope.Bind<Journey::JourneyCacheHelper, Journey::IJourneyCacheHelper>();
    scope.Bind<Journey::JourneyStateSyncRequestCommand>();
    scope.Bind<Leaderboard::LeaderboardModel>();
    scope.Bind<Leaderboard::LeaderboardSyncCommand>();
    scope.Bind<Leaderboard::LeaderboardFetchCommand>();
    scope.Bind<Leaderboard::LeaderboardFetchWeeklyStateCommand>();
    scope.Bind<Leaderboard::LeaderboardClaimRewardCommand>();
    scope.Bind<Cards::TradeWithSystemModel>();
    scope.Bind<Cards::BookshelfCommand>();
    scope.Bind<Cards::FetchTradeCornerCommand>();
    scope.Bind<Cards::StartCardTradeForGiftBoxCommand>();
    scope.Bind<Cards::FinishCardTradeWithSystemCommand>();
    scope.Bind<Network::BuyFreeEndlessOfferCommand>();
    scope.Bind<Network::EndlessOfferClaimChestCommand>();
    scope.Bind<Profile::AvatarModel>();
    scope.Bind<Shop::PMPurchaseModel>();
    scope.Bind<Shop::PopupOfferKinds>();
    scope.Bind<Profile::ProfileUpdateWebCommand>();
    scope.Bind<Profile::ChangeAvatarWebCommand>();
    scope.Bind<Profile::GetShopBundlesWebCommand>();
    scope.Bind<Profile::UnlockAvatarBundleWebCommand>();
    // The live events' list and the player's states in them, handed to the features' own receivers.
    scope.Bind<Testing::NoReports, Services::IAppsFlyerService, Services::IFirebaseController>();
    scope.Bind<Analytics::FirebaseRecommendedAnalytics>();
    scope.Bind<Town::TownModel>();
    scope.BindInstance<Cards::ICardCollectionAnalytics>(scope.Make<QuietCollection>());
    scope.Bind<CarRace::CarRaceAnalytics>();
    scope.Bind<CarRace::CarRaceEventReceiver, LiveEvents::ILiveEventReceiver>();
    scope.Bind<Knights::KnightsChallengeEventReceiver, LiveEvents::ILiveEventReceiver>();
    scope.Bind<Duel::DuelEventModel>();
    scope.Bind<Duel::DuelPrizeLedger>();
    scope.Bind<Duel::DuelEventReceiver, LiveEvents::ILiveEventReceiver>();
    scope.Bind<LadyBug::LadyBugModel>();
    scope.Bind<LadyBug::LadyBugProgressBarModel>();
    scope.Bind<LadyBug::LadyBugCacheHelper>();
    scope.Bind<LadyBug::LadyBugProgressEventReceiver, LiveEvents::ILiveEventReceiver>();
    scope.Bind<Journey::JourneyEventReceiver, LiveEvents::ILiveEventReceiver>();
    scope.Bind<LadyBug::LadyBugLeagueModel>();
    scope.Bind<LadyBug::LadyBugLeagueCacheHelper>();
    scope.Bind<LadyBug::LadyBugLeagueEventReceiver, LiveEvents::ILiveEventReceiver, League::IEventLeague>();
    scope.Bind<League::LeagueStateSyncRequestCommand>();
    scope.Bind<League::FetchEventLeagueWebCommand>();
    scope.Bind<League::ClaimAndExitRequestCommand>();
    scope.Bind<LiveEvents::FetchAllResponseDataProvider>();
    scope.Bind<LiveEvents::UserResponseStateDataProvider>();
    scope.Bind<LiveEvents::EventRouting>();
    scope.Bind<LiveEvents::FetchEventInteractor>();
    scope.Bind<LiveEvents::UserEventStateInteractor>();
    scope.Bind<League::LeagueModel>();
    scope.Bind<League::LeagueCacheHelper, League::ILeagueCacheHelper>();
    scope.Bind<League::LeagueEventReceiver, LiveEvents::ILiveEventReceiver, League::IEventLeague>();
    scope.BindInstance<MainScene::IGameHeaderController>(scope.Make<QuietHeader>());
    scope.Bind<Shop::InGamePurchaseController, Shop::IInGamePurchaseController>();
    scope.Bind<Cards::BuyShopCardPackCommand>();
    scope.Bind<Profile::ChangeNameCommand>();
    scope.Bind<LiveEvents::LuckySpinModel>();
    scope.Bind<LiveEvents::LuckySpinDataProvider>();
    scope.Bind<LiveEvents::LuckySpinInteractor>();
    scope.Bind<LiveEvents::VideoMeterDataProvider>();
    scope.Bind<LiveEvents::VideoMeterInteractor>();
    scope.Bind<LiveEvents::VideoMeterWatchTask>();
    // The duel's calls, and those who hear the real-time updates that answer them: the start awaited after the ready
    // call, the opponent's moves replayed while the match runs, and the match that a search finds.
    scope.Bind<Duel::InstantDuelReadyWebCommand>();
    scope.Bind<Duel::InstantDuelReadyRemoteTask>();
    scope.Bind<Duel::InstantDuelMoveWebCommand>();
    scope.Bind<Duel::InstantDuelEndWebCommand>();
    scope.Bind<Duel::DuelReadyTask>();
    scope.Bind<Duel::DuelOpponentMoveController>();
    scope.Build();
    server.Park(PollPath);
    // The opponent's board is not built here: the moves are heard and queued, and the queue waits for a board.
    Get<Duel::DuelOpponentMoveController>().StartSync({});
    LayTable();
  }
  void TestBody() override {}

  // Each call of the input answers one command with a reply of the kind that it expects.
  void Feed(Wire::Hostile& in) {
    // The game's log and the server's record of the last input only, so that a long run holds no more than one.
    log.Clear();
    server.ForgetRequests();
    while (!in.Done()) {
      const Row& row = _rows[in.Pick(static_cast<int>(_rows.size())) % _rows.size()];
      _path = row.path;
      row.play(in);
      Check();
    }
  }

 private:
  // One reply that the game asks for, and the receiver that takes it: a row of the table that the constructor lays.
  struct Row {
    std::string path;
    std::function<void(Wire::Hostile&)> play;
  };

  // The row of a command that applies its own reply: `send` sends it, and the game runs until it has ended.
  template <class Response, class Send>
  void Sends(std::string path, Send send) {
    _rows.push_back({path, [this, path, send](Wire::Hostile& in) {
                       Script<Response>(in, path);
                       Answer(send(in));
                     }});
  }
  // The same for a command whose Send takes nothing.
  template <class Response, class Command>
  void Sends(std::string path) {
    Sends<Response>(std::move(path), [this](Wire::Hostile&) { return Get<Command>().Send(); });
  }
  // The row of a reply that reaches its receiver by another way than a command's own task.
  void Receives(std::string path, std::function<void(Wire::Hostile&)> play) {
    _rows.push_back({std::move(path), std::move(play)});
  }

  void LayTable();
  League::LeagueType PickLeague(Wire::Hostile& in) {
    return in.Pick(2) == 0 ? League::LeagueType::DefaultLeague : League::LeagueType::LadyBugLeague;
  }

  // An interactor that fetches by itself and calls back: from the server with a hostile reply, or from what it stored
  // of the last one, which it reads at once.
  template <class Response, class Interactor>
  void Fetch(Wire::Hostile& in, const std::string& path) {
    Interactor& interactor = Get<Interactor>();
    if (in.Pick(3) == 0) {
      interactor.FetchEventState(true, {}, {});
      return;
    }
    Script<Response>(in, path);
    Completion<> fetched;
    interactor.FetchEventState(false, [fetched] { fetched.Resolve(); }, [fetched] { fetched.Resolve(); });
    Answer(fetched.GetTask());
  }

  // A search of the kind, answered with a hostile ticket; the match comes, or not, by a later poll.
  void Search(Wire::Hostile& in) {
    Script<Wire::StartMatchmakingResponseT>(in, "/start-matchmaking");
    if (_search && !_search->IsDone()) return;
    const auto type =
        in.Pick(2) == 0 ? Network::MatchmakingType::InstantDuel : Network::MatchmakingType::KnightsChallenge;
    _search = Get<Network::MatchmakingController>().StartMatchmaking(type, Weak<Object>(probe.Get()), {}, {});
    Play(FrameSeconds * 2);
  }

  // This device's boards are built: the ready call, whose start comes by a later poll within its time.
  void Ready(Wire::Hostile& in) {
    Script<Wire::InstantDuelReadyResponseT>(in, "/instant-duel-ready");
    if (_ready && !_ready->IsDone()) return;
    _ready = Get<Duel::DuelReadyTask>().Execute();
    Play(FrameSeconds * 2);
  }

  // One long poll's updates: whole ones with hostile values, ones whose nested buffer has a byte changed, and bytes
  // that are no buffer at all.
  void Poll(Wire::Hostile& in) {
    Wire::GetRealtimeUpdatesResponseT poll;
    const int count = in.Small(4);
    for (int i = 0; i < count && !in.Done(); ++i) {
      const int kind = in.Pick(3);
      if (kind == 2) {
        poll.updates.push_back(
            std::make_unique<Wire::RealtimeUpdateEventFlatT>(in.Make<Wire::RealtimeUpdateEventFlatT>()));
        continue;
      }
      Wire::RealtimeEvent event{.id = in.Make<int64_t>()};
      in.Fill(event.update);
      if (in.Pick(2) == 0) Address(event.update);
      auto packed = std::make_unique<Wire::RealtimeUpdateEventFlatT>(Wire::PackRealtimeEvent(event));
      if (kind == 1 && !packed->update.empty()) {
        packed->update[static_cast<size_t>(in.Make<uint16_t>()) % packed->update.size()] ^= in.Make<uint8_t>() | 1;
      }
      poll.updates.push_back(std::move(packed));
    }
    const auto handled = [this] { return log.Count("] GetNext longPolling"); };
    const int before = handled();
    server.Release(PollPath, {.body = Packed(poll)});
    if (!PumpUntil([&] { return handled() > before; })) {
      std::fprintf(stderr, "A long poll's reply was not handled\n");
      std::abort();
    }
    Play(FrameSeconds);
  }

  // Names in the update what the game holds, which hostile ids seldom hit: the ticket of its search, its match and
  // its opponent.
  void Address(Wire::RealtimeUpdateValueUnion& update) {
    const Duel::DuelMatchModel& match = Get<Duel::DuelMatchModel>();
    if (Wire::MatchFoundT* found = update.AsMatchFound()) {
      for (const auto type : {Network::MatchmakingType::InstantDuel, Network::MatchmakingType::KnightsChallenge}) {
        if (const auto ticket = Get<Network::MatchmakingModel>().GetTicketId(type)) found->ticket_id = *ticket;
      }
    } else if (Wire::InstantDuelStartedT* started = update.AsInstantDuelStarted()) {
      started->duel_id = match.id;
    } else if (Wire::InstantDuelMoveT* move = update.AsInstantDuelMove()) {
      move->duel_id = match.id;
      move->player_id = match.opponent.userId;
    } else if (Wire::InstantDuelEndT* end = update.AsInstantDuelEnd()) {
      end->duel_id = match.id;
      end->player_id = match.opponent.userId;
    }
  }

  static constexpr const char* PollPath = "/get-realtime-updates";

  std::vector<Row> _rows;
  std::optional<Task<bool>> _search;
  std::optional<Task<Duel::DuelReadyStatus>> _ready;

  template <class Response>
  void Script(Wire::Hostile& in, const std::string& path) {
    try {
      Reply(path, in.Make<Response>());
    } catch (const Wire::WireError&) {
      // A table that the schema requires was left out: no server sends that, and the transport refuses it.
      server.Answer(path, {.status = 200, .body = ""});
    }
  }

  // The path of the last reply.
  std::string _path;

  void Check() {
    const Player::PlayerModel& me = Me();
    std::string below;
    if (me.Coin() < 0) below += " coins";
    for (const BoosterType type : {BoosterType::Undo, BoosterType::Shuffle, BoosterType::MagicWand,
                                   BoosterType::ExtraSlot, BoosterType::TileReturn}) {
      if (me.PlayerBooster().Amount(type) < 0) below += fmt::format(" {0}", EnumName(type));
    }
    if (below.empty()) return;
    std::fprintf(stderr, "The reply to %s left the player with a balance below zero:%s\n", _path.c_str(),
                 below.c_str());
    std::abort();
  }
};

void Features::LayTable() {
  // The live events' list and the player's states in its events, for the features' receivers.
  Sends<Wire::ListEventResponseT>(
      "/list-events", [this](Wire::Hostile&) { return Get<LiveEvents::FetchEventInteractor>().GetResult(false); });
  Sends<Wire::MultipleUserEventStateResponseT>("/multiple-user-event-state", [this](Wire::Hostile& in) {
    return Get<LiveEvents::UserEventStateInteractor>().Send({in.Pick(9)}, false);
  });
  // Both leagues' calls: a reply goes to the league whose event it names, whichever was asked.
  Sends<Wire::LeagueSyncResponseT>("/league/sync", [this](Wire::Hostile& in) {
    return Get<League::LeagueStateSyncRequestCommand>().Send(PickLeague(in));
  });
  Sends<Wire::LeagueLeaderBoardResponseT>("/league/leaderboard", [this](Wire::Hostile& in) {
    return Get<League::FetchEventLeagueWebCommand>().Send(PickLeague(in));
  });
  Sends<Wire::LeagueClaimExitResponseT>("/league/claim-exit", [this](Wire::Hostile& in) {
    return Get<League::ClaimAndExitRequestCommand>().Send(PickLeague(in), {});
  });
  Sends<Wire::CarRaceStartResponseT, CarRace::CarRaceStartRequestCommand>("/car-race-join");
  Sends<Wire::CarRaceSyncResponseT, CarRace::CarRaceStateSyncCommand>("/car-race/sync");
  Sends<Wire::CarRaceClaimExitResponseT, CarRace::CarRaceClaimAndExitCommand>("/car-race-exit");
  Sends<Wire::KnightsChallengeStartProgressResponseT, Knights::KnightsChallengeStartLevelCommand>(
      "/knights-challenge/start-progress");
  Sends<Wire::KnightsChallengeEndProgressResponseT, Knights::KnightsChallengeEndLevelCommand>(
      "/knights-challenge/end-progress");
  Sends<Wire::KnightsChallengeClaimRewardResponseT, Knights::KnightsChallengeClaimCommand>("/knights-challenge/claim");
  Sends<Wire::JourneyUserStateResponseT>("/journey/user/sync", [this](Wire::Hostile& in) {
    return Get<Journey::JourneyStateSyncRequestCommand>().Send(in.Pick(2) == 0);
  });
  Sends<Wire::LeaderboardSyncV2ResponseT, Leaderboard::LeaderboardSyncCommand>("/leaderboard/sync/v2");
  Sends<Wire::LeaderboardResponseT>("/leaderboard", [this](Wire::Hostile& in) {
    return Get<Leaderboard::LeaderboardFetchCommand>().Send(
        static_cast<Leaderboard::LeaderboardEnums::LeaderboardType>(in.Pick(3)));
  });
  Sends<Wire::WeeklyLeaderboardUserStateResponseT, Leaderboard::LeaderboardFetchWeeklyStateCommand>(
      "/leaderboard/weekly/user-state");
  Sends<Wire::LeaderboardClaimRewardResponseT, Leaderboard::LeaderboardClaimRewardCommand>("/leaderboard/claim");
  Sends<Wire::CardBookShelfResponseT, Cards::BookshelfCommand>("/card-book-shelf");
  Sends<Wire::CardTradeCornerResponseT, Cards::FetchTradeCornerCommand>("/card-trade-corner");
  Sends<Wire::StartCardTradeWithBoxResponseT>("/start-card-trade-with-box", [this](Wire::Hostile& in) {
    return Get<Cards::StartCardTradeForGiftBoxCommand>().Send(in.Pick(4) - 1);
  });
  Sends<Wire::FinishCardTradeWithBoxResponseT>("/finish-card-trade-with-box", [this](Wire::Hostile& in) {
    return Get<Cards::FinishCardTradeWithSystemCommand>().Send({{in.Pick(9), in.Pick(4)}}, in.Pick(4) - 1);
  });
  // The shop's pack, of any kind, at a price that the player may or may not hold.
  Sends<Wire::BuyCardPackResponseT>("/buy-card-pack", [this](Wire::Hostile& in) {
    const auto kind = static_cast<Shop::CardPackType>(in.Pick(4));
    return Get<Cards::BuyShopCardPackCommand>().Send(
        {.requiredCoin = in.Pick(3) * 100, .rewardModel = Shop::RewardBaseModel::CardPack({.packType = kind})});
  });
  Sends<Wire::BuyFreeEndlessOfferResponseT>("/buy-free-endless-offer", [this](Wire::Hostile& in) {
    return Get<Network::BuyFreeEndlessOfferCommand>().Send(1, in.Pick(9));
  });
  Sends<Wire::EndlessOfferClaimChestResponseT>("/claim-chest", [this](Wire::Hostile& in) {
    return Get<Network::EndlessOfferClaimChestCommand>().Send(in.Pick(4), 1);
  });
  Sends<Wire::SetupUserProfileResponseT>("/setup-profile", [this](Wire::Hostile& in) {
    return Get<Profile::ProfileUpdateWebCommand>().Send("Pebble", in.Pick(9), in.Pick(9));
  });
  Sends<Wire::ChangeNameResponseT>("/change-name", [this](Wire::Hostile& in) {
    return Get<Profile::ChangeNameCommand>().Send(in.Pick(2) ? "Moor" : "");
  });
  Sends<Wire::ChangeAvatarResponseT>("/change-avatar", [this](Wire::Hostile& in) {
    return Get<Profile::ChangeAvatarWebCommand>().Send(in.Pick(9), in.Pick(9));
  });
  Sends<Wire::GetUnlockableAvatarBundlesResponseT, Profile::GetShopBundlesWebCommand>(
      "/get-unlock-able-avatar-bundles");
  // The shop sends an unlock only once its price is met.
  Sends<Wire::UnlockAvatarBundleResponseT>("/unlock-avatar-bundle", [this](Wire::Hostile& in) {
    const int64_t price = std::min<int64_t>(in.Pick(3) * 100, Me().Coin());
    return Get<Profile::UnlockAvatarBundleWebCommand>().Send(in.Pick(9),
                                                             {.type = Shop::CostType::Coin, .amount = price});
  });
  Receives("/lucky-spin-state", [this](Wire::Hostile& in) {
    Fetch<Wire::LuckySpinStateResponseT, LiveEvents::LuckySpinInteractor>(in, "/lucky-spin-state");
  });
  Receives("/video-meter-state", [this](Wire::Hostile& in) {
    Fetch<Wire::VideoMeterEventStateResponseT, LiveEvents::VideoMeterInteractor>(in, "/video-meter-state");
  });
  Sends<Wire::VideoMeterAdWatchResponseT>(
      "/video-meter-watched", [this](Wire::Hostile&) { return Get<LiveEvents::VideoMeterWatchTask>().Execute(); });
  // The duel: its calls, and the real-time updates that answer them.
  Receives("/start-matchmaking", [this](Wire::Hostile& in) { Search(in); });
  Receives("/instant-duel-ready", [this](Wire::Hostile& in) { Ready(in); });
  Sends<Wire::InstantDuelMoveResponseT>("/instant-duel-move", [this](Wire::Hostile& in) {
    return Get<Duel::InstantDuelMoveWebCommand>().Send(in.Make<std::vector<int>>());
  });
  Sends<Wire::InstantDuelEndResponseT>("/instant-duel-end", [this](Wire::Hostile& in) {
    return Get<Duel::InstantDuelEndWebCommand>().Send(Get<Duel::DuelMatchModel>().id,
                                                      in.Make<Wire::InstantDuelEndStatus>(), {});
  });
  Receives(PollPath, [this](Wire::Hostile& in) { Poll(in); });
}

}  // namespace
}  // namespace Kelvo::Lumora

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Kelvo::Lumora;
  // One game for the whole run, as the features' state carries from one reply to the next in a session.
  static Features* const features = new Features();
  Wire::Hostile in(data, size);
  features->Feed(in);
  return 0;
}
