/*
 * Waits for a spell without taps on the player's board and then shows a reminder that fades out by
 * itself. The controller listens for accepted taps during the wait, and one of them cancels it.
 * The view runs its showing and hiding through one tween, so starting either replaces the other.
 */
#include "meta/duel/scene/duel_keep_playing.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/duel/scene/duel_board.h"

namespace Kelvo::Lumora::Duel {
namespace {

const ViewRegistration<DuelKeepPlayingView> Registration;

constexpr float OverlayAlpha = 200 / 255.f;
constexpr float PromptFromScale = 0.65f;
constexpr float PromptHideScale = 0.8f;
constexpr float WaitStep = 0.1f;

void Log(std::string_view text) { KelvoLogger::Info("[DuelKeepPlayingController] {0}", text); }

}  // namespace

void DuelKeepPlayingView::Show() {
  GetNode().SetActive(true);
  _sequence.Kill();
  _sequence = Tweens::Sequence(*this)
                  .Join(Tweens::Fade(*_overlay, OverlayAlpha, ShowAnimDuration).From(0.f))
                  .Join(Tweens::Scale(*_prompt, 1.f, ShowAnimDuration).From(PromptFromScale).SetEase(Ease::OutBack))
                  .Join(Tweens::Fade(*_prompt, 1, ShowAnimDuration).From(0.f))
                  .AppendInterval(ShowDuration)
                  .OnComplete([this] { Hide(); });
}

// No start values are given, so hiding during the entrance goes on from the alpha and scale
// reached so far.
void DuelKeepPlayingView::Hide() {
  _sequence.Kill();
  _sequence = Tweens::Sequence(*this)
                  .Join(Tweens::Fade(*_overlay, 0, HideAnimDuration))
                  .Join(Tweens::Scale(*_prompt, PromptHideScale, HideAnimDuration))
                  .Join(Tweens::Fade(*_prompt, 0, HideAnimDuration))
                  .OnComplete([this] { GetNode().SetActive(false); });
}

void DuelKeepPlayingView::PrepareForReuse() {
  _sequence.Kill();
  GetNode().SetActive(false);
  _overlay->SetAlpha(0);
  _prompt->SetAlpha(0);
}

Task<> DuelKeepPlayingController::TryShow(Weak<DuelCoreController> board) {
  if (!CanShow()) co_return;
  Log("Keep playing show wait started");
  if (_cts) _cts->Cancel();
  _cts.emplace();
  // The wait keeps its own token: a later TryShow cancels the old source and then replaces it, and
  // this wait must still see that.
  const CancellationToken token = _cts->Token();
  // This has to come before _board changes, since it unsubscribes from the board held there.
  Unsubscribe();
  _board = std::move(board);
  if (const auto core = _board.Lock()) {
    core->OnCellUpValidated.Subscribe(this, [this](int) {
      Log("Keep playing canceled on player move");
      Cancel();
    });
  }
  // The wait goes in steps of 0.1 seconds, so a cancelled one ends within about a step rather than
  // after the full time.
  for (float waited = 0; waited < WaitDuration; waited += WaitStep) {
    co_await Delay(WaitStep);
    if (token.IsCancelled()) co_return;
  }
  Unsubscribe();
  // Counted just before the showing, so a wait that a tap cancels does not use one up.
  _persistence->SetInt(PrefsKey, ShowCount() + 1, false);
  _view->Show();
}

void DuelKeepPlayingController::Cancel() {
  Log("Keep playing canceled");
  if (_cts) _cts->Cancel();
  Unsubscribe();
}

void DuelKeepPlayingController::Unsubscribe() {
  if (const auto core = _board.Lock()) core->OnCellUpValidated.Unsubscribe(this);
  _board = {};
}

}  // namespace Kelvo::Lumora::Duel
