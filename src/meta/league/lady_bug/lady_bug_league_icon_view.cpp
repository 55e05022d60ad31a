#include "meta/league/lady_bug/lady_bug_league_icon_view.h"

#include "engine/graphics/text.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "ui/particles/hit_animation.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

const ViewRegistration<LadyBugLeagueIconView> Registration;

constexpr float BadgeBump = 1.25f;
constexpr float BadgeHideSeconds = 0.2f;

}  // namespace

Task<> LadyBugLeagueIconView::AnimateScoreUpdate(int diff, int previousMultiplier, int currentMultiplier,
                                                 float phase1Duration, float delayAfterPhase1) {
  // The badge shows the multiplier that scored, and bumps to the next when the streak grew.
  _multiplierValue->SetText(fmt::format("x{0}", previousMultiplier));
  _multiplier->SetActive(true);
  _multiplier->SetScale(0);
  co_await Tweens::Scale(*_multiplier, 1, phase1Duration / 2).SetEase(Ease::OutBack);
  if (currentMultiplier != previousMultiplier) {
    _multiplierValue->SetText(fmt::format("x{0}", currentMultiplier));
    co_await Tweens::Sequence(*_multiplier)
        .Append(Tweens::Scale(*_multiplier, BadgeBump, phase1Duration / 4))
        .Append(Tweens::Scale(*_multiplier, 1, phase1Duration / 4));
  }
  co_await Delay(delayAfterPhase1);
  if (_hitAnimation) _hitAnimation->TryPlayAnim(HitDelayMilliseconds);
  co_await AnimateScoreText(diff);
  co_await Tweens::Scale(*_multiplier, 0, BadgeHideSeconds);
  _multiplier->SetActive(false);
}

Task<> LadyBugLeagueIconView::AnimateScoreText(int diff) {
  _gainedSequence.Kill();
  Node& gained = _gained->GetNode();
  _gained->SetText(fmt::format("+{0}", diff));
  gained.SetAnchoredPosition({gained.AnchoredPosition().x, GainedStartY});
  gained.SetAlpha(1);
  gained.SetActive(true);
  gained.SetScale(0);
  _gainedSequence = Tweens::Sequence(gained)
                        .Append(Tweens::Scale(gained, 1, GainedPopSeconds))
                        .Append(Tweens::AnchoredMoveY(gained, GainedStartY + GainedRise, GainedRiseSeconds))
                        .Join(Tweens::Fade(gained, 0, GainedFadeSeconds).SetDelay(GainedFadeDelay))
                        .SetTimeScale(GainedTimeScale);
  co_await _gainedSequence;
  gained.SetActive(false);
}

void LadyBugLeagueIconView::OnDestroy() {
  _gainedSequence.Kill();
  LeagueIconViewBase::OnDestroy();
}

}  // namespace Kelvo::Lumora::LadyBug
