#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core.h"
#include "engine/runtime/task.h"

namespace Kelvo::KelvoLib::inline Persistence {
class IDataPersistenceWithDeletionList;
}
namespace Kelvo::Lumora {
namespace Wire {
struct MultipleUserEventStateResponseT;
}
namespace Network {
class UserEventStateRequestCommand;
}
namespace Analytics {
class FirebaseRecommendedAnalytics;
}
namespace Player {
class PlayerModel;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Duel {

class DuelEventModel;
class DuelMatchModel;

// The duel's prizes paid in the running event, held against the server's count of the player's wins. The server counts
// a win as soon as it takes the won board, while the game pays on the verdict, which a lost reply or a killed game
// never hears: such a win is paid when the next count shows it.
class DuelPrizeLedger final : public Object {
 public:
  static constexpr std::string_view PrefsKey = "DuelPaidWins";
  // The ended events' paid wins, oldest first, kept apart from the running event's until the server's last count of
  // each has settled it, so that a win in the running event meanwhile does not take their place. A game before the
  // list kept one record here, which reads as a list of one.
  static constexpr std::string_view EndedPrefsKey = "DuelEndedPaidWins";
  // Beyond these the oldest ended event is forgotten: the server has failed to answer for as many events.
  static constexpr size_t MaxEndedEvents = 16;

  DuelPrizeLedger();

  // Pays a won verdict, with a star when the star rule gave one, and counts it paid in the same save.
  void PayWin(bool withStar);
  // The server's count of the player's wins in the running event. The first count of an event is taken as paid, since
  // wins that this device has not counted were paid where they were won; a count that is higher later pays the wins
  // that it adds. While a match waits for its verdict, the verdict pays. Where this device counted events that have
  // ended since, the server's last count of each is asked for, and pays what it adds.
  void OnWinCount(int32_t winCount);

 private:
  // The event's id and the wins paid in it.
  using PaidWinsRecord = std::pair<int64_t, int64_t>;

  std::optional<PaidWinsRecord> Stored() const;
  std::vector<PaidWinsRecord> StoredEnded() const;
  // Writes the list without persisting it.
  void StoreEnded(const std::vector<PaidWinsRecord>& ended);
  // The wins paid in the running event; none where the stored count is another event's.
  std::optional<int64_t> PaidWins() const;
  // Moves a record of an event that has ended out of the running event's way, to the end of the list to be settled.
  void SetEndedAside();
  // Asks the server for each ended event's last count in turn, oldest first, and settles it. Stops where the server
  // cannot be asked, to go on at the next count.
  Task<> SettleEnded();
  // Pays the wins that the server counted in the ended event above those paid, and forgets that event, in one save.
  void Settle(int64_t eventId, const Wire::MultipleUserEventStateResponseT& reply);
  void Pay(int64_t eventId, int64_t paidWins, int64_t coins, int stars);
  // Grants the prize; its save commits whatever the ledger wrote before it.
  void Grant(int64_t coins, int stars);
  // The server's record of the player, which holds what another device paid, has replaced this device's.
  void OnServerRecord();

  Inject<DuelEventModel> _event{this};
  Inject<DuelMatchModel> _match{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  Inject<Analytics::FirebaseRecommendedAnalytics> _currency{this};
  Ref<Network::UserEventStateRequestCommand> _states;
  bool _settling = false;
};

}  // namespace Kelvo::Lumora::Duel
