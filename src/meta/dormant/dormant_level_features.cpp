/*
 * Binds a ladybug league controller that ignores level starts, wins and failures and reports an
 * empty multiplier, so whoever asks the scope for that interface gets an object that does nothing.
 */
#include "meta/dormant/dormant_level_features.h"

#include "engine/runtime/scope.h"
#include "meta/ladybug/i_lady_bug_league_controller.h"
#include "meta/league/model/league_multiplier_view_data.h"

namespace Kelvo::Lumora {
namespace {

template <class Interface>
class DormantWinFollower : public Object, public Interface {
 public:
  void OnLevelCompleted() override {}
};

// Builds on the win follower, for interfaces that also declare starts and failures.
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

}  // namespace

void InstallDormantLevelFollowers(Scope& main) {
  main.Bind<DormantLadyBugLeague, LadyBug::ILadyBugLeagueController>().Export();
}

}  // namespace Kelvo::Lumora
