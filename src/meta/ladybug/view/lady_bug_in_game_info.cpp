/*
 * Closes on a tap and fades its pointers out as it hides.
 */
#include "meta/ladybug/view/lady_bug_in_game_info.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

const ViewRegistration<LadyBugInGameInfo> Registration;

}  // namespace

void LadyBugInGameInfo::OnAwake() {
  OnTap(*_close, [this] { Dismiss().RunSilent(); });
}

Task<> LadyBugInGameInfo::Hide() {
  // These fades are not awaited; they run beside the base hide, which alone decides when this task
  // ends.
  for (const Ref<Node>& pointer : _pointers) Tweens::Fade(*pointer, 0, PointerFadeOutDuration);
  co_await Popup::Hide();
}

}  // namespace Kelvo::Lumora::LadyBug
