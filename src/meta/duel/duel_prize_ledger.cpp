#include "meta/duel/duel_prize_ledger.h"

#include <nlohmann/json.hpp>

#include "analytics/currency_locations.h"
#include "analytics/firebase_recommended_analytics.h"
#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "meta/duel/duel_event_model.h"
#include "meta/duel/duel_match_model.h"
#include "protocol/commands/user_event_state_request_command.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Duel {
namespace {

// The wins after `from`, up to `to`, that complete a star: every star's worth of them, as long as the event pays stars.
int StarsBetween(int64_t from, int64_t to, const DuelEventModel& event) {
  if (event.starWinCount < 1) return 0;
  const int64_t last = std::min(to, int64_t{event.starWinCount} * event.maxStarCount);
  if (last <= from) return 0;
  return static_cast<int>(last / event.starWinCount - from / event.starWinCount);
}

}  // namespace

DuelPrizeLedger::DuelPrizeLedger() { _player->OnPlayerModelSynced.Subscribe(this, &DuelPrizeLedger::OnServerRecord); }

void DuelPrizeLedger::PayWin(bool withStar) {
  SetEndedAside();
  Pay(_event->eventId, PaidWins().value_or(0) + 1, _event->reward, withStar ? 1 : 0);
}

void DuelPrizeLedger::OnWinCount(int32_t winCount) {
  if (_event->eventId == 0) return;
  // A match that is still played, or waits for its verdict, is paid by the verdict.
  if (!_match->id.empty() && _match->state == DuelMatchState::InProgress) return;
  SetEndedAside();
  if (const std::optional<PaidWinsRecord> ended = Stored(EndedPrefsKey); ended && !_settling) {
    SettleEnded(*ended).RunSilent();
  }
  const std::optional<PaidWinsRecord> stored = Stored();
  if (!stored) {
    _persistence->SetObject(PrefsKey, PaidWinsRecord(_event->eventId, winCount), true);
    _persistence->Persist();
    return;
  }
  const int64_t paid = stored->second;
  if (winCount <= paid) return;
  KelvoLogger::Info("[Duel][DuelPrizeLedger] Paying the wins {0} to {1}, whose verdicts did not come", paid + 1,
                    winCount);
  Pay(_event->eventId, winCount, (winCount - paid) * _event->reward, StarsBetween(paid, winCount, *_event));
}

void DuelPrizeLedger::SetEndedAside() {
  const std::optional<PaidWinsRecord> stored = Stored();
  if (!stored || stored->first == _event->eventId) return;
  _persistence->SetObject(EndedPrefsKey, *stored, true);
  _persistence->Delete(PrefsKey);
  _persistence->Persist();
}

Task<> DuelPrizeLedger::SettleEnded(PaidWinsRecord ended) {
  _settling = true;
  if (!_states) _states = Make<Network::UserEventStateRequestCommand>();
  const auto reply = co_await _states->Send({ended.first});
  _settling = false;
  if (!reply) co_return;
  // The record may have changed meanwhile, as when another device's record replaced this one's.
  if (Stored(EndedPrefsKey) != ended) co_return;
  int64_t counted = ended.second;
  for (const auto& state : reply->event_state) {
    if (const Wire::InstantDuelUserEventStateT* duel = state.AsInstantDuelUserEventState()) counted = duel->win_count;
  }
  _persistence->Delete(EndedPrefsKey);
  if (counted <= ended.second) {
    _persistence->Persist();
    co_return;
  }
  // An ended event was played by the same rules as the running one, which are all that the game still holds.
  KelvoLogger::Info("[Duel][DuelPrizeLedger] Paying the wins {0} to {1} of the ended event {2}", ended.second + 1,
                    counted, ended.first);
  Grant((counted - ended.second) * _event->reward, StarsBetween(ended.second, counted, *_event));
}

std::optional<DuelPrizeLedger::PaidWinsRecord> DuelPrizeLedger::Stored(std::string_view key) const {
  try {
    return _persistence->GetObject<PaidWinsRecord>(key);
  } catch (const std::invalid_argument& error) {
    KelvoLogger::Error("[Duel][DuelPrizeLedger] The paid wins cannot be read: {0}", error.what());
  }
  return std::nullopt;
}

std::optional<int64_t> DuelPrizeLedger::PaidWins() const {
  const std::optional<PaidWinsRecord> stored = Stored();
  if (stored && stored->first == _event->eventId) return stored->second;
  return std::nullopt;
}

void DuelPrizeLedger::Pay(int64_t eventId, int64_t paidWins, int64_t coins, int stars) {
  // Written before the grant, whose save commits it with the prize: a game that dies pays neither or both.
  _persistence->SetObject(PrefsKey, PaidWinsRecord(eventId, paidWins), true);
  Grant(coins, stars);
}

void DuelPrizeLedger::Grant(int64_t coins, int stars) {
  _player->Update({.coinToAdd = coins, .starToAdd = stars});
  if (stars > 0) _currency->EarnStarCurrency(Analytics::EarnLocation::InstantDuel, stars);
  _currency->EarnVirtualCurrency(Analytics::EarnLocation::InstantDuel, coins);
}

void DuelPrizeLedger::OnServerRecord() {
  _persistence->Delete(PrefsKey);
  _persistence->Delete(EndedPrefsKey);
  _persistence->Persist();
}

}  // namespace Kelvo::Lumora::Duel
