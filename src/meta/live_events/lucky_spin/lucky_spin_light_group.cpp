/*
 * Turns the wheel's phases into animator parameters for the bulbs, and plays the one-shot sweep on
 * a node that is active only while the sweep runs. The bulbs' running state is held by a bool that
 * stays set until it is cleared, while the other changes are triggers.
 */
#include "meta/live_events/lucky_spin/lucky_spin_light_group.h"

#include "engine/motion/animator.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::LiveEvents {
namespace {

const ViewRegistration<LuckySpinLightGroup, LuckySpinUpdate> Registration;

// The clip of the stage-change effect, and its closing event.
constexpr const char* UpdateClip = "Update";
constexpr const char* UpdateFinishedEvent = "Finished";

}  // namespace

Animator& LuckySpinLightGroup::GetAnimator() { return GetNode().Get<Animator>(); }

void LuckySpinLightGroup::PlayIdleAnim() { GetAnimator().SetTrigger(LoopToIdle); }

void LuckySpinLightGroup::PlaySpinAnim() { GetAnimator().SetBool(IdleToLoop, true); }

void LuckySpinLightGroup::PlayRewardAnim() {
  // The bool is cleared along with the trigger, so the bulbs are no longer asked to run once the
  // result shows.
  GetAnimator().SetBool(IdleToLoop, false);
  GetAnimator().SetTrigger(Reward);
}

void LuckySpinLightGroup::PlaySpinToIdle() { GetAnimator().SetBool(IdleToLoop, false); }

void LuckySpinLightGroup::PlayRewardToLoopAnim() { GetAnimator().SetTrigger(RewardToLoop); }

Animator& LuckySpinUpdate::GetAnimator() { return GetNode().Get<Animator>(); }

void LuckySpinUpdate::OnAwake() {
  GetAnimator().OnEvent(this, UpdateFinishedEvent, [this] { OnAnimationFinished(); });
}

void LuckySpinUpdate::PlayAnimation() {
  // The end of the previous sweep left the node inactive, so it is switched on before the clip is
  // played.
  GetNode().SetActive(true);
  GetAnimator().Play(UpdateClip);
}

void LuckySpinUpdate::OnAnimationFinished() { GetNode().SetActive(false); }

}  // namespace Kelvo::Lumora::LiveEvents
