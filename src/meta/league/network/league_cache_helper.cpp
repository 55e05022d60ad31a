/*
 * Stores one league's score, multiplier and join mark under a set of keys. The getters and savers
 * do not check which league the values belong to, so KeepFor has to run for the current league
 * before they are used.
 */
#include "meta/league/network/league_cache_helper.h"

#include "foundation/log/kelvo_logger.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora::League {

int LeagueCacheHelper::GetScore() const { return _persistence->GetInt(_keys.score, 0); }

// Falls back to 1, the value that Reset writes, so a new store and a reset one read alike.
int LeagueCacheHelper::GetMultiplier() const { return _persistence->GetInt(_keys.multiplier, 1); }

void LeagueCacheHelper::SaveScore(int newScore) {
  const int cached = GetScore();
  KelvoLogger::Debug("{0} SaveScore: newScore:{1}, cachedScore: {2}", _keys.logTag, newScore, cached);
  // With 12 stored, a 9 is ignored; Reset is the only way down.
  if (cached < newScore) _persistence->SetInt(_keys.score, newScore, true);
}

void LeagueCacheHelper::SaveMultiplier(int newMultiplier) {
  KelvoLogger::Debug("{0} SAVE new multiplier:{1}", _keys.logTag, newMultiplier);
  _persistence->SetInt(_keys.multiplier, newMultiplier, true);
}

void LeagueCacheHelper::Reset() {
  _persistence->SetInt(_keys.multiplier, 1, true);
  _persistence->SetInt(_keys.score, 0, true);
  // Cleared with the score so that the next league reports its join again.
  _persistence->SetInt(_keys.join, 0, true);
}

void LeagueCacheHelper::KeepFor(std::int64_t leagueId) {
  const std::int64_t kept = _persistence->GetLong(_keys.league, 0);
  if (kept == leagueId) return;
  // A store written before it knew its league keeps what it holds for the first league it sees.
  if (kept != 0) {
    KelvoLogger::Info("{0} league {1} follows {2}: the score and streak start again", _keys.logTag, leagueId, kept);
    Reset();
  }
  _persistence->SetLong(_keys.league, leagueId, true);
}

void LeagueCacheHelper::MarkLeaderBoardJoinEventSend() { _persistence->SetInt(_keys.join, 1, true); }

bool LeagueCacheHelper::DidSendLeaderBoardJoinEvent() const { return _persistence->GetInt(_keys.join, 0) > 0; }

}  // namespace Kelvo::Lumora::League
