#include "meta/journey/view/journey_scene_view.h"

#include <algorithm>

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/time/countdown_timer.h"
#include "meta/journey/view/journey_info_popup.h"
#include "meta/journey/view/journey_road_cells.h"
#include "meta/journey/view/journey_scene_decorations.h"
#include "meta/journey/view/journey_tooltip_scene_view.h"
#include "ui/assets/remote_assets.h"
#include "ui/widgets/loading_circle_view.h"

namespace Kelvo::Lumora::Journey {
namespace {

const ViewRegistration<JourneySceneView> Registration;

// A routine that hangs lets the player go after this long.
constexpr float BlockerTimeout = 90;
constexpr float CollectScrollSeconds = 0.45f;
constexpr float AfterScrollSeconds = 0.1f;
constexpr float AfterCollectAllSeconds = 0.3f;
constexpr float FooterSlideSeconds = 0.25f;
constexpr float FooterHiddenY = -420;
constexpr float CollectAllAboveActivateY = 250;
// Below the road's end while collect-all stands above the pass's button: the last cell scrolls clear of it.
constexpr float CollectAllAboveActivateRoom = 140;
constexpr int SettleFrames = 10;
constexpr float Centre = 0.5f;
// The train's drive: its time for each item that it passes, how far above a step's middle it stands, and how close
// it comes to a step before the step opens.
constexpr float StepAnimSeconds = 0.4f;
constexpr float DividerSeconds = 0.375f;
constexpr float TrainRise = 76;
constexpr float TrainReach = 85;
// A step's rails fill as it opens, a little slower when the road's last step is reached; the step the train leaves
// fills the rest of its stretch in half that time.
constexpr float StepBarFillSeconds = 0.9f;
constexpr float LastStepBarFillScale = 1.2f;
constexpr float StepBarFillDelay = 0.15f;
// The bar's fill of one stretch, and its pop when the stretch completes a step.
constexpr float BarFillSeconds = 0.5f;
constexpr float BarPopScale = 1.08f;
constexpr float BarPopSeconds = 0.12f;
// After the pass's invitation has left the road, before the gold chest's lock opens.
constexpr float BeforeChestUnlockSeconds = 0.75f;

}  // namespace

void JourneySceneView::Init(Weak<IJourneySceneViewDelegate> delegate,
                            Weak<IJourneyRewardClaimViewDelegate> rewardClaimViewDelegate, bool startFromFreeStep,
                            int lastVisitedStep) {
  _delegate = std::move(delegate);
  _claims->SetDelegate(std::move(rewardClaimViewDelegate));
  _lastVisitedStepIndex = startFromFreeStep ? -1 : lastVisitedStep - 1;
}

void JourneySceneView::OnAwake() {
  _tooltips->SetRoad(_road.Get());
  _tutorial->SetTargets(_info->GetNode(), *_tutorialOverlay);
  _adapter->SetCellDelegate(this, _tooltips.Get());
  _adapter->SetAdapterDelegate(this);
  _close->Clicked.Subscribe(this, &JourneySceneView::Close);
  _info->Clicked.Subscribe(this, [this] { ShowInfo().RunSilent(); });
  _activate->Clicked.Subscribe(this, [this] { ActivateGoldPass("active_button"); });
  _collectAll->Clicked.Subscribe(this, [this] { CollectAll().RunSilent(); });
  _road->Scrolled.Subscribe(this, &JourneySceneView::SightCells);
}

void JourneySceneView::OnStart() { Start().RunSilent(); }

Task<> JourneySceneView::Start() {
  if (const auto delegate = _delegate.Lock()) delegate->OnSceneDidStart();
  _initTask = Open();
  co_await _initTask;
}

int JourneySceneView::CurrentStepIndex() const { return _model->CurrentStep() - 1; }

int JourneySceneView::GetClaimableRewardCount() const {
  return static_cast<int>(_model->UserStateModel().waitingClaimRewardIds.size());
}

bool JourneySceneView::HasAnyRewardsWaitingToClaim() const {
  return GetClaimableRewardCount() > 0 || _model->ShouldClaimGoldChest();
}

bool JourneySceneView::IsEventEndedHasClaimableRewards() const {
  return _model->EventFinished() && HasAnyRewardsWaitingToClaim();
}

bool JourneySceneView::HasOnlyGoldChestToClaim() const {
  return GetClaimableRewardCount() == 0 && _model->ShouldClaimGoldChest() && _model->EventFinished();
}

Task<> JourneySceneView::Open() {
  _wasOverAtOpening = _model->EventFinished();
  const std::string& season = _model->SeasonName();
  if (const std::string sprite = SeasonArt("journey_backdrop_", season); !sprite.empty()) _backdrop->SetSprite(sprite);
  _theme->SetSeasonName(season);
  InitHeader().RunSilent();
  _title->SetTerm("Journey/title");
  _timer->OnCompleted.Subscribe(this, [this] {
    if (const auto delegate = _delegate.Lock()) delegate->OnSeasonCountdownEnded();
  });
  _timer->SetEndDate(_model->EndDate());
  const bool eventEndedAndNeedToClaim = IsEventEndedHasClaimableRewards();
  if (eventEndedAndNeedToClaim) HideButtons();
  ReloadFooterAndShowFooter(false).RunSilent();
  RegenerateModelsAndUpdateAdapter();
  SetButtonInteractions(false);
  while (!_road->IsInitialized()) co_await NextFrame();
  co_await ExecuteProgress();
  const bool hasOnlyGoldChestToClaim = HasOnlyGoldChestToClaim();
  // With the gold chest the one thing left, the chest pays before the scene may close.
  if (eventEndedAndNeedToClaim && hasOnlyGoldChestToClaim) co_await TryPlayGoldChestAnimation();
  CloseIfEventNotActiveAnyMore();
  if (const auto delegate = _delegate.Lock();
      delegate && !_model->EventFinished() && !eventEndedAndNeedToClaim && delegate->ShouldShowTutorial()) {
    _tutorial->StartTutorial();
  }
  SetButtonInteractions(true);
  KelvoLogger::Info(
      "[Journey] scene init: eventEndedAndNeedToClaim: {0}, hasOnlyGoldChestToClaim : {1}, eventModel: {2}",
      BoolText(eventEndedAndNeedToClaim), BoolText(hasOnlyGoldChestToClaim), _model->ToString());
}

Task<> JourneySceneView::InitHeader() {
  // The season's name is the server's: only a banner that the catalogue holds is made.
  const std::string key = _model->AssetConfig().GetHeaderTemplateKey();
  if (!Services::RemoteAssetHelpers::IsValid(*this, key)) co_return;
  const Ref<Node> header = co_await Services::InstantiateRemoteAsset(*this, key, Ref(_headerParent.Get()));
  if (header) header->SetAnchoredPosition({0, 0});
}

void JourneySceneView::RegenerateModelsAndUpdateAdapter() {
  const bool isThereProgress = _lastVisitedStepIndex >= -1 && _lastVisitedStepIndex != CurrentStepIndex();
  const int index = isThereProgress ? _lastVisitedStepIndex : CurrentStepIndex();
  _adapter->SetData(JourneyModelGenerator::ConvertToCellData(*_model, index));
}

Task<> JourneySceneView::ExecuteProgress() {
  _blocker->EnableWithTimeout(BlockerTimeout);
  // Below -1 the road has never been seen: it shows the player's step as it is.
  const bool isThereProgress = _lastVisitedStepIndex >= -1 && _lastVisitedStepIndex != CurrentStepIndex();
  const int start = isThereProgress ? _lastVisitedStepIndex : CurrentStepIndex();
  _trainItem = start + JourneyModelGenerator::HeaderCellCount;
  _road->ScrollTo(std::clamp(start + 2, 0, _road->Count() - 1), Centre, Centre);
  _road->RebindVisible();
  co_await ReplayBar();
  co_await DelayFrames(SettleFrames);
  const int previous = _lastVisitedStepIndex;
  _lastVisitedStepIndex = CurrentStepIndex();
  if (isThereProgress && previous < CurrentStepIndex()) co_await AnimateTrainAndScroll(previous, CurrentStepIndex());
  // However the routine ended, every reached step shows as reached, so that nothing waiting is passed over.
  for (const auto& cell : DataList()) {
    if (cell->kind != JourneyCellKind::Progress) continue;
    cell->isActivated = cell->stepNumber <= CurrentStepIndex();
    cell->isNextCellActivated = cell->stepNumber < CurrentStepIndex();
  }
  _adapter->UpdateAdapterData(CurrentStepIndex());
  _road->RebindVisible();
  co_await UncoverInvitation();
  _blocker->DisableBlocker();
}

Task<> JourneySceneView::UncoverInvitation() {
  const Node& collectAll = _collectAll->GetNode();
  if (!collectAll.IsActive()) co_return;
  const Rect button = collectAll.WorldRect();
  bool isCovered = false;
  _road->ForEachVisible([&](const ListHolder& holder) {
    if (holder.Type() != static_cast<int>(JourneyCellKind::UnlockChest)) return;
    const Node* activate = holder.View().Find("Activate");
    if (activate != nullptr && !activate->WorldRect().Intersection(button).IsEmpty()) isCovered = true;
  });
  if (!isCovered) co_return;
  // The room below the road's end lifts the invitation above collect-all.
  const ScrollView& scroll = _road->Scroll();
  co_await Tweens::Value(*this, scroll.Offset(), scroll.MaxOffset(), CollectScrollSeconds,
                         [this](float offset) { _road->Scroll().SetOffset(offset); });
}

Vec2 JourneySceneView::TrainPoint(int item) const {
  const Rect content = _road->Scroll().Content().LocalRect();
  return {content.Center().x, content.max.y - _road->ItemTop(item) - _road->ItemHeight(item) / 2 + TrainRise};
}

Task<> JourneySceneView::AnimateTrainAndScroll(int previous, int current) {
  // The train leaves the step last seen (the header, before the first step) and stops at the player's.
  const int fromItem = previous + JourneyModelGenerator::HeaderCellCount;
  const int toItem = current + JourneyModelGenerator::HeaderCellCount;
  const float duration = StepAnimSeconds * static_cast<float>(toItem - fromItem + 1);
  Node& train = _train->GetNode();
  _isTrainDriving = true;
  // The line under the step last seen shrinks away before the train leaves it.
  if (ListHolder* holder = _road->VisibleHolder(fromItem);
      holder && holder->Type() == static_cast<int>(JourneyCellKind::Progress)) {
    co_await holder->Get<JourneyProgressCell>().Divider().ScaleDown(DividerSeconds);
  }
  _adapter->HideCurrentDataDivider();
  _road->RebindVisible();
  if (ListHolder* holder = _road->VisibleHolder(fromItem);
      holder && holder->Type() == static_cast<int>(JourneyCellKind::Progress)) {
    DataList()[fromItem]->isCurrent = false;
    holder->Get<JourneyProgressCell>().AnimateBar(StepBarFillSeconds / 2, false, 0);
  }
  train.SetParent(_road->Scroll().Content(), Keep::LocalPose);
  train.SetLocalPosition(TrainPoint(fromItem));
  train.SetActive(true);
  _train->ChangeActiveSmoke(true);
  _road->SmoothScrollTo(std::min(toItem + 1, _road->Count() - 1), duration, Centre, Centre, true);
  const Tween drive = Tweens::LocalMove(train, TrainPoint(toItem), duration);
  // Each step opens as the train reaches it.
  int next = fromItem + 1;
  while (drive.IsActive()) {
    // Cells made while it drives come after it among the content's children; it stays in front of them.
    train.SetAsLastSibling();
    while (next <= toItem && train.LocalPosition().y - TrainPoint(next).y < TrainReach) OpenStep(next++, toItem);
    co_await NextFrame();
  }
  while (next <= toItem) OpenStep(next++, toItem);
  // The train that stands at its step smokes on and takes the stop's jolt.
  _train->ChangeActiveSmoke(false);
  train.SetActive(false);
  train.SetParent(GetNode(), Keep::LocalPose);
  _isTrainDriving = false;
  _trainItem = toItem;
  if (toItem < static_cast<int>(DataList().size()) && DataList()[toItem]->kind == JourneyCellKind::Progress) {
    static_cast<JourneyProgressCellModel&>(*DataList()[toItem]).showDivider = true;
  }
  _road->RebindVisible();
  // The train stops with its jolt as the line under its step grows.
  if (ListHolder* holder = _road->VisibleHolder(toItem);
      holder && holder->Type() == static_cast<int>(JourneyCellKind::Progress)) {
    JourneyProgressCell& cell = holder->Get<JourneyProgressCell>();
    const Tween divider = cell.Divider().ScaleUp(DividerSeconds);
    co_await cell.PlayTrainStop();
    co_await divider;
  }
}

void JourneySceneView::OpenStep(int item, int currentItem) {
  if (item >= static_cast<int>(DataList().size()) || DataList()[item]->kind != JourneyCellKind::Progress) return;
  auto& cell = static_cast<JourneyProgressCellModel&>(*DataList()[item]);
  cell.isActivated = true;
  cell.isCurrent = item == currentItem;
  // The current step's line comes once the train stands there.
  cell.showDivider = false;
  if (item - 1 >= JourneyModelGenerator::HeaderCellCount) {
    auto& before = static_cast<JourneyProgressCellModel&>(*DataList()[item - 1]);
    before.isNextCellActivated = true;
    before.isCurrent = false;
    before.showDivider = false;
    _road->Rebind(item - 1);
  }
  _road->Rebind(item);
  const bool reachesTheEnd =
      currentItem - JourneyModelGenerator::HeaderCellCount + 1 >= _model->UserStateModel().totalStepCount;
  const float barSeconds = StepBarFillSeconds * (reachesTheEnd ? LastStepBarFillScale : 1);
  if (ListHolder* holder = _road->VisibleHolder(item)) {
    holder->Get<JourneyProgressCell>().AnimateUnlocked(barSeconds, StepBarFillDelay).RunSilent();
  }
}

void JourneySceneView::OnGoldPassTicketClicked() {
  if (!_model->UserStateModel().HasGoldPass() && _model->EventActive()) ActivateGoldPass("ticket");
}

void JourneySceneView::UpdateViewsHolder(ListHolder& holder) {
  if (holder.Type() != static_cast<int>(JourneyCellKind::Progress)) return;
  JourneyProgressCell& cell = holder.Get<JourneyProgressCell>();
  cell.SetTrainVisible(!_isTrainDriving && holder.Index() == _trainItem);
  cell.SetInSight(holder.IsInSight());
}

void JourneySceneView::SightCells() {
  // The list keeps views a little beyond its window, where the train's smoke would puff and the rewards' glow pulse
  // with nothing to show them; a view that leaves the window is not bound again.
  _road->ForEachPlaced([](ListHolder& holder) {
    if (holder.Type() == static_cast<int>(JourneyCellKind::Progress)) {
      holder.Get<JourneyProgressCell>().SetInSight(holder.IsInSight());
    }
  });
}

void JourneySceneView::OnBeforeRecycleOrDisableViewsHolder(ListHolder& holder, int) {
  if (holder.Type() == static_cast<int>(JourneyCellKind::Progress)) {
    holder.Get<JourneyProgressCell>().SetTrainVisible(false);
  }
}

void JourneySceneView::ReloadFooter() {
  const JourneyUserStateModel& user = _model->UserStateModel();
  const bool finishedSteps = user.DidFinishAllSteps();
  // Past the last step the player's points go to the gold chest; the bar rests where the progress model leaves it.
  const JourneyProgressModel& progress = _model->ProgressModel();
  const int target = finishedSteps ? progress.finishPoints : _model->GetCurrentStepFinishPoint();
  const int points = finishedSteps ? progress.points : _model->CurrentStepProgress();
  _bar->SetValue(target > 0 ? std::clamp(static_cast<float>(points) / target, 0.f, 1.f) : 1.f);
  _barText->SetText(target > 0 ? fmt::format("{0}/{1}", points, target) : std::to_string(points));
  _stepText->SetTerm("Journey/footer_step", std::to_string(std::min(_model->CurrentStep(), user.totalStepCount)),
                     std::to_string(user.totalStepCount));
  const bool canActivate = !user.HasGoldPass() && _model->EventActive();
  _activate->GetNode().SetActive(canActivate);
  const int claimable = GetClaimableRewardCount();
  _collectAll->GetNode().SetActive(claimable > 0);
  // Above the pass's button while it is on sale, in its place once it is not.
  const Vec2 activateAt = _activate->GetNode().AnchoredPosition();
  _collectAll->GetNode().SetAnchoredPosition({activateAt.x, canActivate ? CollectAllAboveActivateY : activateAt.y});
  _road->SetPaddingBottom(canActivate && claimable > 0 ? CollectAllAboveActivateRoom : 0);
  _collectCount->SetText(std::to_string(claimable));
}

Task<> JourneySceneView::ReloadFooterAndShowFooter(bool animate) {
  ReloadFooter();
  co_await ShowFooter(animate);
}

Task<> JourneySceneView::ShowFooter(bool animate) {
  if (_isEnded || _footer->IsActiveSelf()) co_return;
  _footer->SetActive(true);
  if (!animate) co_return _footer->SetAnchoredPosition({0, 0});
  co_await Tweens::AnchoredMoveY(*_footer, 0, FooterSlideSeconds);
  co_await Delay(FooterSlideSeconds);
}

Task<> JourneySceneView::HideFooter(bool animate) {
  if (!_footer->IsActiveSelf()) co_return;
  if (animate) {
    co_await Tweens::AnchoredMoveY(*_footer, FooterHiddenY, FooterSlideSeconds);
    co_await Delay(FooterSlideSeconds);
  } else {
    _footer->SetAnchoredPosition({0, FooterHiddenY});
  }
  _footer->SetActive(false);
}

Task<> JourneySceneView::ReplayBar() {
  const JourneyProgressModel& progress = _model->ProgressModel();
  const std::vector<JourneyProgressBarData> stretches = progress.updatedStepsData;
  int shown = progress.points;
  ShowBar(progress.step, shown, progress.finishPoints);
  for (std::size_t i = 0; i < stretches.size(); ++i) {
    const JourneyProgressBarData& stretch = stretches[i];
    if (stretch.finishPoints <= 0) continue;
    // The first stretch goes on from what the bar showed at rest.
    if (stretch.newStep && i > 0) shown = 0;
    ShowBar(stretch.step, shown, stretch.finishPoints);
    if (shown == stretch.targetPoints) continue;
    const auto end = static_cast<float>(stretch.finishPoints);
    co_await WhenAll(
        {Tweens::Value(*this, static_cast<float>(shown) / end, static_cast<float>(stretch.targetPoints) / end,
                       BarFillSeconds, [this](float value) { _bar->SetValue(value); }),
         Tweens::Count(*this, shown, stretch.targetPoints, BarFillSeconds, [this, end](int64_t value) {
           _barText->SetText(fmt::format("{0}/{1}", value, static_cast<int>(end)));
         })});
    shown = stretch.targetPoints;
    if (stretch.targetPoints != stretch.finishPoints) continue;
    co_await Tweens::Scale(_bar->GetNode(), BarPopScale, BarPopSeconds);
    if (stretch.IsFinished()) ShowBar(stretch.step + 1, shown, stretch.finishPoints);
    co_await Tweens::Scale(_bar->GetNode(), 1, BarPopSeconds);
  }
  _model->UpdateLastProgress();
  ReloadFooter();
}

void JourneySceneView::ShowBar(int step, int points, int target) {
  const int total = _model->UserStateModel().totalStepCount;
  _stepText->SetTerm("Journey/footer_step", std::to_string(std::clamp(step, 1, std::max(total, 1))),
                     std::to_string(total));
  _bar->SetValue(target > 0 ? std::clamp(static_cast<float>(points) / static_cast<float>(target), 0.f, 1.f) : 1.f);
  _barText->SetText(target > 0 ? fmt::format("{0}/{1}", points, target) : std::to_string(points));
}

void JourneySceneView::SetButtonInteractions(bool isInteractable) {
  _close->SetInteractable(isInteractable);
  _activate->SetInteractable(isInteractable);
  _collectAll->SetInteractable(isInteractable);
}

void JourneySceneView::HideButtons() {
  _close->GetNode().SetActive(false);
  _info->GetNode().SetActive(false);
  StopTutorial();
}

void JourneySceneView::StopTutorial() { _tutorial->StopTutorial(); }

Task<> JourneySceneView::ShowInfo() {
  if (_blocker->IsBlockerActive() || !_infoParent->Children().empty()) co_return;
  StopTutorial();
  const Ref<JourneyInfoPopup> popup = co_await Services::InstantiateComponent<JourneyInfoPopup>(
      *this, std::string(JourneyConstants::JourneyInfoPopupKey), Ref(_infoParent.Get()));
  // The scene may have been torn down, or the season ended, while it loaded.
  if (!popup) co_return;
  if (_isEnded) co_return popup->GetNode().Destroy();
  co_await popup->Show();
  co_await popup->GetDismissAwaiter();
  popup->GetNode().Destroy();
  if (const auto delegate = _delegate.Lock()) delegate->MarkTutorialSeen();
}

Task<> JourneySceneView::Collect(Ref<JourneyRewardItem> item) {
  if (!_delegate || _blocker->IsBlockerActive()) co_return;
  _blocker->EnableWithTimeout(BlockerTimeout);
  SetButtonInteractions(false);
  // The last reward to collect takes the footer away while it flies.
  if (GetClaimableRewardCount() <= 1) co_await HideFooter(true);
  _collectTask = _claims->PlayCollectAnimation(item, false);
  co_await _collectTask;
  if (HasOnlyGoldChestToClaim()) co_await TryPlayGoldChestAnimation();
  co_await ReloadFooterAndShowFooter(true);
  _blocker->DisableBlocker();
  SetButtonInteractions(true);
  CloseIfEventNotActiveAnyMore();
}

Task<> JourneySceneView::CollectAll() {
  if (!_delegate || _blocker->IsBlockerActive()) co_return;
  _blocker->EnableWithTimeout(BlockerTimeout);
  SetButtonInteractions(false);
  HideFooter(true).RunSilent();
  const int claimCount = GetClaimableRewardCount();
  std::vector<int> collectedIds;
  co_await _claims->TryShowTapToSkipView(claimCount);
  // The gold reward of a step is claimed before its free one.
  for (int i = 0; i < static_cast<int>(DataList().size()); ++i) {
    if (DataList()[i]->kind != JourneyCellKind::Progress) continue;
    const auto& cell = static_cast<const JourneyProgressCellModel&>(*DataList()[i]);
    if (!cell.CanClaimAnyReward()) continue;
    if (_claims->IsSkipClicked()) {
      const std::vector<int> skipped =
          co_await _claims->TryToSkip(i, DataList(), _road.Get(), _lastVisitedStepIndex + 2);
      collectedIds.insert(collectedIds.end(), skipped.begin(), skipped.end());
      break;
    }
    co_await _road->SmoothScrollTo(i, CollectScrollSeconds, Centre, Centre);
    co_await Delay(AfterScrollSeconds);
    ListHolder* holder = _road->VisibleHolder(i);
    if (!holder) continue;
    JourneyProgressCell& view = holder->Get<JourneyProgressCell>();
    for (const bool isGold : {true, false}) {
      if (isGold ? !cell.CanClaimGoldReward() : !cell.CanClaimFreeReward()) continue;
      JourneyRewardItem& item = isGold ? view.GoldRewardView() : view.FreeRewardView();
      const int rewardId = item.Model() ? item.Model()->rewardId : 0;
      // The skip is not offered while a chest or a card pack plays.
      if (item.Model() && (item.Model()->HasChest() || item.Model()->IsCardPack())) {
        co_await _claims->HideTapToSkipView();
      }
      _collectTask = _claims->PlayCollectAnimation(Ref(&item), true);
      co_await _collectTask;
      if (item.Model() && item.Model()->isCollected) collectedIds.push_back(rewardId);
      co_await _claims->TryShowTapToSkipView(claimCount);
    }
  }
  co_await _claims->HideTapToSkipView();
  // Only what was given counts as collected.
  if (const auto delegate = _delegate.Lock()) delegate->OnCollectAllCompleted(std::move(collectedIds));
  co_await TryPlayGoldChestAnimation();
  co_await Delay(AfterCollectAllSeconds);
  co_await ReloadFooterAndShowFooter(true);
  _blocker->DisableBlocker();
  SetButtonInteractions(true);
  CloseIfEventNotActiveAnyMore();
}

int JourneySceneView::GoldChestIndex() const {
  for (int i = 0; i < static_cast<int>(DataList().size()); ++i) {
    if (DataList()[i]->kind == JourneyCellKind::GoldChest) return i;
  }
  return -1;
}

Task<> JourneySceneView::TryPlayGoldChestAnimation() {
  if (!_model->ShouldClaimGoldChest() || !_model->EventFinished()) co_return;
  const auto delegate = _delegate.Lock();
  const int index = GoldChestIndex();
  if (!delegate || index < 0) co_return;
  Shop::RewardList rewards{Shop::RewardBaseModel::Coins(_model->GoldChestModel().GetCollectableCoinCount())};
  // The chest's cell comes to the top of the road; off the screen, the chest starts from the screen's middle.
  co_await _road->SmoothScrollTo(index, CollectScrollSeconds);
  Vec2 from = GetNode().WorldRect().Center();
  if (ListHolder* holder = _road->VisibleHolder(index)) {
    JourneyGoldChestCell& chest = holder->Get<JourneyGoldChestCell>();
    from = chest.ChestPosition();
    co_await chest.PlayOpen();
  }
  co_await delegate->ClaimMegaChest(std::move(rewards), from);
}

Task<> JourneySceneView::UnlockTicket() {
  if (!_model->UserStateModel().HasGoldPass()) co_return;
  _blocker->EnableWithTimeout(BlockerTimeout);
  RemoveUnlockChestCellIfActive();
  co_await Delay(BeforeChestUnlockSeconds);
  UnlockGoldChestCellIfEligible();
  _adapter->HideCurrentDataDivider();
  _adapter->TicketTypeUpdated(_model->UserStateModel().ticketType);
  co_await HideFooter(true);
  // An ultimate pass may have moved the player on.
  if (_lastVisitedStepIndex != CurrentStepIndex()) co_await ExecuteProgress();
  co_await ReloadFooterAndShowFooter(true);
  _blocker->DisableBlocker();
}

Task<> JourneySceneView::EndEvent() {
  if (!_initTask.IsDone()) co_await _initTask;
  if (!_collectTask.IsDone()) co_await _collectTask;
  // A season that was over before the road opened is told so again by the countdowns, which run out at once: the
  // road opened as an ended one, and keeps its footer to collect what waits, wherever on the road that is.
  if (_wasOverAtOpening) co_return;
  _isEnded = true;
  _tooltips->DismissTooltips();
  _blocker->EnableWithTimeout(BlockerTimeout);
  RemoveUnlockChestCellIfActive();
  HideButtons();
  for (const Ref<Node>& child : _infoParent->Children()) child->Destroy();
  co_await HideFooter(true);
  co_await Delay(AfterScrollSeconds);
  _blocker->DisableBlocker();
  // With only the gold chest left the chest pays here, or the scene would wait for a claim that nothing offers.
  if (HasOnlyGoldChestToClaim()) co_await TryPlayGoldChestAnimation();
  CloseIfEventNotActiveAnyMore();
}

void JourneySceneView::UnlockGoldChestCellIfEligible() {
  const int index = GoldChestIndex();
  if (index < 0 || !_model->UserStateModel().HasGoldPass()) return;
  auto& chest = static_cast<JourneyFooterChestCellModel&>(*DataList()[index]);
  chest.ticketType = _model->UserStateModel().ticketType;
  chest.didFinishAllSteps = _model->UserStateModel().DidFinishAllSteps();
  chest.collectableCoin = _model->GoldChestModel().GetCollectableCoinCount();
  _adapter->UnlockGoldChestIfVisible();
}

void JourneySceneView::RemoveUnlockChestCellIfActive() {
  const auto unlock = std::ranges::find(DataList(), JourneyCellKind::UnlockChest, &BaseJourneyCellModel::kind);
  if (unlock != DataList().end()) {
    const int index = static_cast<int>(unlock - DataList().begin());
    _adapter->RemoveUnlockChestCellItemAtIfVisible(index);
  }
}

void JourneySceneView::CloseIfEventNotActiveAnyMore() {
  if ((_model->EventActive() && !_model->EventFinished()) || HasAnyRewardsWaitingToClaim()) return;
  Close();
}

void JourneySceneView::Close() {
  if (std::exchange(_isClosing, true)) return;
  StopTutorial();
  if (const auto delegate = _delegate.Lock()) delegate->OnDismissButtonClicked();
}

void JourneySceneView::ActivateGoldPass(std::string location) {
  if (const auto delegate = _delegate.Lock()) delegate->SceneViewOnActivateGoldPassButtonClicked(std::move(location));
}

}  // namespace Kelvo::Lumora::Journey
