#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/view.h"
#include "engine/widgets/recycling_list.h"
#include "engine/widgets/slider.h"
#include "kit/rewards/reward_base_model.h"
#include "meta/journey/model/journey_road_model.h"
#include "meta/journey/view/journey_adapter.h"
#include "meta/journey/view/journey_reward_claim_helper_view.h"

namespace Kelvo::Lumora::MainScene {
class CountdownTimer;
}
namespace Kelvo::Lumora::Ui {
class UiBlockerView;
}

namespace Kelvo::Lumora::Journey {

class JourneyRewardItem;
class JourneySceneThemeBg;
class JourneySceneTutorialPointer;
class JourneyTooltipSceneView;
class JourneyTrainView;

// What the road asks of the scene's controller, which alone gives rewards and saves the season.
class IJourneySceneViewDelegate {
 public:
  virtual ~IJourneySceneViewDelegate() = default;

  virtual void OnDismissButtonClicked() = 0;
  virtual void OnSceneDidStart() = 0;
  // The season's countdown in the header has run out; the live events are not polled while the road is open.
  virtual void OnSeasonCountdownEnded() = 0;
  // "active_button" from the footer, "ticket" from a step's lock or the pass's invitation.
  virtual void SceneViewOnActivateGoldPassButtonClicked(std::string location) = 0;
  // A collect-all has ended: `collectedIds` are the rewards that it gave.
  virtual void OnCollectAllCompleted(std::vector<int> collectedIds) = 0;
  virtual Task<> ClaimMegaChest(Shop::RewardList rewards, Vec2 from) = 0;
  // The pointer at the info button shows until the player has read the info once.
  virtual bool ShouldShowTutorial() = 0;
  virtual void MarkTutorialSeen() = 0;
};

// The journey's scene: the season's road as a list from the header down to the gold chest, the train at the player's
// step, and the footer with the step's bar and the buttons to buy the pass and to collect everything. Its routines
// hold a shield over the screen, so that taps cannot start a second one.
class JourneySceneView final : public Component, public IJourneyCellDelegate, public IJourneyAdapterDelegate {
 public:
  // Before the first frame. `lastVisitedStep` is the player's step when the scene was closed last (1-based, -1 for
  // never); the road then shows the progress made since.
  void Init(Weak<IJourneySceneViewDelegate> delegate, Weak<IJourneyRewardClaimViewDelegate> rewardClaimViewDelegate,
            bool startFromFreeStep, int lastVisitedStep);
  // The player has just bought a pass: the gold track opens.
  void OnUnlockTicketUpdated() { UnlockTicket().RunSilent(); }
  // The season has ended while the scene is open.
  void OnEventEnded() { EndEvent().RunSilent(); }

  int CurrentStepIndex() const;
  bool HasAnyRewardsWaitingToClaim() const;
  bool HasOnlyGoldChestToClaim() const;
  // The road's items, which its list shows.
  const JourneyCells& DataList() const { return _adapter->Data(); }

 private:
  void OnAwake() override;
  void OnStart() override;
  Task<> OnCollectButtonClicked(Ref<JourneyRewardItem> rewardItem) override { return Collect(std::move(rewardItem)); }
  void OnGoldPassTicketClicked() override;
  // The train at rest stands on its step's cell.
  void UpdateViewsHolder(ListHolder& holder) override;
  // Tells each step's cell whether it is in the road's window.
  void SightCells();
  void OnBeforeRecycleOrDisableViewsHolder(ListHolder& holder, int newItemIndex) override;

  Task<> Start();
  Task<> Open();
  Task<> InitHeader();
  Task<> ExecuteProgress();
  // At rest by the road's end, collect-all above the pass's button would cover the invitation's own.
  Task<> UncoverInvitation();
  // The points won since the bar was last seen fill it stretch by stretch: a full stretch pops and the step's number
  // moves on, and the next stretch starts empty. The bar then rests at the player's step.
  Task<> ReplayBar();
  void ShowBar(int step, int points, int target);
  // The train drives from the step last seen to the player's while the road follows it, opening each step it reaches.
  Task<> AnimateTrainAndScroll(int previous, int current);
  void OpenStep(int item, int currentItem);
  // Where the train stands on an item, in the road's content.
  Vec2 TrainPoint(int item) const;
  Task<> Collect(Ref<JourneyRewardItem> item);
  Task<> CollectAll();
  Task<> TryPlayGoldChestAnimation();
  Task<> UnlockTicket();
  Task<> EndEvent();
  void RegenerateModelsAndUpdateAdapter();
  void ReloadFooter();
  // The footer slides out and in; an ended season's road has none.
  Task<> ReloadFooterAndShowFooter(bool animate);
  Task<> ShowFooter(bool animate);
  Task<> HideFooter(bool animate);
  void HideButtons();
  void RemoveUnlockChestCellIfActive();
  // A pass just bought: the gold chest's lock opens where it is in sight.
  void UnlockGoldChestCellIfEligible();
  void SetButtonInteractions(bool isInteractable);
  void CloseIfEventNotActiveAnyMore();
  void Close();
  void ActivateGoldPass(std::string location);
  Task<> ShowInfo();
  void StopTutorial();
  int GetClaimableRewardCount() const;
  bool IsEventEndedHasClaimableRewards() const;
  int GoldChestIndex() const;

  Inject<JourneyMainModel> _model{this};
  Child<RecyclingList> _road{this, "Road"};
  Child<JourneyAdapter> _adapter{this, "Road"};
  Child<Image> _backdrop{this, "Backdrop"};
  Child<Node> _headerParent{this, "Header/HeaderParent"};
  Child<Text> _title{this, "Header/Title"};
  Child<MainScene::CountdownTimer> _timer{this, "Header/Timer"};
  Child<Button> _close{this, "Header/Close"};
  Child<Button> _info{this, "Header/Info"};
  Child<JourneySceneTutorialPointer> _tutorial{this, "Tutorial"};
  Child<Image> _tutorialOverlay{this, "TutorialOverlay"};
  Child<JourneySceneThemeBg> _theme{this, "Theme"};
  Child<Node> _infoParent{this, "InfoParent"};
  Child<Node> _footer{this, "Footer"};
  Child<Slider> _bar{this, "Footer/Bar"};
  Child<Text> _barText{this, "Footer/Bar/Label"};
  Child<Text> _stepText{this, "Footer/Step"};
  Child<Button> _activate{this, "Footer/Activate"};
  Child<Button> _collectAll{this, "Footer/CollectAll"};
  Child<Text> _collectCount{this, "Footer/CollectAll/Count"};
  Child<JourneyRewardClaimHelperView> _claims{this, "Claims"};
  Child<Ui::UiBlockerView> _blocker{this, "Blocker"};
  Child<JourneyTooltipSceneView> _tooltips{this, "Tooltips"};
  // The train while it drives; at rest it is the one of its step's cell.
  Child<JourneyTrainView> _train{this, "Train"};
  Weak<IJourneySceneViewDelegate> _delegate;
  Task<> _initTask;
  Task<> _collectTask;
  int _lastVisitedStepIndex = -1;
  // The road's item where the train stands.
  int _trainItem = -1;
  bool _isTrainDriving = false;
  bool _isClosing = false;
  bool _isEnded = false;
  // The season had ended when the road opened.
  bool _wasOverAtOpening = false;
};

}  // namespace Kelvo::Lumora::Journey
