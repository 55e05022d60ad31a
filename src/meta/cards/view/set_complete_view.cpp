/*
 * Celebrates a completed book. SetDataAndShow prepares the book, the slider and the name, then
 * Show runs the whole presentation as one coroutine: the slider fills, the ribbon appears, the
 * book opens and bursts its rewards, and after a tap it closes and the rewards fly off. The view
 * keeps its own copy of the model, because the flights need the rewards at the very end. The
 * header's settings and state are noted on the way and put back afterwards. ResetState returns all
 * parts to their starting look, so the view can be shown again.
 */
#include "meta/cards/view/set_complete_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_view.h"
#include "kit/rewards/generic_reward_view.h"
#include "kit/rewards/i_reward_claim_controller.h"
#include "meta/cards/card_cache.h"
#include "meta/cards/card_collection_utils.h"
#include "ui/panels/i_swipe_manager.h"
#include "ui/panels/panel_manager.h"
#include "ui/widgets/tap_to_continue_view.h"

namespace Kelvo::Lumora::Cards {
namespace {

using MainScene::HeaderState;

constexpr char BlockerName[] = "SetCompleteView";
constexpr char OpenAnimation[] = "book_open";
constexpr char CloseAnimation[] = "book_close";
constexpr char BurstAnimation[] = "burst_coin";
constexpr char IdleAnimation[] = "book_idle";

// The book.
constexpr float SlideDownDuration = 0.4f;
constexpr float SlideDownDistance = 260;
constexpr float InitialScale = 0.4f;
constexpr float GlowDelay = 0.25f;
constexpr float RewardBurstDelay = 0.15f;
constexpr float RewardRise = 0.45f;
// Of the floating rewards, in distance a second.
constexpr float FloatSpeed = 58;
// Distance from the centre to either side, so a pair stands 340 apart.
constexpr float RewardSpacing = 170;
constexpr float ParticleFadeoutDuration = 0.95f;

// The slider: an empty book would show a fifth of the bar.
constexpr float MinFillRatio = 0.2f;
constexpr float MaxFillRatio = 1;
constexpr float CardsPerSecond = 4;
constexpr int SliderWaitMilliseconds = 300;

// The presentation.
constexpr float OverlayAlpha = 0.8f;
constexpr float OverlayFade = 0.25f;
constexpr float RibbonScale = 0.8f;
constexpr float HeaderShow = 0.35f;
constexpr float HeaderHide = 0.5f;
constexpr int HiddenHeaderWaitMilliseconds = 750;

const ViewRegistration<SetCompleteView, SetCompleteBookAnimation, SetCompleteRewardAnimation,
                       SetCompleteSliderAnimation>
    Registration;

Task<> Milliseconds(Object& owner, int milliseconds) { return owner.Delay(static_cast<float>(milliseconds) / 1000); }

}  // namespace

// Must finish before the book is shown, as it may have to load the group's clips. When
// LoadAnimation returns false, the skin is left as it was.
Task<> SetCompleteBookAnimation::SetData(SetCompleteModel model) {
  _model = model;
  ResetState();
  // Each group of fifteen books shares one skeleton, and each book is a skin of it.
  if (co_await LoadAnimation(model.id)) {
    _bookAnimation->SetSkin(std::to_string(CardCollectionUtils::BookIndexInGroup(model.id)));
  }
  SetCompleteRewardAnimation& rewards = *_rewards;
  // Goes through the views and not the rewards: spare views are switched off, and rewards beyond
  // the last view are not configured.
  for (int i = 0; i < rewards.Count(); ++i) {
    const bool hasReward = i < static_cast<int>(model.rewards.size());
    rewards[i].SetActive(hasReward);
    if (hasReward) rewards[i].Configure(model.rewards[i], /*showText=*/true, /*showFormat=*/true);
    // At zero size the rewards stay unseen until Play grows them.
    rewards[i].GetNode().SetScale(0);
  }
}

// Puts the clips of the book's group on the animator and tells whether they hold this book's skin.
// A group already loaded is not loaded again, so two books of one group in a row cost one load.
// After a failed load the answer is false, whatever skins the shipped clips have.
Task<bool> SetCompleteBookAnimation::LoadAnimation(int bookId) {
  // Kept on the first call, before SetClips can replace them, as the look to fall back on.
  if (!_shippedClips) {
    _shippedClips = _bookAnimation->Clips();
    _shippedCover = _cover->GetSprite();
    _shippedOpen = _open->GetSprite();
  }
  const int group = CardCollectionUtils::BookGroup(bookId);
  if (group != _loadedGroup) {
    // Zero stands for no group loaded. It is set before the attempt, so after a failure the next
    // book of this group tries again.
    _loadedGroup = 0;
    if (co_await _cache->LoadBookTemplate(CardCollectionConstants::SetCompleteAnimKey, bookId)) {
      // The instance only carries the clips: it is hidden, its clips go to the book's own
      // animator, and it is destroyed.
      const Ref<Animator> loaded = Instantiate<Animator>(
          *this, CardCollectionUtils::GetBookGroupKey(CardCollectionConstants::SetCompleteAnimKey, bookId), GetNode());
      loaded->GetNode().SetActive(false);
      _bookAnimation->SetClips(loaded->Clips());
      loaded->GetNode().Destroy();
      _loadedGroup = group;
    } else {
      // Without this a failed load would leave the clips of the group shown before.
      _bookAnimation->SetClips(_shippedClips);
      _cover->SetSprite(_shippedCover);
      _open->SetSprite(_shippedOpen);
    }
  }
  co_return _loadedGroup == group &&
      _bookAnimation->HasSkin(std::to_string(CardCollectionUtils::BookIndexInGroup(bookId)));
}

Task<> SetCompleteBookAnimation::PlayScaleIn() {
  Node& book = _bookAnimation->GetNode();
  // The book starts 260 above its place and drops into it while growing from 0.4 to full size.
  book.SetLocalPosition({0, SlideDownDistance});
  co_await WhenAll(Tweens::Scale(book, 1.f, SlideDownDuration).From(InitialScale).SetEase(Ease::OutBack).AsTask(),
                   Tweens::LocalMove(book, {0, 0}, SlideDownDuration).SetEase(Ease::OutQuad).AsTask());
}

// Opens the book, bursts the coins and sends out the rewards. The glow and the rewards start from
// delayed calls, so they overlap the clips instead of waiting for them.
Task<> SetCompleteBookAnimation::PlayBookOpenAnimation() {
  _bookAnimation->Play(OpenAnimation);
  Tweens::DelayedCall(*this, GlowDelay, [this] { _glowParent->SetActive(true); });
  co_await Delay(ClipLength(OpenAnimation));
  // Capped at the number of views, since Play indexes them without a check of its own.
  const int count = static_cast<int>(std::min<size_t>(_model.rewards.size(), _rewards->Count()));
  KelvoLogger::Info("Set complete Reward Count for animations: {0}", count);
  // One burst of coins for each reward, and the book rests open after the last.
  _bookAnimation->Play(BurstAnimation, false);
  // Starts at 1 because the first burst is already playing: three rewards mean one played and two
  // queued. With no rewards, that first burst still plays.
  for (int burst = 1; burst < count; ++burst) _bookAnimation->Queue(BurstAnimation, false);
  _bookAnimation->Queue(IdleAnimation, true);
  _burstParticleSystem->Play();
  Tweens::DelayedCall(*this, RewardBurstDelay, [this, count] { _rewards->Play(count); });
  // Waits one clip length more than there are rewards. With three rewards and a clip of 0.5 s that
  // is 2 s, the last half second spent in the idle clip.
  co_await Delay(ClipLength(BurstAnimation) * static_cast<float>(count + 1));
}

Task<> SetCompleteBookAnimation::PlayCloseBook() {
  _burstParticleSystem->Stop();
  // Not awaited; ResetState later sets the alpha back to 1 for the next showing.
  Tweens::Fade(_glowParent, 0, ParticleFadeoutDuration);
  _bookAnimation->Play(CloseAnimation);
  co_await Delay(ClipLength(CloseAnimation));
}

Task<> SetCompleteBookAnimation::ScaleOut(float duration) {
  // Stops the floating first, so no appearance tween works against the shrinking. The rewards'
  // local positions stay where they were, and GetRewardPositions reads them after this.
  _rewards->Kill();
  std::vector<Task<>> shrinking{Tweens::Scale(_bookAnimation, 0.f, duration).AsTask()};
  for (int i = 0; i < _rewards->Count(); ++i) {
    shrinking.push_back(Tweens::Scale((*_rewards)[i], 0.f, duration).AsTask());
  }
  co_await WhenAll(std::move(shrinking));
}

// Gives one position for each view in index order, used or not, so index i matches reward i.
std::vector<Vec2> SetCompleteBookAnimation::GetRewardPositions() const {
  std::vector<Vec2> positions;
  for (int i = 0; i < _rewards->Count(); ++i) positions.push_back((*_rewards)[i].GetNode().WorldPosition());
  return positions;
}

void SetCompleteBookAnimation::ResetState() {
  _rewards->Kill();
  _bookAnimation->Stop();
  _bookAnimation->GetNode().SetScale(1);
  _bookAnimation->GetNode().SetLocalPosition({0, 0});
  _glowParent->SetActive(false);
  _glowParent->SetAlpha(1);
  _burstParticleSystem->Stop();
  _burstParticleSystem->Clear();
}

// Places the rewards and lets them rise as they grow. Even indices go left and odd ones right,
// except that a single reward and the third of three stand in the centre. Four rewards make two
// rows: 0 and 1 at Top, 2 and 3 at Bottom.
void SetCompleteRewardAnimation::Play(int count) {
  Kill();
  for (int i = 0; i < count; ++i) {
    Node& reward = _rewards[i].GetNode();
    // Beyond two, the later ones start low and float against the first.
    const float rest = count > 2 && i >= 2 ? Bottom : Top;
    const bool isAlone = count == 1 || (count == 3 && i == 2);
    const float x = isAlone ? 0 : (i % 2 == 0 ? -RewardSpacing : RewardSpacing);
    reward.SetLocalPosition({x, 0});
    Tween appearance = Tweens::Scale(reward, 1.f, RewardRise).From(0.f).SetEase(Ease::OutBack);
    // One completion starts the floating of all the rewards. They grow for the same time, so the
    // first stands for the rest.
    if (i == 0) appearance = appearance.OnComplete([this, count] { OnBurstAnimEnded(count); });
    _tweens.push_back(appearance);
    _tweens.push_back(Tweens::LocalMove(reward, {x, rest}, RewardRise).SetEase(Ease::OutQuad));
  }
}

// Picks the floating to suit where Play left each reward: those at Top sink first and those at
// Bottom rise first, so the rows move against each other. More than four rewards simply stay at
// rest.
void SetCompleteRewardAnimation::OnBurstAnimEnded(int count) {
  switch (count) {
    case 1:
      Loop(0);
      break;
    case 2:
      RiseThenLoop(0);
      RiseThenLoop(1);
      break;
    case 3:
      Loop(0);
      Loop(1);
      LoopReverse(2);
      break;
    case 4:
      Loop(0);
      RiseThenLoop(1);
      LoopReverse(2);
      LoopReverse(3);
      break;
    default:
      break;
  }
}

// Expects the reward at Top, as the swing runs between its present height and Bottom. The speed is
// fixed and not the time: a distance of 116 takes 2 s one way.
void SetCompleteRewardAnimation::Loop(int index) {
  _tweens.push_back(Tweens::LocalMoveY(_rewards[index], Bottom, FloatSpeed)
                        .SetSpeedBased()
                        .SetEase(Ease::InOutSine)
                        .SetLoops(LoopForever, LoopType::Yoyo));
}

// The mirror of Loop, for a reward that rests at Bottom.
void SetCompleteRewardAnimation::LoopReverse(int index) {
  _tweens.push_back(Tweens::LocalMoveY(_rewards[index], Top, FloatSpeed)
                        .SetSpeedBased()
                        .SetEase(Ease::InOutSine)
                        .SetLoops(LoopForever, LoopType::Yoyo));
}

void SetCompleteRewardAnimation::RiseThenLoop(int index) {
  _tweens.push_back(Tweens::LocalMoveY(_rewards[index], Top, FloatSpeed)
                        .SetSpeedBased()
                        .SetEase(Ease::InOutSine)
                        .OnComplete([this, index] { Loop(index); }));
}

// The floating loops have no end of their own, so they must be in _tweens to be stopped here.
void SetCompleteRewardAnimation::Kill() {
  for (const Tween& tween : _tweens) tween.Kill();
  _tweens.clear();
}

void SetCompleteSliderAnimation::SetData(const SetCompleteModel& model) {
  _model = model;
  GetNode().SetAlpha(1);
  // Shows the count from before the set was completed, where PlaySliderAnimation starts.
  _text->SetText(fmt::format("{0}/{1}", model.lastCardCount, model.totalCardCount));
  AdjustSlider(static_cast<float>(model.lastCardCount), model.totalCardCount);
}

// Maps the share of cards onto the range from 0.2 to 1: 6 of 9 gives 0.667 * 0.8 + 0.2, about
// 0.73. A total of zero counts as full.
void SetCompleteSliderAnimation::AdjustSlider(float current, int total) {
  const float ratio = total > 0 ? current / static_cast<float>(total) : 1;
  _fill->SetValue(ratio * (MaxFillRatio - MinFillRatio) + MinFillRatio);
}

Task<> SetCompleteSliderAnimation::PlaySliderAnimation() {
  const int total = _model.totalCardCount;
  // Four cards a second: going from 5 to 9 takes 1 s.
  const float duration = static_cast<float>(total - _model.lastCardCount) / CardsPerSecond;
  co_await Tweens::Value(*this, static_cast<float>(_model.lastCardCount), static_cast<float>(total), duration,
                         [this, total](float value) {
                           AdjustSlider(value, total);
                           // The bar moves smoothly while the text drops the fraction, so a value
                           // of 7.6 reads "7/9".
                           _text->SetText(fmt::format("{0}/{1}", static_cast<int>(value), total));
                         })
      .SetEase(Ease::Linear);
}

Task<> SetCompleteSliderAnimation::Hide() {
  _animator->Play(HideClip, false);
  co_await _animator->Finished();
}

void SetCompleteSliderAnimation::ResetState() { _animator->Stop(); }

Task<> SetCompleteView::SetDataAndShow(SetCompleteModel model, HeaderState postHeaderState, float overlayDelay) {
  _model = model;
  co_await _setCompleteBookAnimation->SetData(model);
  _sliderAnim->SetData(model);
  _bookName->SetTerm(fmt::format("StampBookNames/{0}", model.id));
  co_await Show(postHeaderState, overlayDelay);
}

Task<> SetCompleteView::Show(HeaderState postHeaderState, float overlayDelay) {
  // Held until the book has closed; the panels are released before the rewards fly, not after.
  _panelManager->AddBlocker(BlockerName);
  // Saved before the flights need a header layout of their own, and restored at the end.
  _previousHeaderSettings = _gameHeaderView->Settings();
  _isShown = true;
  SetActive(true);
  co_await Tweens::Fade(_overlay, OverlayAlpha, OverlayFade).From(0.f);
  co_await OpenAnimation(0.5f);
  co_await Milliseconds(*this, 300);
  co_await _sliderAnim->PlaySliderAnimation();
  co_await Milliseconds(*this, SliderWaitMilliseconds);
  co_await _sliderAnim->Hide();
  co_await Milliseconds(*this, 500);
  co_await _ribbon->ShowAsync();
  // Fades while the book opens, without being awaited. ResetState makes the name visible again.
  Tweens::Fade(_bookName, 0, 0.5f);
  co_await _setCompleteBookAnimation->PlayBookOpenAnimation();
  co_await WaitForDismiss();

  // Both states must be read before the header is touched below, as they decide how it is left.
  const bool wasHeaderVisible = _gameHeaderView->IsVisible();
  const bool wasHeaderInteractable = _gameHeaderView->IsInteractable();
  co_await CloseAnimation(0.2f, overlayDelay);
  _gameHeaderView->SetInteraction(false);
  _gameHeaderView->SetGameHeaderSettings(
      MainScene::GameHeaderBuilder().Coin().CoinDrawOnTop().Life().LifeDrawOnTop().Star().StarDrawOnTop().Build());
  // Not awaited, so a hidden header comes in while the flights are getting under way.
  if (!wasHeaderVisible) _gameHeaderView->ShowHeader(HeaderShow, 0).RunSilent();
  _panelManager->RemoveBlocker(BlockerName);
  co_await PlayParticleAnimation(100);
  // Gives a header that was brought in for the flights some more time before it may be hidden.
  if (!wasHeaderVisible) co_await Milliseconds(*this, HiddenHeaderWaitMilliseconds);
  // KeepPrevState hides the header only if it was hidden before, while Hide does so in either
  // case. With another value it stays on screen.
  if (postHeaderState == HeaderState::Hide || (postHeaderState == HeaderState::KeepPrevState && !wasHeaderVisible)) {
    co_await _gameHeaderView->HideHeader(HeaderHide, 0);
  }
  // Put back after any hiding has ended, so the layout does not change while the header is sliding
  // out.
  _gameHeaderView->SetGameHeaderSettings(_previousHeaderSettings);
  _gameHeaderView->SetInteraction(wasHeaderInteractable);
  ResetState();
}

// Within this class the name means this method and not the clip name constant above. It ends with
// the longest of the three parts.
Task<> SetCompleteView::OpenAnimation(float duration) {
  co_await WhenAll(Tweens::Scale(_bookName, 1.f, duration).From(0.8f).SetEase(Ease::OutElastic).AsTask(),
                   Tweens::Scale(_sliderAnim, 1.f, duration).From(0.8f).SetEase(Ease::OutElastic).AsTask(),
                   _setCompleteBookAnimation->PlayScaleIn());
}

Task<> SetCompleteView::WaitForDismiss() {
  co_await _tapToContinueView->Show(0);
  // A tap during the opening is not taken.
  _tcs = Completion<>();
  const Completion<> dismissed = _tcs;
  _swipeManager->OnTouchDown.Subscribe(this, &SetCompleteView::OnDismissClicked);
  co_await dismissed;
}

void SetCompleteView::OnDismissClicked() {
  // One touch is enough; the next WaitForDismiss subscribes again.
  _swipeManager->OnTouchDown.Unsubscribe(this, &SetCompleteView::OnDismissClicked);
  _tapToContinueView->Hide(0).RunSilent();
  _tcs.Resolve();
}

// The ribbon shrinks beside the book for the same time. The overlay's fade is left running, so the
// caller goes on to the flights while the screen is still clearing.
Task<> SetCompleteView::CloseAnimation(float duration, float overlayDelay) {
  co_await _setCompleteBookAnimation->PlayCloseBook();
  co_await Milliseconds(*this, 250);
  Tweens::Scale(_ribbon, 0.f, duration).SetEase(Ease::Linear);
  co_await _setCompleteBookAnimation->ScaleOut(duration);
  Tweens::Fade(_overlay, 0, OverlayFade).From(OverlayAlpha).SetDelay(overlayDelay);
}

Task<> SetCompleteView::PlayParticleAnimation(int delayMilliseconds) {
  co_await Milliseconds(*this, delayMilliseconds);
  const std::vector<Vec2> positions = _setCompleteBookAnimation->GetRewardPositions();
  std::vector<Task<>> flights;
  for (size_t i = 0; i < _model.rewards.size(); ++i) {
    // With five rewards and four views, the fifth starts from {0, 0}.
    const Vec2 spawn = i < positions.size() ? positions[i] : Vec2{0, 0};
    // Without a delegate no flight is added, and the wait below has nothing to wait for.
    if (_delegate) {
      flights.push_back(_delegate->GetRewardAnimationTask(
          {.reward = _model.rewards[i], .spawnPoint = spawn, .setToModelValues = true}));
    }
  }
  co_await WhenAll(std::move(flights));
}

void SetCompleteView::Disable() {
  // Once a showing has ended, ResetState has cleared _isShown, so a later call does nothing.
  if (!_isShown) return;
  OnDismissClicked();
  ResetState();
}

void SetCompleteView::ResetState() {
  _setCompleteBookAnimation->ResetState();
  _sliderAnim->ResetState();
  // CloseAnimation shrank the ribbon to nothing, so its size must be restored before the next
  // showing.
  _ribbon->GetNode().SetScale(RibbonScale);
  _ribbon->ResetAnimation();
  _bookName->SetAlpha(1);
  _overlay->SetAlpha(0);
  _isShown = false;
  SetActive(false);
}

}  // namespace Kelvo::Lumora::Cards
