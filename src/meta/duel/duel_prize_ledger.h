#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core.h"

namespace Kelvo::KelvoLib::inline Persistence {
class IDataPersistenceWithDeletionList;
}
namespace Kelvo::Lumora {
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

  DuelPrizeLedger();

  // Pays a won verdict, with a star when the star rule gave one, and counts it paid in the same save.
  void PayWin(bool withStar);
  // The server's count of the player's wins in the running event. The first count of an event is taken as paid, since
  // wins that this device has not counted were paid where they were won; a count that is higher later pays the wins
  // that it adds. While a match waits for its verdict, the verdict pays.
  void OnWinCount(int32_t winCount);

 private:
  // The wins paid in the running event; none where the stored count is another event's.
  std::optional<int64_t> PaidWins() const;
  void Pay(int64_t paidWins, int64_t coins, int stars);
  // The server's record of the player, which holds what another device paid, has replaced this device's.
  void OnServerRecord();

  Inject<DuelEventModel> _event{this};
  Inject<DuelMatchModel> _match{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  Inject<Analytics::FirebaseRecommendedAnalytics> _currency{this};
};

}  // namespace Kelvo::Lumora::Duel
