/*
 * Opens a league's popup on the panel that fits the league's state and carries the player from
 * there to the claim. SetData hides the panels and starts ConfigurePopup, which opens the result,
 * the ranking or the intro; for the first two it has the popup's delegate fetch the rows. The
 * intro and the result report taps to the popup through narrow delegates of their own, and the
 * popup passes them on to its weakly held controller. OpenPanel alone changes _currentPanel, which
 * decides the visible buttons, so SetButtonsVisibility has to follow it.
 */
#include "meta/league/view/base_league_popup.h"

#include "app/player/player_model.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/icons/event_preview_view.h"
#include "kit/time/countdown_timer.h"
#include "meta/league/model/base_league_model.h"
#include "meta/league/view/league_list.h"
#include "meta/league/view/league_multiplier_view.h"
#include "ui/views/animations.h"
#include "ui/widgets/loading_circle_view.h"

namespace Kelvo::Lumora::League {
namespace {

// BaseLeaguePopup is absent because it is abstract: Model() is pure virtual.
const ViewRegistration<BaseLeagueIntroPanel, BaseLeagueInfoPanel, BaseLeagueDetailPanel, BaseLeagueResultPanel>
    Registration;

}  // namespace

void BaseLeagueIntroPanel::OnAwake() {
  _playButton->Clicked.Subscribe(this, [this] { OnPlayClicked(); });
}

void BaseLeagueIntroPanel::OnPlayClicked() {
  // The circle takes the label's place and the button goes dead, so a second tap can't start a
  // second join.
  _loadingCircleView->Show();
  _buttonContent->SetActive(false);
  _playButton->SetInteractable(false);
  if (const Ref<IBaseLeaderboardIntroPanelDelegate> panelDelegate = _delegate.Lock())
    panelDelegate->OnIntroPlayClicked();
}

// Sets the same two nodes as ConfigureAsDefault, the other way round, so exactly one of button and
// preview is active after either.
void BaseLeagueIntroPanel::ConfigureAsPreviewView(int64_t previewLimit, int previewLocalizationId, DateTime endDate) {
  _playButton->GetNode().SetActive(false);
  _previewView->GetNode().SetActive(true);
  _previewView->ConfigureButtonText(previewLimit, previewLocalizationId);
  // The preview counts down to the league's end, as the town's icon does.
  _previewView->ConfigureTimer(endDate);
}

void BaseLeagueIntroPanel::ConfigureAsDefault() {
  _playButton->GetNode().SetActive(true);
  _buttonContent->SetActive(true);
  _loadingCircleView->Hide();
  _previewView->GetNode().SetActive(false);
}

// InitLeaderboard here doesn't wait for the list itself, so this has to be awaited before it.
Task<> BaseLeagueDetailPanel::Init(LeagueMultiplierViewData data) {
  _multiplierView->Init(data);
  co_await WaitUntil([this] { return _leaderBoardAdapter->IsInitialized(); });
}

Task<> BaseLeagueDetailPanel::InitLeaderboard(std::vector<LeagueLeaderboardData> rows) {
  _leaderBoardAdapter->SetDataAndResetItems(std::move(rows));
  // The wait for the pictures is begun before the frame's pause and awaited after it, so the two
  // overlap instead of adding up.
  const Task<> shown = ShowOnceDrawable(_leaderBoardAdapter->GetNode());
  co_await NextFrame();
  _leaderBoardAdapter->ShowStickyInFirstLaunchIfNotVisible();
  co_await shown;
}

void BaseLeagueDetailPanel::SetLoadingVisibility(bool isVisible) {
  if (_loadingCircleView) _loadingCircleView->SetVisibility(isVisible);
}

void BaseLeagueResultPanel::OnAwake() {
  _claimButton->Clicked.Subscribe(this, [this] { OnClaimClicked().RunSilent(); });
}

// Empties the description before ConfigureContent runs, so a derived panel can write its own text
// there without losing it.
void BaseLeagueResultPanel::Configure(Weak<IBaseLeaderboardResultPanelDelegate> panelDelegate) {
  _delegate = std::move(panelDelegate);
  _descriptionText->SetText("");
}

// The player's reward is ignored here; it is passed for panels that override this. A missing term
// falls back to the plain English word, so the button is not left without a label.
void BaseLeagueResultPanel::ConfigureContent(const std::optional<LeagueRankReward>&) {
  if (_terms->Find("League/collect")) {
    _claimButtonText->SetTerm("League/collect");
  } else {
    _claimButtonText->SetText("Collect");
  }
}

// Unlike the ranking panel, this one has no separate Init and waits for the list itself.
// ConfigureContent comes first, so the button has its label even while the list is still getting
// ready.
Task<> BaseLeagueResultPanel::InitLeaderboard(std::vector<LeagueLeaderboardData> rows,
                                              std::optional<LeagueRankReward> myPlayerRewardModel) {
  ConfigureContent(myPlayerRewardModel);
  co_await WaitUntil([this] { return _leaderBoardAdapter->IsInitialized(); });
  _leaderBoardAdapter->SetDataAndResetItems(std::move(rows));
  const Task<> shown = ShowOnceDrawable(_leaderBoardAdapter->GetNode());
  co_await NextFrame();
  _leaderBoardAdapter->ShowStickyInFirstLaunchIfNotVisible();
  _leaderBoardAdapter->ShowUser();
  co_await shown;
  // Comes last because a claim with a chest asks the list where the player's reward stands, which
  // needs the rows in place.
  _claimButton->SetInteractable(true);
}

void BaseLeagueResultPanel::SetConfettiEnable(bool isEnabled, int delay) {
  ConfettiAfter(isEnabled, delay).RunSilent();
}

Task<> BaseLeagueResultPanel::ConfettiAfter(bool isEnabled, int delay) {
  // The cast comes before the division, or whole seconds would be all that is left: 1500 gives 1.5
  // s, where integer division would give 1.
  co_await Delay(static_cast<float>(delay) / 1000);
  if (_confetti) _confetti->SetActive(isEnabled);
}

void BaseLeagueResultPanel::HideConfetti() {
  if (_confetti) _confetti->SetActive(false);
}

void BaseLeagueResultPanel::SetLoadingVisibility(bool isVisible) {
  if (_loadingCircleView) _loadingCircleView->SetVisibility(isVisible);
}

// Claims first and animates after: the claim's reply says what was granted, and the player's rank
// reward from the model says how to show it. No rank reward closes the popup, a chest type starts
// the chest at the player's row, and a reward without a chest goes to OnRewardWithoutChest, which
// a league may override.
Task<> BaseLeagueResultPanel::OnClaimClicked() {
  _claimButton->SetInteractable(false);
  if (!_delegate) co_return;
  if (!co_await _delegate->HasConnection()) co_return;
  SetLoadingVisibility(true);
  const std::optional<Shop::RewardList> claimed = co_await _delegate->RequestClaimAndExit();
  // The delegate is held weakly and may have gone while the claim was waiting for its answer.
  if (!_delegate) co_return;
  // A failed claim is nothing too: it paid nothing, and the result waits to be claimed again.
  if (!claimed) {
    KelvoLogger::Error("[BaseLeagueResult] claimedRewards null.. Probably requestTimeout");
    _delegate->ResultPanelRequestDismissPopup();
    co_return;
  }
  const std::optional<LeagueRankReward> reward = _delegate->GetLeagueReward();
  SetLoadingVisibility(false);
  _claimButton->SetInteractable(false);
  if (!reward) {
    _delegate->ResultPanelRequestDismissPopup();
  } else if (reward->chestType != Shop::ChestType::None) {
    // Read while the list still shows the row, since the chest starts its flight from there.
    const Vec2 position = _leaderBoardAdapter->GetUserRewardPosition();
    _delegate->OnChestRewardClaimed(GetChestAnimData(position, *reward, *claimed),
                                    [list = Weak(_leaderBoardAdapter.Get())] {
                                      // The animation calls this when it starts, by which time the
                                      // list may be gone, hence the weak reference. Hiding the
                                      // row's chest keeps it from showing twice.
                                      if (list) list->DisableChestSprite();
                                    });
  } else {
    OnRewardWithoutChest(*reward);
  }
}

void BaseLeagueResultPanel::OnRewardWithoutChest(const LeagueRankReward& reward) {
  if (const Ref<IBaseLeaderboardResultPanelDelegate> panelDelegate = _delegate.Lock()) {
    // A rank without rewards still reaches the delegate, with an empty list.
    panelDelegate->OnParticipationRewardClaimed(reward.rewards.value_or(Shop::RewardList()));
  }
}

Shop::ChestAnimationData BaseLeagueResultPanel::GetChestAnimData(Vec2 position, const LeagueRankReward& reward,
                                                                 Shop::RewardList rewards) {
  // Only a remote chest carries settings of its own, the animation key and the rank's skin; for
  // other chest types they stay empty and the skin is not used.
  return {.type = reward.chestType,
          .rewards = std::move(rewards),
          .spawnPos = position,
          .initialScale = ChestInitialScale,
          .rewardVerticalOffset = 0,
          .showOverlay = true,
          .remoteChestSettings =
              reward.chestType == Shop::ChestType::Remote
                  ? std::optional(Shop::RemoteChestSettings{.chestSkeletonAnimationKey = std::string(ChestAnimationKey),
                                                            .customChestSkin = reward.chestSkin})
                  : std::nullopt,
          .overlayHideDelay = 0,
          .decreaseSortingBeforeParticles = false,
          .ignoreResetHeaderBeforeExit = false,
          .playParticles = true};
}

void BaseLeaguePopup::OnAwake() {
  // Nothing shows before the first panel is chosen.
  _content->SetAlpha(0);
  OnTap(*_dismissButton, [this] { OnDismiss(); });
  OnTap(*_infoButton, [this] { OpenInfo().RunSilent(); });
  OnTap(*_backButton, [this] { GoBack().RunSilent(); });
  if (_countdownTimer) {
    _countdownTimer->OnCompleted.Subscribe(this, [this] {
      // The popup doesn't switch panels by itself when time runs out; what follows is up to the
      // delegate.
      if (const Ref<IBaseLeaderboardPopupDelegate> popupDelegate = _delegate.Lock()) popupDelegate->OnTimerExpired();
    });
  }
}

void BaseLeaguePopup::SetData(const Ui::IPopupData& data) {
  Popup::SetData(data);
  // A template may lack any of the four panels, so each may be null. All are switched off before
  // the content turns visible, and OpenPanel then activates just the chosen one.
  for (BaseLeaguePanel* panel :
       {PanelOf(BaseLeaderboardPanelType::Intro), PanelOf(BaseLeaderboardPanelType::Info),
        PanelOf(BaseLeaderboardPanelType::Leaderboard), PanelOf(BaseLeaderboardPanelType::Result)}) {
    if (panel) panel->GetNode().SetActive(false);
  }
  _content->SetAlpha(1);
  // Not awaited: SetData returns while the rows may still be on their way.
  ConfigurePopup().RunSilent();
}

Task<> BaseLeaguePopup::Hide() {
  if (_resultPanel) _resultPanel->HideConfetti();
  co_await Popup::Hide();
}

// Having a leaderboard stands for having joined. An ended league with one opens the result, a
// running league with one opens the ranking, and a league without one opens the intro, whether it
// is running or not.
Task<> BaseLeaguePopup::ConfigurePopup() {
  BaseLeagueModel& model = Model();
  if (_countdownTimer) _countdownTimer->SetEndDate(model.leagueData.endDate);
  // Runs before the panel is chosen, so what a league changes in its model here still counts for
  // the choice.
  OnConfigure();
  if (!model.IsEventActive() && model.HasLeaderboard()) {
    KelvoLogger::Info("[League] configuring popup for result panel");
    co_await ConfigureForResult();
  } else if (model.HasLeaderboard()) {
    KelvoLogger::Info("[League] configuring popup for leaderboard");
    co_await ConfigureForLeaderBoard();
  } else {
    co_await ConfigureForIntro();
  }
}

Task<> BaseLeaguePopup::ConfigureForIntro() {
  // At scale 0 the panel's instant fade goes unseen, and the scale-in alone reveals it.
  _content->SetScale(0);
  BaseLeagueModel& model = Model();
  if (_introPanel) {
    _introPanel->SetDelegate(this);
    if (model.leagueData.isPreview) {
      _introPanel->ConfigureAsPreviewView(model.leagueData.previewLimit, model.leagueData.previewLocalizationId,
                                          model.leagueData.endDate);
    } else {
      _introPanel->ConfigureAsDefault();
    }
  }
  co_await OpenPanel(BaseLeaderboardPanelType::Intro, 0);
  // Awaited, so the buttons change and the delegate hears of the intro only once it has fully
  // grown.
  co_await _contentScaleInAnimation->Play();
  SetButtonsVisibility();
  if (const Ref<IBaseLeaderboardPopupDelegate> popupDelegate = _delegate.Lock()) {
    popupDelegate->OnPanelConfigured(BaseLeaderboardPanelType::Intro);
  }
}

Task<> BaseLeaguePopup::ConfigureForLeaderBoard() {
  _content->SetScale(0);
  co_await OpenPanel(BaseLeaderboardPanelType::Leaderboard, 0);
  // Not awaited, unlike the intro's: the popup grows at once and shows the loading circle while
  // the ranking is fetched.
  _contentScaleInAnimation->PlaySilent();
  if (_leagueDetailPanel) {
    _leagueDetailPanel->SetLoadingVisibility(true);
    BaseLeagueModel& model = Model();
    co_await _leagueDetailPanel->Init(model.GetMultiplierViewData(model.currentMultiplier));
    // With no delegate there is nobody to fetch, so the list gets no rows, but the circle is still
    // taken away below.
    if (const Ref<IBaseLeaderboardPopupDelegate> popupDelegate = _delegate.Lock()) {
      std::vector<LeagueLeaderboardData> rows = co_await popupDelegate->FetchLeaderBoard();
      co_await _leagueDetailPanel->InitLeaderboard(std::move(rows));
    }
    _leagueDetailPanel->SetLoadingVisibility(false);
  }
  SetButtonsVisibility();
  if (const Ref<IBaseLeaderboardPopupDelegate> popupDelegate = _delegate.Lock()) {
    popupDelegate->OnPanelConfigured(BaseLeaderboardPanelType::Leaderboard);
  }
}

// Keeps the content at scale 0 until the rows are in and the delegate has been told, so the final
// ranking appears already filled.
Task<> BaseLeaguePopup::ConfigureForResult() {
  _content->SetScale(0);
  // An ended league has nothing left to count down.
  SetTimerVisibility(false);
  co_await OpenPanel(BaseLeaderboardPanelType::Result, 0);
  SetButtonsVisibility();
  if (_resultPanel) {
    _resultPanel->Configure(this);
    _resultPanel->SetLoadingVisibility(true);
    if (const Ref<IBaseLeaderboardPopupDelegate> popupDelegate = _delegate.Lock()) {
      std::vector<LeagueLeaderboardData> rows = co_await popupDelegate->FetchLeaderBoard();
      PrepareResult(*_resultPanel);
      // The reward is looked up after the fetch, so it comes from the model as it stands once the
      // reply is in.
      co_await _resultPanel->InitLeaderboard(std::move(rows), Model().GetRewardByUserId(_playerModel->Id()));
    }
    _resultPanel->SetLoadingVisibility(false);
  }
  if (const Ref<IBaseLeaderboardPopupDelegate> popupDelegate = _delegate.Lock()) {
    popupDelegate->OnPanelConfigured(BaseLeaderboardPanelType::Result);
  }
  co_await _contentScaleInAnimation->Play();
}

// Gives null for None and for a panel that the template lacks; callers have to check.
BaseLeaguePanel* BaseLeaguePopup::PanelOf(BaseLeaderboardPanelType type) const {
  switch (type) {
    case BaseLeaderboardPanelType::Intro:
      return _introPanel.Get();
    case BaseLeaderboardPanelType::Info:
      return _infoPanel.Get();
    case BaseLeaderboardPanelType::Leaderboard:
      return _leagueDetailPanel.Get();
    case BaseLeaderboardPanelType::Result:
      return _resultPanel.Get();
    case BaseLeaderboardPanelType::None:
      break;
  }
  return nullptr;
}

// Starts both fades before it awaits either, so they share one duration. From the intro to the
// rules at 0.1 s, both run in the same tenth of a second and the intro is then deactivated. The
// first call finds None and has nothing to fade out.
Task<> BaseLeaguePopup::OpenPanel(BaseLeaderboardPanelType panelType, float duration) {
  BaseLeaguePanel* outgoing = PanelOf(_currentPanel);
  BaseLeaguePanel* incoming = PanelOf(panelType);
  std::vector<Task<>> fades;
  if (incoming) {
    incoming->GetNode().SetActive(true);
    fades.push_back(incoming->Fade(true, duration, [this, panelType] {
      if (const Ref<IBaseLeaderboardPopupDelegate> popupDelegate = _delegate.Lock())
        popupDelegate->OnPanelDidShow(panelType);
    }));
  }
  // Reopening the current panel only fades it in again; without the second test it would also fade
  // out and be deactivated.
  if (outgoing && outgoing != incoming) {
    fades.push_back(outgoing->Fade(false, duration, [panel = Weak(outgoing)] {
      if (panel) panel->GetNode().SetActive(false);
    }));
  }
  for (Task<>& fade : fades) co_await fade;
  // Set after the fades, so SetButtonsVisibility gives the right buttons only once this task has
  // been awaited.
  _currentPanel = panelType;
}

Task<> BaseLeaguePopup::OpenInfo() {
  co_await OpenPanel(BaseLeaderboardPanelType::Info, PanelSwitchSeconds);
  SetButtonsVisibility();
}

Task<> BaseLeaguePopup::GoBack() {
  // The model is asked again at the tap, so a player who got a leaderboard while reading the rules
  // returns to the ranking and not to the intro. The result is no target, as its panel hides the
  // info button.
  co_await OpenPanel(Model().HasLeaderboard() ? BaseLeaderboardPanelType::Leaderboard : BaseLeaderboardPanelType::Intro,
                     PanelSwitchSeconds);
  SetButtonsVisibility();
  SetTimerVisibility(true);
}

void BaseLeaguePopup::SetButtonsVisibility() {
  const bool introOrRanking =
      _currentPanel == BaseLeaderboardPanelType::Intro || _currentPanel == BaseLeaderboardPanelType::Leaderboard;
  _infoButton->GetNode().SetActive(introOrRanking);
  _backButton->GetNode().SetActive(_currentPanel == BaseLeaderboardPanelType::Info);
  // The result has no close button, which leaves its claim button as the way on.
  _dismissButton->GetNode().SetActive(_currentPanel != BaseLeaderboardPanelType::Result);
}

void BaseLeaguePopup::SetTimerVisibility(bool isVisible) {
  // Switches the timer's parent node, so whatever else sits in it goes and comes with the timer.
  if (_countdownTimer) _countdownTimer->GetNode().Parent()->SetActive(isVisible);
}

void BaseLeaguePopup::OnDismiss() {
  if (const Ref<IBaseLeaderboardPopupDelegate> popupDelegate = _delegate.Lock())
    popupDelegate->OnDismissClick(true).RunSilent();
}

void BaseLeaguePopup::OnIntroPlayClicked() {
  if (const Ref<IBaseLeaderboardPopupDelegate> popupDelegate = _delegate.Lock()) popupDelegate->OnPlayButtonClicked();
}

Task<> BaseLeaguePopup::AwaitReward(Task<> reward) { co_await reward; }

// Keeps the animation's task instead of awaiting it, so the result panel isn't held up.
// GetRewardAnimationAwaiter waits on the task kept last; a later reward takes the place of an
// earlier one.
void BaseLeaguePopup::OnParticipationRewardClaimed(Shop::RewardList rewards) {
  if (const Ref<IBaseLeaderboardPopupDelegate> popupDelegate = _delegate.Lock()) {
    _rewardTask = popupDelegate->OnParticipationRewardClaimed(std::move(rewards));
  }
}

void BaseLeaguePopup::OnChestRewardClaimed(Shop::ChestAnimationData data, std::function<void()> onChestAnimationStart) {
  if (const Ref<IBaseLeaderboardPopupDelegate> popupDelegate = _delegate.Lock()) {
    _rewardTask = popupDelegate->OnChestRewardClaimed(std::move(data), std::move(onChestAnimationStart));
  }
}

Task<> BaseLeaguePopup::GetRewardAnimationAwaiter() {
  if (_rewardTask) co_await *_rewardTask;
}

// Takes the same way out as a tap on the close button, its sound flag included.
void BaseLeaguePopup::ResultPanelRequestDismissPopup() { OnDismiss(); }

Task<std::optional<Shop::RewardList>> BaseLeaguePopup::RequestClaimAndExit() {
  // Reads as a failed claim to the result panel, which then plays no reward.
  if (!_delegate) co_return std::nullopt;
  co_return co_await _delegate->RequestClaimAndExit();
}

Task<bool> BaseLeaguePopup::HasConnection() {
  // No delegate counts as no connection, which stops a claim before it is sent.
  if (!_delegate) co_return false;
  co_return co_await _delegate->HasConnection();
}

std::optional<LeagueRankReward> BaseLeaguePopup::GetLeagueReward() {
  return Model().GetRewardByUserId(_playerModel->Id());
}

}  // namespace Kelvo::Lumora::League
