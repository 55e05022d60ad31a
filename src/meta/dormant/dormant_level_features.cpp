#include "meta/dormant/dormant_level_features.h"

#include "engine/runtime/scope.h"
#include "meta/ladybug/i_lady_bug_analytics.h"
#include "meta/ladybug/i_lady_bug_league_controller.h"
#include "meta/ladybug/i_lady_bug_main_controller.h"
#include "meta/league/model/league_multiplier_view_data.h"

namespace Kelvo::Lumora {
namespace {

template <class Interface>
class DormantWinFollower : public Object, public Interface {
 public:
  void OnLevelCompleted() override {}
};

template <class Interface>
class DormantAttemptFollower : public DormantWinFollower<Interface> {
 public:
  void OnLevelStarted() override {}
  void OnLevelFailed() override {}
};

class DormantLadyBugLeague final : public DormantAttemptFollower<LadyBug::ILadyBugLeagueController> {
 public:
  League::LeagueMultiplierViewData GetMultiplierDataForGamePopups() const override { return {}; }
};

class DormantEventAnalytics final : public Object, public LadyBug::ILadyBugAnalytics {
 public:
  void LogPlayOnLeague(int, std::string_view) override {}
  void LogPlayOnProgressBar(int, int) override {}
  void LogPointLose(int) override {}
};

class DormantLadyBugMain final : public Object, public LadyBug::ILadyBugMainController {
 public:
  bool IsAnyLadyBugEventActive() const override { return false; }
  void GameIconUpdate() override {}
  void TryToSyncProgressPoint() override {}
  Task<> TryShowProgressEventIntro() override { return {}; }
  Task<> TryToUpdateProgress() override { return {}; }
  Task<bool> AreAssetsReady() override { return Completed(false); }
};

}  // namespace

void InstallDormantLevelFollowers(Scope& main) {
  main.Bind<DormantLadyBugLeague, LadyBug::ILadyBugLeagueController>().Export();
  main.Bind<DormantEventAnalytics, LadyBug::ILadyBugAnalytics>().Export();
  main.Bind<DormantLadyBugMain, LadyBug::ILadyBugMainController>().Export();
}

}  // namespace Kelvo::Lumora
