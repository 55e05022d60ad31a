#include "meta/league/league_installer.h"

#include "app/popups/level/i_level_stake.h"
#include "engine/runtime/scope.h"
#include "kit/time/time_model.h"
#include "meta/league/i_league_analytics.h"
#include "meta/league/i_league_main_controller.h"

namespace Kelvo::Lumora::League {
namespace {

// The multiplier streak, which a lost level ends.
class LeagueLevelStake final : public Object, public Popups::ILevelStake {
 public:
  Popups::PlayOnTryAgainContent Content() const override { return Popups::PlayOnTryAgainContent::League; }
  bool MayLoseProgress() const override { return Streak().has_value(); }
  std::optional<LeagueMultiplierViewData> Streak() const override {
    LeagueMultiplierViewData streak = _league->GetMultiplierDataForGamePopups();
    if (!streak.IsActive(_time->Now())) return std::nullopt;
    return streak;
  }
  Task<bool> IsPanelReady() override { return _league->AreAssetsReady(); }
  void LogPlayOn(int cost) override { _analytics->LogPlayOn(cost); }

 private:
  Inject<ILeagueMainController> _league{this};
  Inject<ILeagueAnalytics> _analytics{this};
  Inject<Player::TimeModel> _time{this};
};

}  // namespace

void InstallLeague(Scope& main) { main.Bind<LeagueLevelStake, Popups::ILevelStake>(); }

}  // namespace Kelvo::Lumora::League
