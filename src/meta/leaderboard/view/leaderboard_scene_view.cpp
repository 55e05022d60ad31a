/*
 * Drives the leaderboard scene: tab strips, list, footer button and the claim of an ended week. A
 * tab press raises an event, on which the scene view stores the type in _chosen and asks the
 * delegate for that board; the model's fetched event then fills the list, provided the board still
 * matches _chosen. The footer appears when the weekly model has a result, and its button claims
 * the reward, plays the claim animation if there is something to show, and leads to
 * RebuildLeaderboard. Most tasks are started without waiting, so code after an await has to allow
 * for the player having changed tabs.
 */
#include "meta/leaderboard/view/leaderboard_scene_view.h"

#include <algorithm>
#include <cctype>

#include "app/player/player_model.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/time/countdown_timer.h"
#include "meta/leaderboard/view/leaderboard_list.h"
#include "meta/leaderboard/view/leaderboard_reward_claim_animation.h"
#include "tutorials/i_tutorial_controller.h"
#include "ui/widgets/loading_circle_view.h"

namespace Kelvo::Lumora::Leaderboard {
namespace {

using LeaderboardEnums::LeaderboardTab;
using LeaderboardEnums::LeaderboardType;
using LeaderboardEnums::WeeklyFinishState;

const ViewRegistration<LeaderboardTabView, LeaderboardLocationTabView, LeaderboardFooterView, LeaderboardSceneView>
    Registration;

}  // namespace

void BaseLeaderboardTabView::Configure(const Attributes& attributes) {
  _activeSprite = attributes.GetSprite("active-sprite");
  _inactiveSprite = attributes.GetSprite("inactive-sprite");
  _activeLabel = attributes.GetColor("active-label");
  _inactiveLabel = attributes.GetColor("inactive-label");
}

// Paints one button as chosen or not. A null button, or one without a background image, is
// tolerated, and the labels are recoloured even when the background is not found.
void BaseLeaderboardTabView::SetButtonStatus(Button* button, bool isActive) {
  if (!button) return;
  if (Node* background = button->GetNode().Find("Face/Background")) {
    if (auto* image = background->TryGet<Image>()) image->SetSprite(isActive ? _activeSprite : _inactiveSprite);
  }
  for (const Ref<Text>& label : button->GetNode().FindAll<Text>(true)) {
    label->SetColor(isActive ? _activeLabel : _inactiveLabel);
  }
}

void LeaderboardTabView::OnAwake() {
  _weeklyWinnersButton->Clicked.Subscribe(this, [this] { SetWeeklyWinnersActive(); });
  _topPlayersButton->Clicked.Subscribe(this, [this] { SetTopPlayersActive(); });
  _leaderboardModel->weeklyModel.EndDateUpdated.Subscribe(this, [this] { UpdateClock(); });
}

void LeaderboardTabView::UpdateClock() { _timer->SetEndDate(_leaderboardModel->weeklyModel.weeklyEndDate); }

// Choosing the tab that is already active raises OnActiveTabSelected instead of OnTabChanged, so
// nothing is fetched again. The field starts as None, so the scene's first call counts as a change
// and begins the first load.
void LeaderboardTabView::SetActiveTab(LeaderboardTab tab) {
  if (tab != LeaderboardTab::None) {
    SetButtonStatus(_topPlayersButton.Get(), tab == LeaderboardTab::TopPlayers);
    SetButtonStatus(_weeklyWinnersButton.Get(), tab == LeaderboardTab::WeeklyWinners);
  }
  if (tab == _currentActiveTab) {
    OnActiveTabSelected.Raise();
    return;
  }
  // Stored before the event is raised, because ShowFooterIfHasResult reads CurrentActiveTab while
  // handling it.
  _currentActiveTab = tab;
  // Top players open on the global board; Local is reached through the location tabs.
  OnTabChanged.Raise(tab == LeaderboardTab::WeeklyWinners ? LeaderboardType::Weekly : LeaderboardType::Global);
}

LeaderboardType LeaderboardTabView::GetActiveTabType() const {
  return _currentActiveTab == LeaderboardTab::WeeklyWinners ? LeaderboardType::Weekly : LeaderboardType::Global;
}

void LeaderboardLocationTabView::OnAwake() {
  _globalButton->Clicked.Subscribe(this, [this] { SetGlobalActive(); });
  _localButton->Clicked.Subscribe(this, [this] { SetLocalActive(); });
}

void LeaderboardLocationTabView::ShowButtons(LeaderboardType type) {
  SetButtonStatus(_globalButton.Get(), type == LeaderboardType::Global);
  SetButtonStatus(_localButton.Get(), type == LeaderboardType::Local);
}

// Handles a press, unlike SetActiveTab, which sets the state silently. The new type is painted and
// stored before the event, so listeners find the strip up to date.
void LeaderboardLocationTabView::Choose(LeaderboardType type) {
  if (_current == type) {
    OnActiveTabSelected.Raise();
    return;
  }
  ShowButtons(type);
  _current = type;
  OnLocationTabChanged.Raise(type);
}

// Storing the type here matters for the next press: after SetActiveTab(Global), a press on Global
// counts as a repeat and not as a change.
void LeaderboardLocationTabView::SetActiveTab(LeaderboardType type) {
  if (type == LeaderboardType::Global || type == LeaderboardType::Local) ShowButtons(type);
  _current = type;
}

void LeaderboardFooterView::OnAwake() {
  // The resting height is taken before any slide has moved the node; Show and Hide both measure
  // from it, so repeated slides do not drift.
  _shownHeight = GetNode().AnchoredPosition().y;
  // The click looks up _listener each time, so SetData can swap the action without subscribing
  // again.
  _button->Clicked.Subscribe(this, [this] {
    if (_listener) _listener();
  });
}

void LeaderboardFooterView::SetData(FooterButtonType type, std::function<void()> listener) {
  _listener = std::move(listener);
  _label->SetTerm(std::string(type == FooterButtonType::Collect ? CollectKey : ContinueKey));
}

// Show and Hide call this first, so that two slides do not pull the node to different heights at
// once.
void LeaderboardFooterView::CompleteAnimationIfActive() {
  if (_sequence.IsActive()) _sequence.Complete();
}

Task<> LeaderboardFooterView::Show() {
  CompleteAnimationIfActive();
  GetNode().SetActive(true);
  const Vec2 at = GetNode().AnchoredPosition();
  // HiddenHeight is negative, so the slide starts below the resting place: with a resting height
  // of 120 it runs from -180 up to 120.
  GetNode().SetAnchoredPosition({at.x, _shownHeight + HiddenHeight});
  _sequence = Tweens::AnchoredMoveY(GetNode(), _shownHeight, SlideSeconds);
  co_await _sequence;
}

Task<> LeaderboardFooterView::Hide() {
  CompleteAnimationIfActive();
  _sequence = Tweens::AnchoredMoveY(GetNode(), _shownHeight + HiddenHeight, SlideSeconds);
  co_await _sequence;
  // Switched off after the slide, so the footer stays visible on its way out and IsShown remains
  // true until then.
  GetNode().SetActive(false);
}

void LeaderboardSceneView::OnAwake() {
  _dismissButton->Clicked.Subscribe(this, [this] { _delegate->OnDismissButtonClicked(); });
  _tabs->OnTabChanged.Subscribe(this, [this](LeaderboardType type) { OnTabChanged(type).RunSilent(); });
  _tabs->OnActiveTabSelected.Subscribe(this, [this] { _delegate->OnActiveTabSelected(); });
  _locationTabs->OnActiveTabSelected.Subscribe(this, [this] { _delegate->OnActiveTabSelected(); });
  _locationTabs->OnLocationTabChanged.Subscribe(
      this, [this](LeaderboardType type) { OnLocationTabChanged(type).RunSilent(); });
  _leaderboardModel->LeaderboardModelFetched.Subscribe(this, &LeaderboardSceneView::OnLeaderboardFetched);
  _list->OnStarButtonClickedEvent.Subscribe(this, [this] { _delegate->OnStarButtonClicked(); });
  // The footer starts switched off, so IsShown is false until ShowFooterIfHasResult finds a
  // result.
  _footer->GetNode().SetActive(false);
  _inputBlocker->SetActive(false);
}

void LeaderboardSceneView::OnStart() { Start().RunSilent(); }

Task<> LeaderboardSceneView::Start() {
  KelvoLogger::Info("[Leaderboard] Start");
  // The end date may have been set before this view subscribed to its updates, so the clock is
  // filled once by hand.
  _tabs->UpdateClock();
  _delegate->OnSceneOpened();
  const bool isTutorial = _tutorials->CurrentTutorialType() == Tutorials::TutorialType::Leaderboard;
  // This raises OnTabChanged, which sets _chosen and starts the first fetch; the tutorial needs
  // the top players in front.
  _tabs->SetActiveTab(isTutorial ? LeaderboardTab::TopPlayers : LeaderboardTab::WeeklyWinners);
  SetBottomInset(0);
  ShowLoading(true);
  _countryLabel->SetTerm(CountryTerm(*_terms, _player->Country().countryCode));
  co_await _delegate->SyncAndRefreshState();
  // The tab change above has already tried this, but a result that arrives with the sync still
  // needs its button.
  co_await ShowFooterIfHasResult();
}

std::string LeaderboardSceneView::CountryTerm(Terms& terms, std::string_view countryCode) {
  // The server may send a code in either case.
  std::string code(countryCode);
  // The letter is taken as unsigned char because std::toupper is undefined for negative values.
  // "de" gives "Countries/DE"; an empty or unknown code falls back to UnknownCountryKey.
  std::ranges::transform(code, code.begin(), [](unsigned char letter) { return std::toupper(letter); });
  std::string key = fmt::format("Countries/{0}", code);
  return !code.empty() && terms.Find(key) ? key : std::string(UnknownCountryKey);
}

void LeaderboardSceneView::ShowLoading(bool show) {
  if (GetNode().IsActive()) _loadingCircle->SetVisibility(show);
}

void LeaderboardSceneView::ClearAdapterItems() {
  if (!GetNode().IsActive()) return;
  KelvoLogger::Info("[Leaderboard] Clearing adapter items");
  _list->ClearItems();
}

Vec2 LeaderboardSceneView::GetUserRewardPosition() const { return _list->GetUserRewardPosition(); }

void LeaderboardSceneView::ShowPlayer() { _list->ShowPlayer(); }

void LeaderboardSceneView::HidePlayerReward() { _list->HidePlayerReward(); }

// The top edge is stored negated: an inset of 560 sets max.y to -560, while SetBottomInset(280)
// sets min.y to 280. The offsets are read first so that the other edges keep their values.
void LeaderboardSceneView::SetTopInset(float inset) {
  Node& list = _list->GetNode();
  Rect offsets = list.Offsets();
  offsets.max.y = -inset;
  list.SetOffsets(offsets);
}

void LeaderboardSceneView::SetBottomInset(float inset) {
  Node& list = _list->GetNode();
  Rect offsets = list.Offsets();
  offsets.min.y = inset;
  list.SetOffsets(offsets);
}

Task<> LeaderboardSceneView::OnTabChanged(LeaderboardType type) {
  // Set before the fetch, because OnLeaderboardFetched compares the arriving board with it.
  _chosen = type;
  _delegate->OnTabChanged();
  KelvoLogger::Info("[Leaderboard] Tab changed to {0}", LeaderboardHelpers::NameOf(type));
  if (type == LeaderboardType::Global) {
    _locationTabs->SetActive(true);
    _locationTabs->SetActiveTab(LeaderboardType::Global);
    SetTopInset(TopPlayersTopInset);
  } else {
    _locationTabs->SetActive(false);
    SetTopInset(WeeklyTopInset);
    _delegate->FireWeeklyWinnersOpen();
  }
  // Runs beside the fetch, so the footer does not wait for the board.
  ShowFooterIfHasResult().RunSilent();
  const bool fetched = co_await _delegate->FetchLeaderboard(type);
  UpdateScrollView(type).RunSilent();
  if (fetched) _delegate->FireTopPlayersOpen();
}

Task<> LeaderboardSceneView::OnLocationTabChanged(LeaderboardType type) {
  _chosen = type;
  _delegate->OnTabChanged();
  KelvoLogger::Info("[Leaderboard] Location tab changed to {0}", LeaderboardHelpers::NameOf(type));
  const bool fetched = co_await _delegate->FetchLeaderboard(type);
  // After a successful fetch the list is left to OnLeaderboardFetched; this covers the failed one.
  if (!fetched) UpdateScrollView(type).RunSilent();
}

void LeaderboardSceneView::OnLeaderboardFetched() {
  KelvoLogger::Info("[Leaderboard] Leaderboard model fetched");
  // A late reply for a tab that the player has left fills its own board, but the list stays with the chosen one.
  if (_leaderboardModel->currentSubModel != _leaderboardModel->BoardOf(_chosen)) {
    // If the player goes from the weekly tab to the top players and back, a late global reply
    // finds _chosen at Weekly: the current board is put back and the list is not touched.
    _leaderboardModel->ChangeCurrentModel(_chosen);
    return;
  }
  ShowLoading(false);
  InitScrollView().RunSilent();
}

Task<> LeaderboardSceneView::InitScrollView() {
  KelvoLogger::Info("[Leaderboard] InitScrollView");
  ShowLoading(false);
  // The list may not be initialised when the reply comes, and it is filled only after that.
  co_await WaitUntil([this] { return _list->IsInitialized(); });
  _list->SetDataAndResetItems();
  ShowRowsOnceDrawable().RunSilent();
  co_await NextFrame();
  _list->ShowPlayerInFirstLaunchIfNotVisible();
}

Task<> LeaderboardSceneView::UpdateScrollView(LeaderboardType type) {
  KelvoLogger::Info("[Leaderboard] UpdateScrollView");
  // Only the chosen board, filled by a reply, is shown; after a failed fetch there may be none, or one just cleared.
  const LeaderboardSubModel* board = _leaderboardModel->currentSubModel;
  // The type is checked again because the player may have chosen another tab during the fetch; the
  // list then keeps what it has.
  if (board && board->hasReply && board == _leaderboardModel->BoardOf(type)) {
    _list->SetDataAndResetItems();
    ShowRowsOnceDrawable().RunSilent();
  }
  co_await NextFrame();
  // Scrolling to the top comes first, as the other order would undo a scroll to the player's row.
  _list->ScrollToTop();
  _list->ShowPlayerInFirstLaunchIfNotVisible();
}

Task<> LeaderboardSceneView::ShowRowsOnceDrawable() {
  // The rows of a board bring pages of avatars and the chests' art that no frame may have drawn yet: decoded and
  // uploaded in the frame that first showed them, they took it 24 ms.
  const Task<> shown = _pictures->ShowOnceReady(Ref(&_list->GetNode()));
  // When the pictures are ready at once the spinner is not shown, which avoids a flicker.
  if (shown.IsDone()) co_return;
  ShowLoading(true);
  co_await shown;
  ShowLoading(false);
}

// Brings footer and bottom inset in line with the active tab. Without a result it leaves both as
// they are.
Task<> LeaderboardSceneView::ShowFooterIfHasResult() {
  const WeeklyLeaderboardModel& weekly = _leaderboardModel->weeklyModel;
  if (!weekly.HasResult()) co_return;
  if (_tabs->CurrentActiveTab() != LeaderboardTab::TopPlayers) {
    if (weekly.weeklyFinishState == WeeklyFinishState::UserWonReward) {
      _footer->SetData(LeaderboardFooterView::FooterButtonType::Collect,
                       [this] { OnCollectButtonClicked().RunSilent(); });
    } else {
      _footer->SetData(LeaderboardFooterView::FooterButtonType::Continue,
                       [this] { OnContinueButtonClicked().RunSilent(); });
    }
    co_await _footer->Show();
    // The tab is read again because the player can leave it during the 0.2 s slide; the top
    // players' list must not keep the footer's 280 inset.
    if (_tabs->CurrentActiveTab() == LeaderboardTab::WeeklyWinners) SetBottomInset(FooterBottomInset);
    co_return;
  }
  SetBottomInset(0);
  if (_footer->IsShown()) co_await _footer->Hide();
}

// The input blocker stays on from the press until the claim has played out or failed. An absent
// list means a failed claim, an empty one a week already paid, and a filled one goes to the
// animation.
Task<> LeaderboardSceneView::OnCollectButtonClicked() {
  _inputBlocker->SetActive(true);
  SetBottomInset(0);
  _list->UpdatePositionAfterContentSizeChanged();
  co_await _footer->Hide();
  const std::optional<Shop::RewardList> rewards = co_await _delegate->ClaimReward();
  if (!rewards) {
    // The week stays to be collected, so the player can try again.
    co_await _footer->Show();
    SetBottomInset(FooterBottomInset);
    _list->UpdatePositionAfterContentSizeChanged();
  } else if (rewards->empty()) {
    // The week was paid already, by an answer that came after the game had stopped waiting: it is collected.
    RebuildLeaderboard().RunSilent();
  } else {
    // Play starts RebuildLeaderboard itself at its end, so this branch does not.
    co_await _claimAnimation->Play(*rewards);
  }
  _inputBlocker->SetActive(false);
}

Task<> LeaderboardSceneView::OnContinueButtonClicked() {
  _inputBlocker->SetActive(true);
  // The answer is not used: this button stands for a week without a prize, and the board is
  // rebuilt either way.
  co_await _delegate->ClaimReward();
  SetBottomInset(0);
  _list->UpdatePositionAfterContentSizeChanged();
  co_await _footer->Hide();
  RebuildLeaderboard().RunSilent();
  _inputBlocker->SetActive(false);
}

// Drops the old boards and rows, then loads the weekly one afresh. The state is synced before the
// fetch, and the spinner turns until OnLeaderboardFetched hides it.
Task<> LeaderboardSceneView::RebuildLeaderboard() {
  _delegate->ClearModels();
  _list->ClearItems();
  SetBottomInset(0);
  ShowLoading(true);
  co_await _delegate->SyncAndRefreshState();
  // Must precede the fetch, or OnLeaderboardFetched could take the weekly reply for one the player
  // has left.
  _chosen = LeaderboardType::Weekly;
  _delegate->FetchLeaderboard(LeaderboardType::Weekly).RunSilent();
}

}  // namespace Kelvo::Lumora::Leaderboard
