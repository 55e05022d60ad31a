/*
 * Turns a box number into skin and clip names and plays them on one animator. The play methods
 * return tasks that last as long as their clip, so callers can await them or let them run. Holding
 * sets the animator's speed to 0 and playing sets it back to 1.
 */
#include "meta/cards/view/gift_box_skeleton.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Cards {
namespace {

const ViewRegistration<GiftBoxSkeleton> Registration;

constexpr std::string_view BoxName = "box_";
constexpr std::string_view OpenAnimationName = "_open";
constexpr std::string_view LockAnimationName = "_lock";
constexpr std::string_view BurstAnimationName = "_burst_icon";

}  // namespace

// Number 2 with the burst suffix gives "box_2_burst_icon".
std::string GiftBoxSkeleton::AnimationName(int number, std::string_view suffix) {
  return fmt::format("{0}{1}{2}", BoxName, number, suffix);
}

void GiftBoxSkeleton::SetBox(int number) {
  const std::string skin = std::to_string(number);
  // A number without a skin leaves the current one on.
  if (_animator->HasSkin(skin)) _animator->SetSkin(skin);
}

Task<> GiftBoxSkeleton::PlayOpenAnimation(int number) {
  return PlayAnimation(AnimationName(number, OpenAnimationName));
}

void GiftBoxSkeleton::HoldOpenAnimation(int number) {
  // The zero speed stays until PlayAnimation restores it, so a held box needs one of the play
  // methods to move again.
  _animator->SetSpeed(0);
  _animator->Play(AnimationName(number, OpenAnimationName), false);
}

Task<> GiftBoxSkeleton::PlayLockAnimation(int number) {
  return PlayAnimation(AnimationName(number, LockAnimationName));
}

Task<> GiftBoxSkeleton::PlayBurstAnimation(int number) {
  return PlayAnimation(AnimationName(number, BurstAnimationName));
}

float GiftBoxSkeleton::GetBurstDuration(int number) const {
  return _animator->ClipLength(AnimationName(number, BurstAnimationName));
}

Task<> GiftBoxSkeleton::PlayAnimation(std::string name) {
  _animator->SetSpeed(1);
  _animator->Play(name, false);
  // The wait is the clip's length, whatever replaces the clip meanwhile, as each burst restarts the last.
  co_await Delay(_animator->ClipLength(name));
}

void GiftBoxSkeleton::FadeOut(float duration, float delay) {
  _fadeOut.Kill();
  _fadeOut = Tweens::Fade(GetNode(), 0, duration).SetDelay(delay);
}

void GiftBoxSkeleton::ResetFade() {
  // A fade still running would pull the alpha down again after it is set to 1.
  _fadeOut.Kill();
  GetNode().SetAlpha(1);
}

}  // namespace Kelvo::Lumora::Cards
