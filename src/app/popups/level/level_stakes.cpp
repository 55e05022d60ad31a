#include "app/popups/level/level_stakes.h"

#include "app/player/time_model.h"
#include "meta/knights/i_knights_challenge_analytics.h"
#include "meta/knights/i_knights_challenge_main_controller.h"
#include "meta/knights/knights_challenge_game_model.h"
#include "meta/knights/knights_challenge_model.h"
#include "meta/ladybug/i_lady_bug_analytics.h"
#include "meta/ladybug/i_lady_bug_league_controller.h"
#include "meta/ladybug/i_lady_bug_main_controller.h"
#include "meta/ladybug/model/lady_bug_match_model.h"
#include "meta/league/i_league_analytics.h"
#include "meta/league/i_league_main_controller.h"

namespace Kelvo::Lumora::Popups {

using Content = PlayOnTryAgainContent;

Task<LostContents> LevelStakes::Find() {
  LostContents lost{.streak = ChooseStreak(), .capturedBugs = _bugs->capturedBugs};
  if (co_await HasKnightsPoints()) lost.events.push_back(Content::KnightChallenge);
  if (lost.capturedBugs > 0 && _ladyBugs->IsAnyLadyBugEventActive() && co_await _ladyBugs->AreAssetsReady()) {
    lost.events.push_back(Content::LadyBugProgressBar);
  }
  if (!lost.events.empty()) lost.showQueue.push_back(Content::Events);

  if (!lost.streak) co_return lost;
  if (lost.streak->leagueType == League::LeagueType::LadyBugLeague && co_await _ladyBugs->AreAssetsReady()) {
    lost.showQueue.push_back(Content::LadyBugLeague);
  } else if (co_await _league->AreAssetsReady()) {
    lost.showQueue.push_back(Content::League);
  }
  co_return lost;
}

Task<bool> LevelStakes::HasKnightsPoints() {
  co_return (co_await _knights->AreAssetsDownloaded()) && _challenge->IsEventActiveForUser() &&
      _challengeLevel->Score() > 0 && _network->IsConnected();
}

bool LevelStakes::MayLoseProgress() const {
  return _bugs->capturedBugs > 0 || _challengeLevel->Score() > 0 || !ActiveStreaks().empty();
}

std::vector<League::LeagueMultiplierViewData> LevelStakes::ActiveStreaks() const {
  std::vector streaks{_ladyBugLeague->GetMultiplierDataForGamePopups(), _league->GetMultiplierDataForGamePopups()};
  std::erase_if(streaks, [this](const auto& streak) { return !streak.IsActive(_time->Now()); });
  return streaks;
}

std::optional<League::LeagueMultiplierViewData> LevelStakes::ChooseStreak() {
  return League::EventMultiplierDataHelper::TryToGetLeagueMultiplierViewData(ActiveStreaks(), GetRandom());
}

void LevelStakes::LogPlayOn(Content shown, const std::vector<Content>& events, int cost) {
  if (shown == Content::League) _leagueAnalytics->LogPlayOn(cost);
  if (shown == Content::LadyBugLeague) _ladyBugAnalytics->LogPlayOnLeague(cost, "multiplier");
  if (shown != Content::Events) return;
  for (const Content event : events) {
    if (event == Content::LadyBugProgressBar) _ladyBugAnalytics->LogPlayOnProgressBar(_bugs->capturedBugs, cost);
    if (event == Content::KnightChallenge) _knightsAnalytics->LogPlayOn(cost);
  }
}

void LevelStakes::GiveUp(const std::vector<Content>& events) {
  if (std::ranges::count(events, Content::LadyBugProgressBar) == 0) return;
  _ladyBugAnalytics->LogPointLose(_bugs->capturedBugs);
  _bugs->PrepareForReuse();
}

void LevelStakes::Leave(const std::vector<Content>& events) {
  GiveUp(events);
  if (std::ranges::count(events, Content::KnightChallenge) == 0) return;
  _knightsAnalytics->LogPointLose();
  _challengeLevel->ResetModel();
}

}  // namespace Kelvo::Lumora::Popups
