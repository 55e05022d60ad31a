#include "meta/duel/duel_prize_ledger.h"

#include <nlohmann/json.hpp>

#include "analytics/currency_locations.h"
#include "analytics/firebase_recommended_analytics.h"
#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "meta/duel/duel_event_model.h"
#include "meta/duel/duel_match_model.h"

namespace Kelvo::Lumora::Duel {
namespace {

// The event's id and the wins paid in it.
using PaidWinsRecord = std::pair<int64_t, int64_t>;

// The wins after `from`, up to `to`, that complete a star: every star's worth of them, as long as the event pays stars.
int StarsBetween(int64_t from, int64_t to, const DuelEventModel& event) {
  if (event.starWinCount < 1) return 0;
  const int64_t last = std::min(to, int64_t{event.starWinCount} * event.maxStarCount);
  if (last <= from) return 0;
  return static_cast<int>(last / event.starWinCount - from / event.starWinCount);
}

}  // namespace

DuelPrizeLedger::DuelPrizeLedger() { _player->OnPlayerModelSynced.Subscribe(this, &DuelPrizeLedger::OnServerRecord); }

void DuelPrizeLedger::PayWin(bool withStar) { Pay(PaidWins().value_or(0) + 1, _event->reward, withStar ? 1 : 0); }

void DuelPrizeLedger::OnWinCount(int32_t winCount) {
  if (_event->eventId == 0) return;
  // A match that is still played, or waits for its verdict, is paid by the verdict.
  if (!_match->id.empty() && _match->state == DuelMatchState::InProgress) return;
  const std::optional<int64_t> paid = PaidWins();
  if (!paid) {
    _persistence->SetObject(PrefsKey, PaidWinsRecord(_event->eventId, winCount), true);
    _persistence->Persist();
    return;
  }
  if (winCount <= *paid) return;
  KelvoLogger::Info("[Duel][DuelPrizeLedger] Paying the wins {0} to {1}, whose verdicts did not come", *paid + 1,
                    winCount);
  Pay(winCount, (winCount - *paid) * _event->reward, StarsBetween(*paid, winCount, *_event));
}

std::optional<int64_t> DuelPrizeLedger::PaidWins() const {
  try {
    const std::optional<PaidWinsRecord> stored = _persistence->GetObject<PaidWinsRecord>(PrefsKey);
    if (stored && stored->first == _event->eventId) return stored->second;
  } catch (const std::invalid_argument& error) {
    KelvoLogger::Error("[Duel][DuelPrizeLedger] The paid wins cannot be read: {0}", error.what());
  }
  return std::nullopt;
}

void DuelPrizeLedger::Pay(int64_t paidWins, int64_t coins, int stars) {
  // Written before the grant, whose save commits it with the prize: a game that dies pays neither or both.
  _persistence->SetObject(PrefsKey, PaidWinsRecord(_event->eventId, paidWins), true);
  _player->Update({.coinToAdd = coins, .starToAdd = stars});
  if (stars > 0) _currency->EarnStarCurrency(Analytics::EarnLocation::InstantDuel, stars);
  _currency->EarnVirtualCurrency(Analytics::EarnLocation::InstantDuel, coins);
}

void DuelPrizeLedger::OnServerRecord() {
  _persistence->Delete(PrefsKey);
  _persistence->Persist();
}

}  // namespace Kelvo::Lumora::Duel
