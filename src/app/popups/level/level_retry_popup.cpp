/*
 * Tells the player why the level is lost and asks for a retry. The controller gathers the reason,
 * the blocker and the life state into one data object, from which the popup chooses its panel and
 * pictures. A tap on retry answers true only with a life in hand; otherwise the player is sent to
 * get lives and then returns to the same popup, with the question still open.
 */
#include "app/popups/level/level_retry_popup.h"

#include "app/player/player_model.h"
#include "app/popups/i_popup_controllers.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/i_game_header_controller.h"

namespace Kelvo::Lumora::Popups {
namespace {

using Game::BlockerType;
using Game::LevelFailReason;

const ViewRegistration<LevelRetryPopup> Registration;

struct BlockedLook {
  BlockerType type;
  const char* term;
  const char* sprite;
  // The icon stands left of the text, which is longer in Japanese.
  float x, japaneseX;
};

constexpr BlockedLook BlockedLooks[]{
    {BlockerType::ChainBlocker, "Blockers/no_moves_left_chain", "unlock_chain", -204.5f, -254.5f},
    {BlockerType::IceBlocker, "Blockers/no_moves_left_ice", "unlock_ice", -204.5f, -254.5f},
    {BlockerType::GrassBlocker, "Blockers/no_moves_left_grass", "unlock_grass", -235, -274.5f},
};

}  // namespace

void LevelRetryPopup::OnAwake() {
  OnTap(*_retryButton, [this] { RetryClicked.Raise(); });
  OnTap(*_dismissButton, [this] { DismissClicked.Raise(); });
}

void LevelRetryPopup::SetData(const Ui::IPopupData& data) {
  const auto* failure = dynamic_cast<const LevelRetryPopupData*>(&data);
  if (!failure) return;
  _headerText->SetText(fmt::format("{} {}", _terms->Get("Popup/level"), failure->levelNumber));

  const LevelFailReason reason = failure->levelFailReason;
  // Neither no reason nor an exit counts as a loss, so both hide the heart and the two panels.
  const bool isLost = reason != LevelFailReason::None && reason != LevelFailReason::Exit;
  const bool isBlocked = reason == LevelFailReason::AllTilesBlocked;
  _heart->SetActive(isLost);
  _heart->SetSprite(failure->isInfiniteLifeActive ? "heart_infinite" : "heart_broken");
  // The panels exclude each other: AllTilesBlocked is a loss too, but shows the blocker's panel
  // instead of the general one.
  _levelFailedPanel->SetActive(isLost && !isBlocked);
  _tilesBlockedPanel->SetActive(isBlocked);
  if (isBlocked) ShowBlocker(failure->blockerType, failure->language);
}

void LevelRetryPopup::ShowBlocker(BlockerType type, App::PMLanguage language) {
  KelvoLogger::Info("[TilesBlockedPanel][Show] BlockerType: {0}", EnumName(type));
  const auto* look = std::ranges::find(BlockedLooks, type, &BlockedLook::type);
  _blockerIcon->SetActive(look != std::end(BlockedLooks));
  // A type without a look, such as BombBlocker or None, hides the icon and leaves the text as it
  // was.
  if (look == std::end(BlockedLooks)) return;
  _blockerText->SetTerm(look->term);
  _blockerIcon->SetSprite(look->sprite);
  // For grass the icon is at -274.5 in Japanese and at -235 otherwise, 39.5 further left to clear
  // the longer text.
  _blockerIcon->GetNode().SetLocalPosition({language == App::PMLanguage::Japanese ? look->japaneseX : look->x, 0});
}

Task<bool> LevelRetryPopupController::ShowPopup() {
  // Must come before Open, which answers the current question with false when no popup comes.
  const Task<bool> answer = Ask();
  ClearTop();
  _popup = co_await Open<LevelRetryPopup>(PopupType::LevelRetryPopup, GetPopupData());
  if (_popup) {
    _popup->RetryClicked.Subscribe(this, &LevelRetryPopupController::OnRetryClicked);
    _popup->DismissClicked.Subscribe(this, [this] { DismissAndAnswer(_popup, false).RunSilent(); });
  }
  co_return co_await answer;
}

LevelRetryPopupData LevelRetryPopupController::GetPopupData() const {
  LevelRetryPopupData data;
  data.levelNumber = _player->NextLevel();
  data.levelFailReason = _game->failReason;
  data.isInfiniteLifeActive = HasInfiniteLife();
  // A blocker is passed on only when no moves are left.
  data.blockerType = _game->IsNoMoreMoves() ? _game->failBlockerType : BlockerType::None;
  data.language = _language->CurrentLanguage();
  return data;
}

Task<> LevelRetryPopupController::OnRetryClicked() {
  // A copy, so that the steps after each wait act on the popup that was tapped, even if `_popup`
  // has changed.
  const Ref<LevelRetryPopup> popup = _popup;
  if (_player->Life() > 0) {
    RestoreTop();
    // ClearTop switched the header's interaction off, and RestoreTop has no call that switches it
    // on.
    _header->SetInteraction(true);
    co_return co_await DismissAndAnswer(popup, true);
  }
  co_await popup->Hide();
  // Shown at once, not queued, since the retry popup is only hidden and has not finished its own
  // turn. Gaining a life does not start the retry: the player taps again.
  co_await _getLivesPopup->ShowPopup(true);
  co_await popup->Show();
}

}  // namespace Kelvo::Lumora::Popups
