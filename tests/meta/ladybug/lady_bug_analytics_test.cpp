#include "analytics/lady_bug_analytics.h"

#include "analytics/firebase_recommended_analytics.h"
#include "app/services/analytics/i_apps_flyer_service.h"
#include "app/services/analytics/i_firebase_controller.h"
#include "meta/ladybug/model/lady_bug_league_model.h"
#include "meta/ladybug/model/lady_bug_progress_bar_model.h"
#include "meta/town/model/town_model.h"
#include "platform/analytics.h"
#include "protocol/messages.h"
#include "tests/protocol/command_test.h"

namespace Kelvo::Lumora::Analytics {
namespace {

// Both ways out of the game: the progress bar's events go straight to the service, the league's through the app's.
// Each is written down as its name, with the location where it has one.
struct Sinks final : Object, Platform::IAnalyticsSdk, Services::IFirebaseController, Services::IAppsFlyerService {
  Task<DependencyStatus> CheckDependencies() override { return Completed(DependencyStatus::Available); }
  void SetUserId(const std::string&) override {}
  void LogEvent(const std::string& name, const Platform::Parameters& parameters) override { Write(name, parameters); }
  std::function<void(std::string_view)> CrashLog() override { return {}; }
  void RecordException(const std::string&) override {}
  Task<bool> AwaitInitializationTask() override { return Completed(true); }
  void LogUserIdToFirebase(int64_t) override {}
  void LogEvent(std::string name, Platform::Parameters parameters) override { Write(name, parameters); }
  void RecordException(std::string) override {}
  void LogPurchaseSuccess(const Services::PurchaseItem&, const Services::PurchaseResult&) override {}

  void Write(const std::string& name, const Platform::Parameters& parameters) {
    std::string line = name;
    for (const Platform::Parameter& parameter : parameters) {
      if (parameter.name == "location") line += "@" + std::get<std::string>(parameter.value);
    }
    events.push_back(std::move(line));
  }

  std::vector<std::string> events;
};

class LadyBugAnalyticsTest : public Network::CommandTest {
 protected:
  LadyBugAnalyticsTest() {
    scope.BindInstance<Platform::IAnalyticsSdk, Services::IFirebaseController, Services::IAppsFlyerService>(sinks);
    scope.Bind<Town::TownModel>();
    scope.Bind<FirebaseRecommendedAnalytics>();
    scope.Bind<LadyBug::LadyBugProgressBarModel>();
    scope.Bind<LadyBug::LadyBugLeagueModel>();
    scope.Bind<LadyBugAnalytics>();
  }

  // Starts the bar when `bar` (it stays on), and the league or ends it.
  void RunHalves(bool bar, bool league) {
    if (bar) {
      Wire::EventT event;
      event.event_id = 3'000'000'001;
      event.event_type = Wire::EventType::PROGRESS_BAR;
      event.event_duration_seconds = 3600;
      Wire::ProgressBarEventConfigT config;
      auto& checkpoint = config.checkpoints.emplace_back(std::make_unique<Wire::ProgressBarEventCheckpointT>());
      checkpoint->points_required = 5;
      auto& model = Get<LadyBug::LadyBugProgressBarModel>();
      model.Update(event, &config);
      Wire::UserProgressBarEventStateT state;
      model.ApplyData(&state, 0);
      ASSERT_TRUE(model.IsEventActive());
    }
    Get<LadyBug::LadyBugLeagueModel>().leagueData.eventState =
        league ? League::LeagueEventState::Active : League::LeagueEventState::Finish;
  }

  Ref<Sinks> sinks = scope.Make<Sinks>();
};

// A play-on with bugs at stake is told once, as the bar's or as the league's bought for the jar: as the running half's
// when only one runs, and by a fresh draw when both or neither do.
TEST_F(LadyBugAnalyticsTest, AJarPlayOnIsToldOnceAsTheRunningHalfsOrByADraw) {
  constexpr int PlayOns = 12;
  constexpr uint64_t Seed = 20'260'101;
  for (const auto& [bar, league] : {std::pair(false, true), std::pair(true, false), std::pair(true, true)}) {
    sinks->events.clear();
    RunHalves(bar, league);
    runtime.GetRandom() = Random(Seed);
    Random draws(Seed);
    std::vector<std::string> expected;
    for (int i = 0; i < PlayOns; ++i) {
      const bool toBar = bar != league ? bar : draws.Range(0, 2) == 0;
      expected.emplace_back(toBar ? "pe_playOn" : "lady_league_playOn@jar");
      Get<LadyBugAnalytics>().LogPlayOnProgressBar(2, 250);
    }
    EXPECT_EQ(sinks->events, expected) << bar << league;
    if (bar && league) {
      EXPECT_NE(std::ranges::count(expected, "pe_playOn"), 0) << "the seed draws both ways";
      EXPECT_NE(std::ranges::count(expected, "pe_playOn"), PlayOns) << "the seed draws both ways";
    }
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::Analytics
