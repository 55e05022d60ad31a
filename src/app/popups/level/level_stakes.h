#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "meta/league/model/league_multiplier_view_data.h"

namespace Kelvo::Lumora {
namespace Knights {
class IKnightsChallengeAnalytics;
class IKnightsChallengeMainController;
class KnightsChallengeGameModel;
class KnightsChallengeModel;
}  // namespace Knights
namespace LadyBug {
class ILadyBugAnalytics;
class ILadyBugLeagueController;
class ILadyBugMainController;
class LadyBugMatchModel;
}  // namespace LadyBug
namespace League {
class ILeagueAnalytics;
class ILeagueMainController;
}  // namespace League
namespace Player {
class TimeModel;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Popups {

// What giving up a level loses, or a play-on saves.
enum class PlayOnTryAgainContent {
  LoseLife,
  Timer,
  TimerWithCollectableArea,
  CollectableArea,
  // This and `LadyBugProgressBar` share the panel `Events`.
  KnightChallenge,
  League,
  LadyBugProgressBar,
  Events,
  LadyBugLeague
};

struct LostContents {
  // One panel each, in this order.
  std::deque<PlayOnTryAgainContent> showQueue;
  // What the panel `Events` stands for.
  std::vector<PlayOnTryAgainContent> events;
  std::optional<League::LeagueMultiplierViewData> streak;
  int capturedBugs = 0;
};

// What the running events have riding on the level.
class LevelStakes final : public Object {
 public:
  // The events' progress, then the streak.
  Task<LostContents> Find();
  // Whether the level holds anything but a life, as far as can be told without waiting for a download.
  bool MayLoseProgress() const;
  void LogPlayOn(PlayOnTryAgainContent shown, const std::vector<PlayOnTryAgainContent>& events, int cost);
  // A give-up loses the caught ladybugs; the level's knights points stay for its retry.
  void GiveUp(const std::vector<PlayOnTryAgainContent>& events);
  // Leaving the level loses its knights points too.
  void Leave(const std::vector<PlayOnTryAgainContent>& events);

 private:
  Task<bool> HasKnightsPoints();
  std::vector<League::LeagueMultiplierViewData> ActiveStreaks() const;
  std::optional<League::LeagueMultiplierViewData> ChooseStreak();

  Inject<INetworkChecker> _network{this};
  Inject<Player::TimeModel> _time{this};
  Inject<League::ILeagueMainController> _league{this};
  Inject<League::ILeagueAnalytics> _leagueAnalytics{this};
  Inject<Knights::IKnightsChallengeMainController> _knights{this};
  Inject<Knights::IKnightsChallengeAnalytics> _knightsAnalytics{this};
  Inject<Knights::KnightsChallengeModel> _challenge{this};
  Inject<Knights::KnightsChallengeGameModel> _challengeLevel{this};
  Inject<LadyBug::ILadyBugMainController> _ladyBugs{this};
  Inject<LadyBug::ILadyBugLeagueController> _ladyBugLeague{this};
  Inject<LadyBug::ILadyBugAnalytics> _ladyBugAnalytics{this};
  Inject<LadyBug::LadyBugMatchModel> _bugs{this};
};

}  // namespace Kelvo::Lumora::Popups
