/*
 * Joins the popup for continuing a failed level to the controller behind it. The controller fills
 * `PlayOnPopupData` and listens to the two events inherited from `LostContentPopup`; the popup
 * adds the labels, the titles and the timer panels to that base.
 */
#pragma once

#include "app/popups/level/i_play_on_popup_controller.h"
#include "app/popups/level/level_popup_controller.h"
#include "app/popups/level/lost_content_popup.h"
#include "app/shop/i_in_game_purchase_controller.h"
#include "app/shop/i_shop_controller.h"
#include "board/model/game_model.h"

namespace Kelvo::Lumora::Popups {

struct PlayOnPopupData : Ui::IPopupData {
  int playOnCost = 0;
  bool isInfiniteHeartActive = false;
  // The whole seconds that a play-on adds to the clock.
  int addDuration = 0;
  Game::LevelFailReason levelFailReason = Game::LevelFailReason::None;
  // Its queue starts with the panel for the failure when the reason is `Timer` or
  // `CollectableArea`.
  LostContents contents;
};

class PlayOnPopup final : public LostContentPopup {
 public:
  void SetData(const Ui::IPopupData& data) override;

 private:
  // Picks one of the two timer panels; other contents get the default panel of the base.
  PopupContentPanel& GetOwnPanel(PlayOnTryAgainContent content) override;
  Task<> OnPanelChanging() override;

  Child<Text> _headerText{this, "Title"};
  Child<Text> _headerAreYouSureText{this, "AreYouSure"};
  Child<Text> _playOnButtonText{this, "Stay/Label"};
  Child<Text> _declineText{this, "Decline/Label"};
  Child<TimerPanel> _collectableWithTimerPanel{this, "CollectableWithTimerPanel"};
  Child<TimerPanel> _timerPanel{this, "ClockPanel"};
};

class PlayOnPopupController final : public LevelPopupController, public IPlayOnPopupController {
 public:
  Task<bool> ShowPopup() override;

  // Where the shop is said to have been opened from when the coins do not suffice.
  static Shop::ShopPlacement GetPlayOnPlacement(PlayOnTryAgainContent content,
                                                const std::vector<PlayOnTryAgainContent>& events);

 private:
  // Asynchronous because `LevelStakes::Find` has to wait for the stakes to answer.
  Task<PlayOnPopupData> GetPopupData();
  int GetPlayOnCost() const;
  Task<> OnPlayOnClicked();
  void OnGiveUpClicked();

  Inject<LevelStakes> _stakes{this};
  Inject<Shop::IInGamePurchaseController> _purchases{this};
  Lazy<Shop::IShopController> _shop{this};
  // The handlers use it without a check, since they are subscribed only once a popup has opened.
  Ref<PlayOnPopup> _popup;
};

}  // namespace Kelvo::Lumora::Popups
