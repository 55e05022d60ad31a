#pragma once

#include "engine/core.h"
#include "meta/league/model/league_leader_board_model.h"

namespace Kelvo::KelvoLib::inline Persistence {
class IDataPersistenceWithDeletionList;
}
namespace Kelvo::KelvoLib::inline ActionQueue {
class IQueueController;
}

namespace Kelvo::Lumora::League {

class LeagueDownPopup;
class LeagueModel;

// What the league's main controller hears of the rank-down popup.
class ILeagueDownPopupControllerDelegate {
 public:
  virtual void LeagueDownPopupDidEnqueue() = 0;
  virtual void LeagueDownPopupDidHide() = 0;

 protected:
  ~ILeagueDownPopupControllerDelegate() = default;
};

// Tells a player who missed leagues that their tier fell, once for each tier: a confirmed tier does not bring the
// popup back, a lower one does, and a rise above it forgets it.
class LeagueDownPopupController final : public Object {
 public:
  static constexpr std::string_view ShownTierKey = "DidShowLeagueRankDownPopup";

  bool CanShow();
  // Ends once the popup has gone; at once without a drop to tell.
  Task<> Show();
  void SetDelegate(Weak<ILeagueDownPopupControllerDelegate> controllerDelegate) {
    _delegate = std::move(controllerDelegate);
  }

 private:
  Task<> OnLeagueDownOkClicked();

  Inject<LeagueModel> _league{this};
  Inject<KelvoLib::IQueueController> _queue{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  Weak<ILeagueDownPopupControllerDelegate> _delegate;
  Weak<LeagueDownPopup> _popup;
};

}  // namespace Kelvo::Lumora::League
