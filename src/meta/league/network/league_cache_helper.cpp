#include "meta/league/network/league_cache_helper.h"

#include "foundation/log/kelvo_logger.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora::League {
namespace {

constexpr std::string_view ScoreKey = "LeagueScore";
constexpr std::string_view MultiplierKey = "LeagueMultiplier";
constexpr std::string_view JoinKey = "LeagueJoinEvent";

}  // namespace

int LeagueCacheHelper::GetScore() const { return _persistence->GetInt(ScoreKey, 0); }

int LeagueCacheHelper::GetMultiplier() const { return _persistence->GetInt(MultiplierKey, 1); }

void LeagueCacheHelper::SaveScore(int newScore) {
  const int cached = GetScore();
  KelvoLogger::Debug("[League][Cache] SaveScore: newScore:{0}, cachedScore: {1}", newScore, cached);
  if (cached < newScore) _persistence->SetInt(ScoreKey, newScore, true);
}

void LeagueCacheHelper::SaveMultiplier(int newMultiplier) {
  KelvoLogger::Debug("[League][Cache] SAVE new multiplier:{0}", newMultiplier);
  _persistence->SetInt(MultiplierKey, newMultiplier, true);
}

void LeagueCacheHelper::Reset() {
  _persistence->SetInt(MultiplierKey, 1, true);
  _persistence->SetInt(ScoreKey, 0, true);
  _persistence->SetInt(JoinKey, 0, true);
}

void LeagueCacheHelper::MarkLeaderBoardJoinEventSend() { _persistence->SetInt(JoinKey, 1, true); }

bool LeagueCacheHelper::DidSendLeaderBoardJoinEvent() const { return _persistence->GetInt(JoinKey, 0) > 0; }

}  // namespace Kelvo::Lumora::League
