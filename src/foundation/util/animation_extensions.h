#pragma once

#include <string_view>

#include "engine/motion/animator.h"
#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Util {

// Seconds that the clip takes at the animator's present speed.
inline float GetAnimationDuration(const Animator& animator, std::string_view clip) {
  return animator.ClipLength(clip) / animator.Speed();
}

// Waits that long in scaled time. It neither starts the clip nor watches it.
inline Task<> WaitUntilAnimComplete(Animator& animator, std::string_view clip) {
  return animator.Delay(GetAnimationDuration(animator, clip));
}

}  // namespace Kelvo::KelvoLib::inline Util
