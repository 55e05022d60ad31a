// The live features' commands answered with sound replies whose values are hostile, over the real transport: whatever
// they apply, the player keeps no balance below zero, and nothing reads out of bounds.

#include <cstdio>
#include <cstdlib>

#include "analytics/firebase_recommended_analytics.h"
#include "app/shop/model/pm_purchase_model.h"
#include "app/shop/model/popup_offer_kinds.h"
#include "meta/car_race/controller/car_race_analytics.h"
#include "meta/car_race/model/car_race_event_model.h"
#include "meta/car_race/network/car_race_cache_helper.h"
#include "meta/car_race/network/car_race_commands.h"
#include "meta/car_race/network/car_race_network_controller.h"
#include "meta/cards/model/trade_with_system_model.h"
#include "meta/cards/network/card_collection_commands.h"
#include "meta/duel/duel_event_model.h"
#include "meta/duel/duel_match_model.h"
#include "meta/duel/duel_prize_ledger.h"
#include "meta/duel/network/duel_event_receiver.h"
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
#include "meta/league/network/league_commands.h"
#include "meta/live_events/hub/event_interactors.h"
#include "meta/live_events/hub/event_response_providers.h"
#include "meta/live_events/hub/event_routing.h"
#include "meta/offers/network/buy_free_endless_offer_command.h"
#include "meta/offers/network/endless_offer_claim_chest_command.h"
#include "meta/profile/model/avatar_model.h"
#include "meta/profile/network/profile_web_commands.h"
#include "meta/town/model/town_model.h"
#include "tests/fuzz/hostile.h"
#include "tests/fuzz/hostile_tables.h"
#include "tests/meta/cards/silent_card_collection_analytics.h"
#include "tests/protocol/command_test.h"
#include "tests/support/no_reports.h"

namespace Kelvo::Lumora {
namespace {

struct QuietCollection final : Object, Cards::SilentCardCollectionAnalytics {};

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
    scope.Build();
  }
  void TestBody() override {}

