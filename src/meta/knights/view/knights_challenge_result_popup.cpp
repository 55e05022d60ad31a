/*
 * Shows the outcome of a challenge on one of three panels and collects its reward. SetData stores
 * the versus state with a weak delegate and fills the reward texts; Show then turns the state into
 * the current panel, so the data has to be set first. A tap on a win or tie button claims through
 * the delegate, hides the popup, flies the granted rewards and then dismisses. The lost button
 * claims too, but dismisses whatever the answer. A button's interactable flag doubles as the guard
 * against a second tap.
 */
#include "meta/knights/view/knights_challenge_result_popup.h"

#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "kit/rewards/generic_reward_view.h"
#include "kit/rewards/i_reward_claim_controller.h"
#include "ui/widgets/loading_circle_view.h"

namespace Kelvo::Lumora::Knights {
namespace {

const ViewRegistration<KnightsChallengeResultPopup> Registration;

}  // namespace

// One reward starts at the middle. With two, the first starts at -200 / 2 = -100 and the second at
// -100 + 200 = 100, so the pair is centred.
float KnightsChallengeResultPopup::SpawnOffset(std::size_t index, std::size_t count) {
  const float first = count == 1 ? 0 : -RewardSpacing / 2;
  return first + RewardSpacing * static_cast<float>(index);
}

void KnightsChallengeResultPopup::OnAwake() {
  OnTap(*_wonButton, [this] { OnClaimButtonClicked(KnightsChallengeResultPanelType::Won).RunSilent(); });
  OnTap(*_tieButton, [this] { OnClaimButtonClicked(KnightsChallengeResultPanelType::Tie).RunSilent(); });
  OnTap(*_lostButton, [this] { OnContinueButtonClicked().RunSilent(); });
}

void KnightsChallengeResultPopup::SetData(const Ui::IPopupData& data) {
  // Data of another type leaves the earlier _data in place. The texts below need a live delegate;
  // without one they keep what they had.
  if (const auto* result = dynamic_cast<const KnightsChallengeResultPopupData*>(&data)) _data = *result;
  const auto delegate = Delegate();
  if (!delegate) return;
  const Shop::RewardList rewards = delegate->GetRewards();
  const auto amountText = [this](const Shop::RewardBaseModel& reward) {
    return Shop::InlineRewardText(reward, *_terms);
  };
  if (rewards.size() == 1) {
    _wonInfo->SetTerm("KnightsChallenge/won_info_single", amountText(rewards[0]));
  } else if (rewards.size() >= 2) {
    _wonInfo->SetTerm("KnightsChallenge/won_info_double", amountText(rewards[0]), amountText(rewards[1]));
  }
  _tieInfo->SetTerm("KnightsChallenge/tie_info", amountText(delegate->GetTieReward()));
}

Task<> KnightsChallengeResultPopup::Show() {
  switch (_data.versusState) {
    case KnightsChallengeVersusState::Win:
      _currentPanel = KnightsChallengeResultPanelType::Won;
      break;
    case KnightsChallengeVersusState::Tie:
      _currentPanel = KnightsChallengeResultPanelType::Tie;
      break;
    case KnightsChallengeVersusState::Lose:
      _currentPanel = KnightsChallengeResultPanelType::Lost;
      break;
    // A state that is neither win, tie nor loss keeps the panel chosen before, which is Won on a
    // fresh popup.
    default:
      break;
  }
  for (const auto type : {KnightsChallengeResultPanelType::Won, KnightsChallengeResultPanelType::Lost,
                          KnightsChallengeResultPanelType::Tie})
    Panel(type).SetActive(type == _currentPanel);
  // Clears a spinner left from an earlier claim and brings the button's label back before the
  // popup appears.
  ShowLoadingCircle(_currentPanel, false);
  co_await Popup::Show();
}

Node& KnightsChallengeResultPopup::Panel(KnightsChallengeResultPanelType type) const {
  switch (type) {
    case KnightsChallengeResultPanelType::Won:
      return *_wonPanel;
    case KnightsChallengeResultPanelType::Tie:
      return *_tiePanel;
    default:
      return *_lostPanel;
  }
}

// Has no answer of its own for Lost, which would get the won button; ShowLoadingCircle therefore
// returns early for Lost, and the continue handler uses _lostButton directly.
Button& KnightsChallengeResultPopup::ClaimButton(KnightsChallengeResultPanelType type) const {
  return type == KnightsChallengeResultPanelType::Tie ? *_tieButton : *_wonButton;
}

void KnightsChallengeResultPopup::ShowLoadingCircle(KnightsChallengeResultPanelType type, bool show) {
  if (type == KnightsChallengeResultPanelType::Lost) return;
  Ui::LoadingCircleView& loading = type == KnightsChallengeResultPanelType::Tie ? *_tieLoading : *_wonLoading;
  loading.SetVisibility(show);
  if (Node* label = ClaimButton(type).GetNode().Find("Label")) label->SetActive(!show);
}

Task<> KnightsChallengeResultPopup::OnClaimButtonClicked(KnightsChallengeResultPanelType type) {
  Button& button = ClaimButton(type);
  // Locked once and held in the coroutine, so the delegate stays alive over the awaits below,
  // although _data refers to it weakly.
  const auto delegate = Delegate();
  if (!button.IsInteractable() || !delegate) co_return;
  button.SetInteractable(false);
  ShowLoadingCircle(type, true);
  if (!co_await delegate->Claim()) {
    ShowLoadingCircle(type, false);
    button.SetInteractable(true);
    // Offline the claim cannot succeed, and the popup would hold the player; the result waits for the next offer.
    if (!delegate->IsConnected()) co_await Dismiss();
    co_return;
  }
  // From here the button stays disabled, as the claim is paid. The popup hides first so that the
  // flights are not covered, and is dismissed after the last one lands.
  co_await Hide();
  // The answer's rewards fly, not the panel's: a result another device collected is answered with none.
  co_await PlayParticleAnimations(delegate->GetClaimedRewards());
  co_await Dismiss();
}

Task<> KnightsChallengeResultPopup::OnContinueButtonClicked() {
  if (!_lostButton->IsInteractable()) co_return;
  _lostButton->SetInteractable(false);
  // The result of the claim is not looked at: the popup closes even when it fails or the delegate
  // is gone.
  if (const auto delegate = Delegate()) co_await delegate->Claim();
  co_await Dismiss();
}

Task<> KnightsChallengeResultPopup::PlayParticleAnimations(Shop::RewardList rewards) {
  // All flights are started before the first wait, so two rewards fly side by side rather than one
  // after the other.
  std::vector<Task<>> flights;
  const Vec2 middle = GetNode().WorldPosition();
  for (std::size_t index = 0; index < rewards.size(); ++index) {
    flights.push_back(
        _rewardFlights->PlayParticleAnimation({.reward = rewards[index],
                                               .spawnPoint = middle + Vec2{SpawnOffset(index, rewards.size()), 0},
                                               .setToModelValues = true,
                                               .showOverlay = false,
                                               .duringAnimationHeaderState = MainScene::HeaderState::Show}));
  }
  co_await WhenAll(std::move(flights));
}

}  // namespace Kelvo::Lumora::Knights
