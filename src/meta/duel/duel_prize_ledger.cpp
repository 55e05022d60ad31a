#include "meta/duel/duel_prize_ledger.h"

#include <algorithm>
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
  if (!_settling && !StoredEnded().empty()) SettleEnded().RunSilent();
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
  std::vector<PaidWinsRecord> ended = StoredEnded();
  // An event that came back from a stale list and ended again keeps one entry, with the more that was paid in it.
  const auto same = std::ranges::find(ended, stored->first, &PaidWinsRecord::first);
  if (same != ended.end()) {
    same->second = std::max(same->second, stored->second);
  } else {
    ended.push_back(*stored);
  }
  if (ended.size() > MaxEndedEvents) {
    KelvoLogger::Warn("[Duel][DuelPrizeLedger] The ended event {0} is forgotten unsettled", ended.front().first);
    ended.erase(ended.begin());
  }
  StoreEnded(ended);
  _persistence->Delete(PrefsKey);
  _persistence->Persist();
}

Task<> DuelPrizeLedger::SettleEnded() {
  _settling = true;
  if (!_states) _states = Make<Network::UserEventStateRequestCommand>();
  // Each on its own, since the reply's states do not name their events. Every answer forgets its event, so the list
  // ends, entries that were set aside meanwhile included.
  for (std::vector<PaidWinsRecord> ended = StoredEnded(); !ended.empty(); ended = StoredEnded()) {
    const int64_t eventId = ended.front().first;
    const auto reply = co_await _states->Send({eventId});
    if (!reply) break;
    Settle(eventId, *reply);
  }
  _settling = false;
}

void DuelPrizeLedger::Settle(int64_t eventId, const Wire::MultipleUserEventStateResponseT& reply) {
  // Read afresh: the list may have changed while the server was asked, as when another device's record replaced it.
  std::vector<PaidWinsRecord> ended = StoredEnded();
  const auto entry = std::ranges::find(ended, eventId, &PaidWinsRecord::first);
  if (entry == ended.end()) return;
  const int64_t paid = entry->second;
  // A reply without the event's state, from a server that no longer knows it, leaves nothing to pay.
  int64_t counted = paid;
  for (const auto& state : reply.event_state) {
    if (const Wire::InstantDuelUserEventStateT* duel = state.AsInstantDuelUserEventState()) counted = duel->win_count;
  }
  ended.erase(entry);
  StoreEnded(ended);
  if (counted <= paid) {
    _persistence->Persist();
    return;
  }
  // An ended event was played by the same rules as the running one, which are all that the game still holds.
  KelvoLogger::Info("[Duel][DuelPrizeLedger] Paying the wins {0} to {1} of the ended event {2}", paid + 1, counted,
                    eventId);
  Grant((counted - paid) * _event->reward, StarsBetween(paid, counted, *_event));
}

std::optional<DuelPrizeLedger::PaidWinsRecord> DuelPrizeLedger::Stored() const {
  try {
    return _persistence->GetObject<PaidWinsRecord>(PrefsKey);
  } catch (const std::invalid_argument& error) {
    KelvoLogger::Error("[Duel][DuelPrizeLedger] The paid wins cannot be read: {0}", error.what());
  }
  return std::nullopt;
}

std::vector<DuelPrizeLedger::PaidWinsRecord> DuelPrizeLedger::StoredEnded() const {
  try {
    return _persistence->GetObject<std::vector<PaidWinsRecord>>(EndedPrefsKey).value_or(std::vector<PaidWinsRecord>());
  } catch (const std::invalid_argument&) {
  }
  try {
    if (const auto single = _persistence->GetObject<PaidWinsRecord>(EndedPrefsKey)) return {*single};
  } catch (const std::invalid_argument& error) {
    KelvoLogger::Error("[Duel][DuelPrizeLedger] The ended events' paid wins cannot be read: {0}", error.what());
  }
  return {};
}

void DuelPrizeLedger::StoreEnded(const std::vector<PaidWinsRecord>& ended) {
  if (ended.empty()) {
    _persistence->Delete(EndedPrefsKey);
  } else {
    _persistence->SetObject(EndedPrefsKey, ended, true);
  }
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
