/*
 * Plays the end of a duel over the boards: a shared entrance, then the win, loss, double failure
 * or time-out sequence, each held until the player taps. Init must come before each sequence, as
 * it resets the parts, fills in both players and makes the completion that the tap resolves. Match
 * and event models decide which marks, texts and progress are shown. Only the win goes on after
 * the tap, flying the prize to the header. Destroying the view or calling Init again resolves a
 * pending wait with false, which ends that sequence as cancelled.
 */
#include "meta/duel/scene/duel_result_view.h"

#include "board/presentation/particles/i_pebblemoor_particle_system.h"
#include "board/session/level_end/level_progress_bar_view.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "engine/widgets/button.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/header/i_game_header_view.h"
#include "meta/duel/duel_constants.h"
#include "meta/duel/duel_event_model.h"
#include "meta/duel/duel_match_model.h"
#include "ui/widgets/ribbon_view.h"
#include "ui/widgets/tap_to_continue_view.h"

namespace Kelvo::Lumora::Duel {
namespace {

const ViewRegistration<FailedView, DuelCoinView, DuelOverlay, DuelResultHeaderView, DuelResultProfileView,
                       DuelVersusView, DuelResultView>
    Registration;

constexpr std::string_view ShowClip = "show";
constexpr float ReceiveCountDelay = 0.425f;
constexpr float FallCountDelay = 0.05f;
constexpr float CountSeconds = 0.15f;
constexpr float OverlayShowSeconds = 0.35f;
constexpr float OverlayHideSeconds = 0.15f;
constexpr float HeaderTextSeconds = 0.25f;
constexpr float HeaderTextFromScale = 0.7f;
constexpr float RibbonHideSpeed = 1.25f;
constexpr float HeaderShowSeconds = 0.35f;
constexpr float HeaderShowDelay = 0.6f;
constexpr float StarStartScale = 1.43f;
constexpr float BarHideSeconds = 0.4f;

}  // namespace

void FailedView::Show() {
  // A hide still pending from before would otherwise switch the mark off in the middle of its new
  // showing.
  _hide.Kill();
  GetNode().SetActive(true);
  _animator->Play(ShowClip);
}

void FailedView::Hide() {
  // An inactive mark has nothing to hide, so neither the trigger nor the delayed switch-off is
  // started.
  if (!GetNode().IsActive()) return;
  _animator->SetTrigger(HideTrigger);
  _hide.Kill();
  _hide = Tweens::DelayedCall(*this, HideSeconds, [this] { GetNode().SetActive(false); }).SetUnscaled();
}

void FailedView::PrepareForReuse() {
  _hide.Kill();
  GetNode().SetActive(false);
}

// Sets the amount that the next count starts from, and stops a running count so that it cannot
// overwrite the new text. The fraction is dropped for display: a stake of 12.5 reads 12.
void DuelCoinView::Init(float amount) {
  _count.Kill();
  _amount = amount;
  _amountText->SetText(DuelConstants::GroupedNumber(static_cast<int64_t>(amount)));
}

void DuelCoinView::Receive() {
  _animator->SetTrigger(ReceiveTrigger);
  // The target is the whole prize, not an addition: with a reward of 100 the view starts at a
  // stake of 50 and counts to 100.
  CountTo(static_cast<float>(_event->reward), ReceiveCountDelay);
}

void DuelCoinView::Fall() {
  _animator->SetTrigger(FallTrigger);
  CountTo(0, FallCountDelay);
}

// Counts from the amount given to Init, which is not changed here, so a second count would start
// from that stake again. The delay holds the numbers back until the animation is under way.
void DuelCoinView::CountTo(float target, float delay) {
  _count.Kill();
  _count = Tweens::Count(*this, static_cast<int64_t>(_amount), static_cast<int64_t>(target), CountSeconds,
                         [this](int64_t value) { _amountText->SetText(DuelConstants::GroupedNumber(value)); })
               .SetDelay(delay);
}

void DuelCoinView::PrepareForReuse() {
  _count.Kill();
  _animator->Stop();
  GetNode().SetActive(false);
}

// The fade has no start value: after PrepareForReuse it rises from 0, and after an interrupted
// Hide from the alpha reached so far.
void DuelOverlay::Show() {
  GetNode().SetActive(true);
  _fade.Kill();
  _fade = Tweens::Fade(GetNode(), ShownAlpha, OverlayShowSeconds);
}

void DuelOverlay::Hide() {
  _fade.Kill();
  // The node goes inactive only when the fade has finished, otherwise the dimming would vanish at
  // once.
  _fade = Tweens::Fade(GetNode(), 0, OverlayHideSeconds).OnComplete([this] { GetNode().SetActive(false); });
}

void DuelOverlay::PrepareForReuse() {
  _fade.Kill();
  GetNode().SetActive(false);
  GetNode().SetAlpha(0);
}

void DuelResultHeaderView::ShowWin() {
  _ribbon->Init();
  _ribbon->Show(1);
}

void DuelResultHeaderView::HideWin() { _ribbon->Hide(RibbonHideSpeed).RunSilent(); }

// Both texts share one sequence, so showing one stops the animation of the other. The fade counts
// on the alpha of 0 that PrepareToReuse leaves.
void DuelResultHeaderView::ShowAnimation(Text& text) {
  text.GetNode().SetActive(true);
  _sequence.Kill();
  _sequence =
      Tweens::Sequence(*this)
          .Append(Tweens::Fade(text, 1, HeaderTextSeconds))
          .Join(Tweens::Scale(text.GetNode(), 1.f, HeaderTextSeconds).From(HeaderTextFromScale).SetEase(Ease::OutBack));
}

void DuelResultHeaderView::PrepareToReuse() {
  _sequence.Kill();
  _ribbon->ResetAnimation();
  for (Text* text : {_loseText.Get(), _timeOutText.Get()}) {
    text->GetNode().SetActive(false);
    text->SetAlpha(0);
  }
}

void DuelResultProfileView::SetPlayer(const DuelPlayer& player, Ui::IPMProfilePictureProvider& pictures) {
  _profile->SetAvatar({.avatarId = player.avatarId, .bundleId = player.bundleId, .pictureUrl = player.facebookImageUrl},
                      pictures);
  _profile->SetName(player.name);
}

void DuelResultView::OnAwake() {
  _continue->Clicked.Subscribe(this, [this] {
    if (_tapped) _tapped->Resolve(true);
  });
}

void DuelResultView::OnDestroy() {
  // Without this, a sequence waiting for the tap would never be resumed once the view is gone.
  if (_tapped) _tapped->Resolve(false);
}

void DuelResultView::Init() {
  PrepareForReuse();
  // The old completion is resolved before it is replaced, so a sequence still waiting on it ends
  // instead of hanging.
  if (_tapped) _tapped->Resolve(false);
  _tapped.emplace();
  _playerProfile->SetPlayer(_match->player, *_pictures);
  _opponentProfile->SetPlayer(_match->opponent, *_pictures);
  // Each player's stake is half the prize.
  const float stake = static_cast<float>(_event->reward) * 0.5f;
  _playerCoins->Init(stake);
  _opponentCoins->Init(stake);
  // The lower bound of 1 keeps a star count of 0 from reaching the bar as its length.
  if (CanShowProgressBar()) _progressBar->Init(_event->currentWinCount, std::max(1, _event->starWinCount));
}

void DuelResultView::PrepareForReuse() {
  GetNode().SetActive(false);
  _overlay->PrepareForReuse();
  _playerProfile->PrepareForReuse();
  _opponentProfile->PrepareForReuse();
  _versus->PrepareForReuse();
  _playerCoins->PrepareForReuse();
  _opponentCoins->PrepareForReuse();
  _headerTexts->PrepareToReuse();
  _progressBar->PrepareForReuse();
  for (FailedView* mark : {_playerFailed.Get(), _opponentFailed.Get(), _opponentLeft.Get()}) mark->PrepareForReuse();
  _tapToContinue->Hide(0).RunSilent();
  _continue->GetNode().SetActive(false);
}

// Progress just made is shown even if no further star can be won. Init and the entrance both ask
// this, so the match's flag has to be settled before Init, or the bar could appear without its
// values.
bool DuelResultView::CanShowProgressBar() const { return _event->CanWinStar() || _match->isProgressIncreased; }

// Returns about 1.3 seconds after the parts start to appear; the callers time their next steps
// from there.
Task<> DuelResultView::PlayResultEntranceAnim() {
  GetNode().SetActive(true);
  _overlay->Show();
  _playerProfile->Show();
  _opponentProfile->Show();
  _versus->Show();
  _playerCoins->Show();
  _opponentCoins->Show();
  co_await Delay(0.1f);
  if (CanShowProgressBar()) _progressBar->Show();
  co_await Delay(1.2f);
}

// For the opponent a failed board takes precedence over leaving, so at most one of its two marks
// appears. Failure is read from the local state, leaving from the network state.
void DuelResultView::ShowProfileFailedViews() {
  if (_match->player.localState == DuelPlayerMatchState::Fail) _playerFailed->Show();
  if (_match->opponent.localState == DuelPlayerMatchState::Fail) {
    _opponentFailed->Show();
  } else if (_match->opponent.networkState == DuelPlayerMatchState::Exit) {
    _opponentLeft->Show();
  }
}

// Waits for one tap on the button, which is active only during the wait.
Task<> DuelResultView::ShowTapToContinue(std::string term) {
  _tapToContinue->SetText(_terms->Get(term));
  _tapToContinue->Show(0).RunSilent();
  // A tap that was already on its way when the prompt came does not count.
  co_await Delay(TapDelay);
  _continue->GetNode().SetActive(true);
  const bool tapped = co_await _tapped->GetTask();
  _continue->GetNode().SetActive(false);
  // The exception also ends the calling sequence, so a win whose view is closed does not go on to
  // the prize flight.
  if (!tapped) throw Cancelled();
}

Task<> DuelResultView::PlayWin() {
  co_await PlayResultEntranceAnim();
  _playerProfile->Win();
  _opponentProfile->Lose();
  _versus->Win();
  ShowProfileFailedViews();
  co_await Delay(0.15f);
  _headerTexts->ShowWin();
  co_await Delay(0.5f);
  _playerCoins->Receive();
  _opponentCoins->Send();
  co_await Delay(0.4f);
  // This win completed a star when the count went back to nothing: the bar fills up before the star flies.
  const bool raised = _match->isProgressIncreased;
  const bool completedStar = raised && _event->currentWinCount == 0;
  if (raised) {
    // With 5 wins to a star, a count of 0 after the win is taken as 5, and the bar goes on by 1
    // from 4. A count of 3 goes on by 1 from 2.
    const int current = completedStar ? _event->starWinCount : _event->currentWinCount;
    _progressBar->UpdateProgress(1, current - 1, std::max(1, _event->starWinCount)).RunSilent();
  }
  co_await Delay(0.6f);
  co_await ShowTapToContinue("Animations/tap_to_claim");
  co_await FlyPrizeToHeader(completedStar);
}

Task<> DuelResultView::FlyPrizeToHeader(bool flyStar) {
  _tapToContinue->Hide(0).RunSilent();
  _headerTexts->HideWin();
  // The header is out of sight before its numbers are set back, so the player does not see them
  // drop.
  co_await _header->Hide(0, 0);
  // The player already holds the prize; the header shows it again as the coins land.
  _header->SetToModelValues();
  // With 500 coins held and a reward of 100, the header comes back showing 400 and the flight
  // brings it up to 500. A completed star is taken off in the same way.
  _header->UpdateCoin(-_event->reward, false).RunSilent();
  if (flyStar) _header->UpdateStar(-1, false).RunSilent();
  // The counters are drawn above the result's dimming from now on, as the prize flies to them, until the way back to
  // the town lays the header out afresh.
  _header->SetHeaderSettings(MainScene::GameHeaderBuilder().Coin().CoinDrawOnTop().Star().StarDrawOnTop().Build());
  _headerView->SetLevelCompletePositions(true);
  _header->Show(HeaderShowSeconds, HeaderShowDelay).RunSilent();
  const Task<> coins =
      _particles->CreateCoinParticles(_event->reward, _playerCoins->GetCoinScreenPosition(), 1, true).Play();
  After(0.15f, [this] { _playerCoins->Claim(); });
  // The star flies beside the coins and is not waited for; the sequence ends a second after the
  // coins have landed.
  if (flyStar) FlyStar().RunSilent();
  co_await coins;
  co_await Delay(1);
  _headerView->SetLevelCompletePositions(false);
}

Task<> DuelResultView::FlyStar() {
  co_await Delay(0.85f);
  Game::CustomParticleParams params = Game::CustomParticleParams::Default(_starSpawn->WorldPosition(), 1);
  params.initialScale = {StarStartScale, StarStartScale};
  _particles->CreateStarParticle(1, params, true).Play().RunSilent();
  // The bar's icon goes as the star particle starts, so that the star seems to leave the bar. The
  // bar itself follows a quarter of a second later.
  _progressBar->HideIcon();
  co_await Delay(0.25f);
  _progressBar->HideBar(BarHideSeconds);
}

Task<> DuelResultView::PlayLose() {
  co_await PlayResultEntranceAnim();
  _playerProfile->Lose();
  _opponentProfile->Win();
  _versus->Lose();
  _headerTexts->ShowLose();
  ShowProfileFailedViews();
  co_await Delay(0.65f);
  // The player's stake goes over to the opponent, whose view counts up to the whole prize. The
  // progress bar is not moved on here.
  _playerCoins->Send();
  _opponentCoins->Receive();
  co_await Delay(1);
  co_await ShowTapToContinue("Animations/tap_to_continue");
}

// Neither side receives anything: both stakes count down to 0, under the same text as a loss.
Task<> DuelResultView::PlayBothFail() {
  co_await PlayResultEntranceAnim();
  _headerTexts->ShowLose();
  ShowProfileFailedViews();
  co_await Delay(0.65f);
  _playerCoins->Fall();
  _opponentCoins->Fall();
  co_await Delay(1);
  co_await ShowTapToContinue("Animations/tap_to_continue");
}

Task<> DuelResultView::PlayTimeOut() {
  co_await PlayResultEntranceAnim();
  _playerCoins->Fall();
  _opponentCoins->Fall();
  // A player whose board had already failed is told of the loss, not of the time running out.
  if (_match->player.localState == DuelPlayerMatchState::Fail) {
    _headerTexts->ShowLose();
  } else {
    _headerTexts->ShowTimeOut();
  }
  ShowProfileFailedViews();
  co_await Delay(1);
  co_await ShowTapToContinue("Animations/tap_to_continue");
}

}  // namespace Kelvo::Lumora::Duel
