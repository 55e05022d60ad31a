/*
 * Drives the icon's status word and the show that plays when points are gained. SetStateText swaps
 * the "Timer" node for a coloured word, which pulses once a versus is finished. AnimateScoreUpdate
 * waits, brings the lance in and then lets HitAndRise and AnimateScoreText run on without being
 * awaited. The looping and longer tweens are kept in fields, so that a new run or OnDestroy can
 * stop them.
 */
#include "meta/knights/view/knights_challenge_icon_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "ui/particles/hit_animation.h"

namespace Kelvo::Lumora::Knights {
namespace {

const ViewRegistration<KnightsChallengeIconView> Registration;

constexpr Color CollectColor{43 / 255.f, 222 / 255.f, 27 / 255.f, 1};
constexpr Color EndedColor{1, 89 / 255.f, 42 / 255.f, 1};
constexpr Color White{1, 1, 1, 1};
constexpr float StatusPulseLeg = 0.8f;
constexpr float LanceStartX = 250;
constexpr float LanceScale = 0.82f;
constexpr float LanceInSeconds = 0.4f;
// The text climbs from 20 to 20 + 90 = 110 in anchored units.
constexpr float TextRiseStart = 20;
constexpr float TextRise = 90;
// The lance strikes then.
constexpr int HitDelayMilliseconds = 350;

}  // namespace

// The pulse belongs to a finished versus only: with just the event finished, the word stands
// still. hasReward matters only while a word is shown.
void KnightsChallengeIconView::SetStateText(bool isVersusFinished, bool isEventFinished, bool hasReward) {
  const bool showStatus = isVersusFinished || isEventFinished;
  if (Node* timer = GetNode().Find("Timer")) timer->SetActive(!showStatus);
  _status->GetNode().SetActive(showStatus);
  if (showStatus) {
    SetStatusWord(*_status, hasReward ? "League/collect" : "League/ended");
    _status->SetColor(hasReward ? CollectColor : EndedColor);
  }
  _statusPulse.Kill();
  // A pulse killed midway leaves the word somewhere between 0.92 and 1, so the size is reset
  // before a new pulse takes it as its start.
  _status->GetNode().SetScale(1);
  if (isVersusFinished) {
    // Each leg whitens the word as it shrinks, and the next gives its colour back.
    _statusPulse = Tweens::Sequence(*this)
                       .Append(Tweens::Scale(_status, 0.92f, StatusPulseLeg).SetEase(Ease::Linear))
                       .Join(Tweens::Tint(_status, White, StatusPulseLeg).SetEase(Ease::Linear))
                       .SetLoops(LoopForever, LoopType::Yoyo);
  }
}

Task<> KnightsChallengeIconView::AnimateScoreUpdate(int diff, float phase1Duration, float phase1DelayAfter) {
  co_await Delay(phase1Duration + phase1DelayAfter);
  _lancePoints->SetText(fmt::format("+{0}", diff));
  Node& lance = *_lance;
  lance.SetActive(true);
  lance.SetLocalPosition({LanceStartX, lance.LocalPosition().y});
  // The negative x scale mirrors the lance while it grows from nothing.
  co_await Tweens::Scale(lance, Vec2{-LanceScale, LanceScale}, LanceInSeconds).From(0.f).SetEase(Ease::OutBack);
  // Not awaited, so the caller resumes as soon as the lance is in, 0.4 s after the delay, while
  // the hit and the rising text go on.
  HitAndRise(diff).RunSilent();
}

Task<> KnightsChallengeIconView::HitAndRise(int diff) {
  co_await Delay(0.12f);
  Node& lance = *_lance;
  if (_hitAnimation) _hitAnimation->TryPlayAnim(HitDelayMilliseconds);
  // The 0.35 s delay matches HitDelayMilliseconds, so the lance shrinks away from the strike on.
  // It is gone at 0.45 s, just before its 0.5 s move ends.
  Tweens::Scale(lance, 0.f, 0.1f).SetDelay(0.35f).SetEase(Ease::Linear);
  // Moves as far left as the lance was set to the right: from 250 to 0.
  _lanceTween = Tweens::LocalMoveX(lance, lance.LocalPosition().x - LanceStartX, 0.5f).SetEase(Ease::InQuad);
  co_await AnimateScoreText(diff);
}

Task<> KnightsChallengeIconView::AnimateScoreText(int diff) {
  _gained->SetText(fmt::format("+{0}", diff));
  SetInteraction(false);
  // Input comes back however the coroutine ends, also when an await throws.
  const Finally enable([this] { SetInteraction(true); });
  _textSequence.Kill();
  Node& text = _gained->GetNode();
  text.SetAnchoredPosition({text.AnchoredPosition().x, TextRiseStart});
  text.SetActive(true);
  // Pops in for 0.27 s, then rises for 1.8 s; the fade-out starts 0.9 s into the rise and ends
  // 2.07 s after the rise began. That makes about 2.33 s, which the time scale of 1.3 shortens to
  // about 1.8 s.
  _textSequence = Tweens::Sequence(*this)
                      .Append(Tweens::Scale(text, 1.f, 0.26666668f).From(0.f))
                      .Join(Tweens::Fade(_gained, 1, 0.26666668f).From(0.f))
                      .Append(Tweens::AnchoredMoveY(text, TextRiseStart + TextRise, 1.8f))
                      .Join(Tweens::Fade(_gained, 0, 1.1666666f).From(1.f).SetDelay(0.9f))
                      .SetTimeScale(1.3f);
  co_await _textSequence;
  text.SetActive(false);
}

void KnightsChallengeIconView::OnDestroy() {
  _lanceTween.Kill();
  _textSequence.Kill();
  _statusPulse.Kill();
  IconViewBase::OnDestroy();
}

}  // namespace Kelvo::Lumora::Knights
