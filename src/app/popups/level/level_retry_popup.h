/*
 * Declares the retry popup for a lost level, its data and its controller. The data is a snapshot
 * taken as the popup is requested, so the view needs neither the player nor the game model. The
 * controller turns the popup's events into the bool that ShowPopup returns.
 */
#pragma once

#include "app/popups/level/i_level_retry_popup_controller.h"
#include "app/popups/level/level_popup_controller.h"
#include "app/startup/language_model.h"
#include "board/model/game_model.h"
#include "engine/text/terms.h"

namespace Kelvo::Lumora::Popups {

class IGetLivesPopupController;

struct LevelRetryPopupData : Ui::IPopupData {
  // Taken from the player's NextLevel.
  int levelNumber = 0;
  Game::LevelFailReason levelFailReason = Game::LevelFailReason::None;
  // Also true if infinite life was active when the level started but has since run out. Chooses
  // the infinite heart over the broken one.
  bool isInfiniteLifeActive = false;
  // What blocks the remaining tiles, if that is why the level is lost.
  Game::BlockerType blockerType = Game::BlockerType::None;
  App::PMLanguage language = App::PMLanguage::English;
};

// Says why the level is lost.
class LevelRetryPopup final : public Ui::Popup {
 public:
  void SetData(const Ui::IPopupData& data) override;

  Event<> RetryClicked;
  Event<> DismissClicked;

 private:
  void OnAwake() override;
  // Fills the panel for blocked tiles; called only when the reason is AllTilesBlocked.
  void ShowBlocker(Game::BlockerType type, App::PMLanguage language);

  Inject<Terms> _terms{this};
  Child<Button> _retryButton{this, "Retry"};
  Child<Button> _dismissButton{this, "Close"};
  Child<Text> _headerText{this, "Title"};
  Child<Node> _levelFailedPanel{this, "LevelFailed"};
  Child<Node> _tilesBlockedPanel{this, "TilesBlocked"};
  Child<Image> _heart{this, "Picture"};
  Child<Image> _blockerIcon{this, "BlockerIcon"};
  Child<Text> _blockerText{this, "BlockerText"};
};

class LevelRetryPopupController final : public LevelPopupController, public ILevelRetryPopupController {
 public:
  Task<bool> ShowPopup() override;

 private:
  LevelRetryPopupData GetPopupData() const;
  // Leaves the question open when the player has no life.
  Task<> OnRetryClicked();

  Inject<App::LanguageModel> _language{this};
  Lazy<IGetLivesPopupController> _getLivesPopup{this};
  Ref<LevelRetryPopup> _popup;
};

}  // namespace Kelvo::Lumora::Popups