  // Each call of the input answers one command with a reply of the kind that it expects.
  void Play(Wire::Hostile& in) {
    // The game's log of the last input only, so that a long run holds no more than one.
    log.Clear();
    while (!in.Done()) {
      switch (in.Pick(25)) {
        case 22:
          Call<Wire::LeagueSyncResponseT>(in, "/league/sync", [&] {
            return Get<League::LeagueStateSyncRequestCommand>().Send(League::LeagueType::LadyBugLeague);
          });
          break;
        case 23:
          Call<Wire::LeagueLeaderBoardResponseT>(in, "/league/leaderboard", [&] {
            return Get<League::FetchEventLeagueWebCommand>().Send(League::LeagueType::LadyBugLeague);
          });
          break;
        case 24:
          Call<Wire::LeagueClaimExitResponseT>(in, "/league/claim-exit", [&] {
            return Get<League::ClaimAndExitRequestCommand>().Send(League::LeagueType::LadyBugLeague, {});
          });
          break;
        case 20:
          Call<Wire::ListEventResponseT>(in, "/list-events",
                                         [&] { return Get<LiveEvents::FetchEventInteractor>().GetResult(false); });
          break;
        case 21:
          Call<Wire::MultipleUserEventStateResponseT>(in, "/multiple-user-event-state", [&] {
            return Get<LiveEvents::UserEventStateInteractor>().Send({in.Pick(9)}, false);
          });
          break;
        case 0:
          Call<Wire::CarRaceStartResponseT>(in, "/car-race-join",
                                            [&] { return Get<CarRace::CarRaceStartRequestCommand>().Send(); });
          break;
        case 1:
          Call<Wire::CarRaceSyncResponseT>(in, "/car-race/sync",
                                           [&] { return Get<CarRace::CarRaceStateSyncCommand>().Send(); });
          break;
        case 2:
          Call<Wire::CarRaceClaimExitResponseT>(in, "/car-race-exit",
                                                [&] { return Get<CarRace::CarRaceClaimAndExitCommand>().Send(); });
          break;
        case 3:
          Call<Wire::KnightsChallengeStartProgressResponseT>(in, "/knights-challenge/start-progress", [&] {
            return Get<Knights::KnightsChallengeStartLevelCommand>().Send();
          });
          break;
        case 4:
          Call<Wire::KnightsChallengeEndProgressResponseT>(in, "/knights-challenge/end-progress", [&] {
            return Get<Knights::KnightsChallengeEndLevelCommand>().Send();
          });
          break;
        case 5:
          Call<Wire::KnightsChallengeClaimRewardResponseT>(
              in, "/knights-challenge/claim", [&] { return Get<Knights::KnightsChallengeClaimCommand>().Send(); });
          break;
        case 6:
          Call<Wire::JourneyUserStateResponseT>(in, "/journey/user/sync", [&] {
            return Get<Journey::JourneyStateSyncRequestCommand>().Send(in.Pick(2) == 0);
          });
          break;
        case 7:
          Call<Wire::LeaderboardSyncV2ResponseT>(in, "/leaderboard/sync/v2",
                                                 [&] { return Get<Leaderboard::LeaderboardSyncCommand>().Send(); });
          break;
        case 8:
          Call<Wire::LeaderboardResponseT>(in, "/leaderboard", [&] {
            return Get<Leaderboard::LeaderboardFetchCommand>().Send(
                static_cast<Leaderboard::LeaderboardEnums::LeaderboardType>(in.Pick(3)));
          });
          break;
        case 9:
          Call<Wire::WeeklyLeaderboardUserStateResponseT>(in, "/leaderboard/weekly/user-state", [&] {
            return Get<Leaderboard::LeaderboardFetchWeeklyStateCommand>().Send();
          });
          break;
        case 10:
          Call<Wire::LeaderboardClaimRewardResponseT>(
              in, "/leaderboard/claim", [&] { return Get<Leaderboard::LeaderboardClaimRewardCommand>().Send(); });
          break;
        case 11:
          Call<Wire::CardBookShelfResponseT>(in, "/card-book-shelf",
                                             [&] { return Get<Cards::BookshelfCommand>().Send(); });
          break;
        case 12:
          Call<Wire::CardTradeCornerResponseT>(in, "/card-trade-corner",
                                               [&] { return Get<Cards::FetchTradeCornerCommand>().Send(); });
          break;
        case 13:
          Call<Wire::StartCardTradeWithBoxResponseT>(in, "/start-card-trade-with-box", [&] {
            return Get<Cards::StartCardTradeForGiftBoxCommand>().Send(in.Pick(4) - 1);
          });
          break;
        case 14:
          Call<Wire::FinishCardTradeWithBoxResponseT>(in, "/finish-card-trade-with-box", [&] {
            return Get<Cards::FinishCardTradeWithSystemCommand>().Send({{in.Pick(9), in.Pick(4)}}, in.Pick(4) - 1);
          });
          break;
        case 15:
          Call<Wire::BuyFreeEndlessOfferResponseT>(in, "/buy-free-endless-offer", [&] {
            return Get<Network::BuyFreeEndlessOfferCommand>().Send(1, in.Pick(9));
          });
          break;
        case 16:
          Call<Wire::EndlessOfferClaimChestResponseT>(
              in, "/claim-chest", [&] { return Get<Network::EndlessOfferClaimChestCommand>().Send(in.Pick(4), 1); });
          break;
        case 17:
          Call<Wire::GetUnlockableAvatarBundlesResponseT>(
              in, "/get-unlock-able-avatar-bundles", [&] { return Get<Profile::GetShopBundlesWebCommand>().Send(); });
          break;
        case 18:
          // The shop sends an unlock only once its price is met.
          Call<Wire::UnlockAvatarBundleResponseT>(in, "/unlock-avatar-bundle", [&] {
            const int64_t price = std::min<int64_t>(in.Pick(3) * 100, Me().Coin());
            return Get<Profile::UnlockAvatarBundleWebCommand>().Send(in.Pick(9),
                                                                     {.type = Shop::CostType::Coin, .amount = price});
          });
          break;
        default:
          Call<Wire::ChangeAvatarResponseT>(in, "/change-avatar", [&] {
            return Get<Profile::ChangeAvatarWebCommand>().Send(in.Pick(9), in.Pick(9));
          });
          break;
      }
      Check();
    }
  }

 private:
  // Answers the path with a hostile reply of its kind, then runs the command until it has applied it.
  template <class Response, class Send>
  void Call(Wire::Hostile& in, const std::string& path, Send send) {
    Script<Response>(in, path);
    _path = path;
    Answer(send());
  }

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

}  // namespace
}  // namespace Kelvo::Lumora

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Kelvo::Lumora;
  // One game for the whole run, as the features' state carries from one reply to the next in a session.
  static Features* const features = new Features();
  Wire::Hostile in(data, size);
  features->Play(in);
  return 0;
}
