/*
 * Lays out the race track and plays its changes. Init gives each lane's cup, plate and car their
 * part of the model, matched by lane index, and sets the texts; AnimateCars then starts the drives
 * in rank order. A finishing car comes back through CupReachedAtIndex, which plays the cup, shows
 * the medal and hands the reward views to the delegate a moment later. Once the last car in that
 * order reports, a won race brings up the collect button. The delegate is held weakly and locked
 * at each use, so it may go away before the view does.
 */
#include "meta/car_race/view/car_race_scene_view.h"

#include <algorithm>
#include <numeric>

#include "engine/motion/animator.h"
#include "engine/motion/tweens.h"
#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "kit/rewards/generic_reward_view.h"
#include "kit/rewards/rewards_tooltip.h"
#include "meta/car_race/view/car_way_point.h"
#include "meta/car_race/view/race_car.h"
#include "ui/avatars/player_avatar_view.h"

namespace Kelvo::Lumora::CarRace {
namespace {

const ViewRegistration<CarRaceCup> CupRegistration;
const ViewRegistration<CarRacePlayerProfileView> ProfileRegistration;
const ViewRegistration<CarRaceCharacterView> CharacterRegistration;
const ViewRegistration<CarRaceSceneView> Registration;

constexpr float CupRewardsDelay = 0.4f;
// The length of an ordinary drive, shared by the cars; a finishing car takes its time from its
// distance instead.
constexpr float MovingCarSeconds = 1.5f;
constexpr float CollectDelay = 1;
constexpr Color MyFrameColor{1, 0.85f, 0.24f, 1};
constexpr Color OtherFrameColor{1, 1, 1, 1};

// Works byte by byte, so a letter stored in several bytes is not raised as a whole. The unsigned
// char parameter matters: std::toupper is undefined for negative values other than EOF.
std::string Upper(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Whatever is neither gold nor silver falls to bronze; an empty cup leaves Init before it asks for
// a sprite.
const char* SpriteOf(CupType type) {
  switch (type) {
    case CupType::Gold:
      return "cup_gold";
    case CupType::Silver:
      return "cup_silver";
    default:
      return "cup_bronze";
  }
}

}  // namespace

void CarRaceCup::OnAwake() {
  // The cup's own taps open and close it, and the track closes it as another opens.
  _tooltip->SetTouchDownDismiss(false);
  _tooltip->SetTouchUpDismiss(false);
  _button->Clicked.Subscribe(this, [this] {
    // Read at the tap, since the subscription is made on waking and Init may set the flag later.
    if (!_withTooltip) return;
    if (_tooltip->IsVisible()) {
      HideTooltip();
      return;
    }
    _tooltip->Show({.autoDismiss = true});
    TooltipShown.Raise();
  });
}

void CarRaceCup::HideTooltip() {
  if (_tooltip->IsVisible()) _tooltip->Dismiss().RunSilent();
}

// The model is stored even when it is empty, because AnimateRewards and GetActiveRewardViews read
// its rewards later.
void CarRaceCup::Init(const CupModel& model, bool withTooltip) {
  _model = model;
  _withTooltip = withTooltip;
  _tooltip->SetActive(withTooltip);
  _tooltip->Parent().SetActive(false);
  if (model.IsEmpty()) {
    SetActive(false);
    return;
  }
  SetActive(true);
  _sparkle->SetActive(model.type == CupType::Gold);
  _cup->SetSprite(SpriteOf(model.type));
  _tooltip->SetRewards(model.baseRewards);
  int index = 0;
  // The index counts slots that hold a reward view, so other children are passed over without
  // using up a reward. With three such slots and two rewards, the first two are filled and the
  // third is switched off; rewards beyond the last slot are not drawn.
  for (const Ref<Node>& slot : _rewards->Children()) {
    auto* view = slot->TryGet<Shop::GenericRewardView>();
    if (!view) continue;
    const bool shown = index < static_cast<int>(model.baseRewards.size());
    slot->SetActive(shown);
    if (shown) view->ShowReward(model.baseRewards[index]);
    ++index;
  }
}

// The player's trigger goes by the number of rewards: two rewards read Triggers[1], "DoubleWin".
// With none or more than three, no trigger is set, which also keeps the index inside the array.
void CarRaceCup::AnimateRewards(bool opponentWin) {
  if (opponentWin) {
    _animator->SetTrigger("OtherWin");
    return;
  }
  static constexpr std::string_view Triggers[] = {"SingleWin", "DoubleWin", "TripleWin"};
  const size_t count = _model.baseRewards.size();
  if (count >= 1 && count <= 3) _animator->SetTrigger(Triggers[count - 1]);
}

// Walks the slots in the same order as Init, so a view's position in the result is its reward's
// position in the model. The size check stops before the slots that Init switched off.
RewardViews CarRaceCup::GetActiveRewardViews() const {
  RewardViews views;
  for (const Ref<Node>& slot : _rewards->Children()) {
    if (views.size() >= _model.baseRewards.size()) break;
    if (auto* view = slot->TryGet<Shop::GenericRewardView>()) views.emplace_back(view);
  }
  return views;
}

void CarRacePlayerProfileView::Init(const CarRacePlayerProfileData& profile, Ui::IPMProfilePictureProvider& pictures) {
  SetActive(true);
  // Hidden again here, so ShowMedal has to come after Init.
  _medal->GetNode().SetActive(false);
  _avatar->SetAvatar(
      {.avatarId = profile.avatarId, .bundleId = profile.bundleId, .pictureUrl = profile.facebookImageUrl}, pictures);
  if (profile.isMyPlayer) {
    _name->SetText(Upper(GetScope().Resolve<Terms>().Get("CarRace/you")));
    _name->SetColor(MyFrameColor);
  } else {
    _name->SetText(profile.name);
    _name->SetColor(OtherFrameColor);
  }
  if (auto* plate = _frame->TryGet<Image>()) plate->SetColor(profile.isMyPlayer ? MyFrameColor : OtherFrameColor);
}

// Ranks count from 1 and the array from 0, so rank 2 gives "medal_silver". Other ranks leave the
// medal as it was.
void CarRacePlayerProfileView::ShowMedal(int rank) {
  static constexpr const char* Medals[] = {"medal_gold", "medal_silver", "medal_bronze"};
  if (rank < 1 || rank > 3) return;
  _medal->SetSprite(Medals[rank - 1]);
  _medal->GetNode().SetActive(true);
  Tweens::Scale(_medal, 1.f, 0.5f).From(0.f).SetEase(Ease::OutBounce);
}

void CarRaceCharacterView::ShowWin() {
  _start->SetActive(false);
  _win->SetActive(true);
}

void CarRaceCharacterView::ShowLose() {
  _start->SetActive(false);
  _lose->SetActive(true);
}

void CarRaceSceneView::OnAwake() {
  _close->Clicked.Subscribe(this, [this] {
    if (const Ref<ICarRaceSceneViewDelegate> delegate = _delegate.Lock())
      delegate->OnDismissButtonClicked().RunSilent();
  });
  _collect->Clicked.Subscribe(this, [this] {
    if (_collectListening) OnCollectClicked().RunSilent();
  });
  // At no size the button stays out of sight until SetCloseButtonVisibility scales it up.
  _close->GetNode().SetScale(0);
}

void CarRaceSceneView::Init(CarRaceSceneModel model, Weak<ICarRaceSceneViewDelegate> delegate,
                            Ui::IPMProfilePictureProvider& pictures) {
  _model = std::move(model);
  _delegate = std::move(delegate);
  // A repeated call renews the model and the delegate but leaves the lanes and texts as they are;
  // going on would subscribe to the cups a second time.
  if (std::exchange(_isConfigured, true)) return;
  const bool racing = _model.myRacerState == MyRacerState::Racing;
  for (int lane = 0; lane < _lanes.Count(); ++lane) {
    Node& node = _lanes[lane].GetNode();
    auto& cup = node.Find("Cup")->Get<CarRaceCup>();
    cup.Init(lane < static_cast<int>(_model.cupsModels.size()) ? _model.cupsModels[lane] : CupModel::Empty(), racing);
    // One cup tells what it pays at a time.
    cup.TooltipShown.Subscribe(this, [this, lane] {
      for (int other = 0; other < _lanes.Count(); ++other) {
        if (other != lane) _lanes[other].GetNode().Find("Cup")->Get<CarRaceCup>().HideTooltip();
      }
    });
    auto& profile = node.Find("Profile")->Get<CarRacePlayerProfileView>();
    if (lane < static_cast<int>(_model.profileModels.size())) {
      profile.Init(_model.profileModels[lane], pictures);
      // The car of such a racer is switched off below and AnimateCars does not drive it, so its
      // medal is shown here.
      if (_model.profileModels[lane].didCrossTheFinishLine) profile.ShowMedal(_model.profileModels[lane].rank);
    } else {
      profile.SetActive(false);
    }
    auto& car = node.Find("Car")->Get<RaceCar>();
    // The conditional yields a temporary copy in either case; binding it to the const reference
    // keeps it alive for the rest of the loop body.
    const RaceCarModel& carModel =
        lane < static_cast<int>(_model.carsModel.size()) ? _model.carsModel[lane] : RaceCarModel();
    if (carModel.DidCrossTheFinishLine() || !carModel.hasRacer) {
      car.SetActive(false);
    } else {
      car.Init(carModel, &_lanes[lane]);
    }
  }
  _collect->GetNode().SetActive(false);
  _collectGlow->SetActive(false);
  ConfigureTexts();
  // Has to follow ConfigureTexts, which hides the result text.
  if (!racing) AnimateResultText(_model.myRacerState);
}

void CarRaceSceneView::ConfigureTexts() {
  Terms& terms = GetScope().Resolve<Terms>();
  _result->GetNode().SetActive(false);
  // A missing term falls back to "{0}", so stage 3 still shows as a bare "3".
  const std::string stage = terms.Find("CarRace/stage").value_or("{0}");
  _stage->SetText(Upper(fmt::format(fmt::runtime(stage), _model.currentStage)));
  _description->SetTerm(_model.currentStage >= _model.maxStage ? "CarRace/last_stage_desc" : "CarRace/car_race_desc");
  const std::string objective =
      terms.Find(fmt::format("CarRace/event_mission_{0}", static_cast<int>(_model.activeObjectiveType)))
          .value_or("{0}");
  _objective->SetText(fmt::format(fmt::runtime(objective), _model.finishScore));
}

// States other than a win read as a loss, so a race still running must not get here; Init checks
// for that.
void CarRaceSceneView::AnimateResultText(MyRacerState state) {
  _result->SetTerm(state == MyRacerState::Win ? "CarRace/win" : "CarRace/lose");
  _result->GetNode().SetActive(true);
  _objective->GetNode().SetActive(false);
  _description->GetNode().SetActive(false);
}

bool CarRaceSceneView::ShouldAnyCarMove() const {
  for (const Ref<CarWayPoint>& lane : _lanes) {
    const auto* car = lane->GetNode().Find("Car")->TryGet<RaceCar>();
    // Asked before the scene shows, while no node of it is active yet: a car that is switched off has no racer.
    if (car && car->GetNode().IsActiveSelf() && car->ShouldMove()) return true;
  }
  return false;
}

void CarRaceSceneView::AnimateCars(float delay, std::function<void()> onComplete) {
  // With no car to move, the ordinary drives take no time and completion comes right after the
  // delay.
  const float duration = ShouldAnyCarMove() ? MovingCarSeconds : 0;
  const auto complete = [this, onComplete] {
    if (_model.myRacerState == MyRacerState::Win) AnimateCollectButton(true, CollectDelay).RunSilent();
    if (onComplete) onComplete();
  };
  std::vector<int> order(std::min<size_t>(_model.carsModel.size(), _lanes.Count()));
  std::iota(order.begin(), order.end(), 0);
  // Sorts lane indexes, not models, because models and lanes are matched by index. Ranks 3, 1, 2
  // in lanes 0, 1, 2 give the order 1, 2, 0, so lane 0 reports the end. Equal ranks keep their
  // lane order.
  std::ranges::stable_sort(order, {}, [this](int lane) { return _model.carsModel[lane].rank; });
  // Without cars no drive would ever report, so the end is reported here.
  if (order.empty()) complete();
  for (size_t index = 0; index < order.size(); ++index) {
    const int lane = order[index];
    const bool isLast = index + 1 == order.size();
    const RaceCarModel& model = _model.carsModel[lane];
    auto& car = _lanes[lane].GetNode().Find("Car")->Get<RaceCar>();
    if (model.DidCrossTheFinishLine() || !model.hasRacer) {
      // An empty lane or a car already in its cup moves nothing; the last still reports.
      if (isLast) complete();
    } else if (model.DidFinish()) {
      // The callback holds the lane and a copy of the model, since it runs long after this loop
      // has ended. The cup is played before the end is reported.
      car.AnimateWin(
          model.TotalStepFromPreviousToFinish(),
          [this, lane, model, isLast, complete] {
            CupReachedAtIndex(lane, model);
            if (isLast) complete();
          },
          delay);
    } else {
      car.AnimateToNewPosition(delay, duration, isLast ? std::function<void()>(complete) : std::function<void()>());
    }
  }
}

// A cup that is switched off skips the reward part, but the medal is shown either way.
void CarRaceSceneView::CupReachedAtIndex(int index, const RaceCarModel& model) {
  Node& lane = _lanes[index].GetNode();
  auto& cup = lane.Find("Cup")->Get<CarRaceCup>();
  if (cup.GetNode().IsActive()) {
    cup.AnimateRewards(!model.isMyCar);
    // The trigger gets a head start before the views are handed over. The delegate is locked after
    // the wait, as it may be gone by then.
    After(CupRewardsDelay, [this, index, model] {
      auto& reached = _lanes[index].GetNode().Find("Cup")->Get<CarRaceCup>();
      if (const Ref<ICarRaceSceneViewDelegate> delegate = _delegate.Lock()) {
        delegate->OnCupWinAnimationFinished(model, reached.GetActiveRewardViews());
      }
    });
  }
  lane.Find("Profile")->Get<CarRacePlayerProfileView>().ShowMedal(model.rank);
}

// Reaches the cups' taps; the close and collect buttons have their own switches.
void CarRaceSceneView::SetTouchEnable(bool isEnable) {
  for (const Ref<CarWayPoint>& lane : _lanes) {
    if (Node* tap = lane->GetNode().Find("Cup/Tap")) tap->SetInteractive(isEnable);
  }
}

void CarRaceSceneView::SetCloseButtonVisibility(bool isVisible, float duration, float delay) {
  // A tween still running from an earlier call would work against the new scale and enable the
  // button too early.
  _closeTween.Kill();
  _close->SetEnabled(false);
  _closeTween =
      Tweens::Scale(_close, isVisible ? 1.f : 0.f, duration).SetDelay(delay).SetEase(Ease::OutBack).OnComplete([this] {
        _close->SetEnabled(true);
      });
}

Task<> CarRaceSceneView::AnimateCollectButton(bool isVisible, float delay) {
  co_await Delay(delay);
  Node& button = _collect->GetNode();
  _collect->SetEnabled(false);
  if (isVisible) {
    _collectGlow->SetActive(true);
    // Loops without end, so it is not awaited.
    Tweens::Fade(*_collectGlow, 0, 0.7f).SetLoops(LoopForever, LoopType::Yoyo);
    button.SetActive(true);
    co_await Tweens::Scale(button, 1.f, 0.4f).From(0.f).SetEase(Ease::OutBack);
    co_await Delay(0.1f);
    _collect->SetEnabled(true);
    // Taps count from here on, 0.5 seconds after the button starts to grow.
    _collectListening = true;
  } else {
    _collectGlow->SetActive(false);
    co_await Tweens::Scale(button, 0.f, 0.2f).SetEase(Ease::InQuad);
    // Switched off after the shrink has been awaited; done earlier, the shrink would not be seen.
    button.SetActive(false);
  }
}

Task<> CarRaceSceneView::OnCollectClicked() {
  // A second tap does nothing.
  _collectListening = false;
  const Ref<ICarRaceSceneViewDelegate> delegate = _delegate.Lock();
  if (!delegate || !co_await delegate->CheckConnection()) co_return;
  // Not awaited: the button shrinks while the delegate already starts on the collect.
  AnimateCollectButton(false, 0).RunSilent();
  delegate->OnCollectButtonClicked();
}

}  // namespace Kelvo::Lumora::CarRace
