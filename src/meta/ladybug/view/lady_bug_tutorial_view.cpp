/*
 * Fades a tutorial popup in and out while its arrow nods at a target. Show places the content
 * first and ends once the button can be pressed; Hide blocks the button, then switches the node
 * off. Both use the same fade tween, so each kills a running one first.
 */
#include "meta/ladybug/view/lady_bug_tutorial_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

const ViewRegistration<LadyBugTutorialView> Registration;

// The arrow keeps this far from what it points at, and nods towards it.
constexpr float ArrowGap = 120;
constexpr float ArrowNod = 30;
constexpr float ArrowNodDuration = 0.45f;

}  // namespace

void LadyBugTutorialView::OnAwake() {
  _button->Clicked.Subscribe(this, [this] { ButtonClicked.Raise(); });
}

Task<> LadyBugTutorialView::Show(std::string term, std::string buttonTerm, Vec2 bubble, Vec2 target, bool arrowDown) {
  _info->SetTerm(std::move(term));
  _buttonText->SetTerm(std::move(buttonTerm));
  _bubble->SetWorldPosition(bubble);
  const Vec2 away = arrowDown ? Vec2(0, ArrowGap) : Vec2(ArrowGap, 0);
  _arrow->SetWorldPosition(target + away);
  _arrow->SetRotation(arrowDown ? 0 : -90);
  _bounce.Kill();
  // A quarter of `away` (30 / 120) is subtracted, so the arrow moves 30 local units towards the
  // target and back. The loop has no end of its own: Hide or the next Show must kill it.
  _bounce = Tweens::LocalMove(_arrow, _arrow->LocalPosition() - away * (ArrowNod / ArrowGap), ArrowNodDuration)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo);
  GetNode().SetActive(true);
  _button->SetInteractable(false);
  _fade.Kill();
  GetNode().SetAlpha(0);
  _fade = Tweens::Fade(GetNode(), 1, FadeDuration);
  co_await _fade;
  _button->SetInteractable(true);
}

Task<> LadyBugTutorialView::Hide(bool animate) {
  _button->SetInteractable(false);
  _fade.Kill();
  if (animate) {
    _fade = Tweens::Fade(GetNode(), 0, FadeDuration);
    co_await _fade;
  }
  _bounce.Kill();
  GetNode().SetAlpha(0);
  GetNode().SetActive(false);
}

}  // namespace Kelvo::Lumora::LadyBug
