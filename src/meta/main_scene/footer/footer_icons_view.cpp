/*
 * Slides the footer's two side panels in and out and gives access to the icons on them. `Hide` and
 * `Show` both end in `Animate`, which numbers each request so that one delayed by its pictures can
 * give way to a newer one. The left panel can also be moved alone, by a tween of its own.
 */
#include "meta/main_scene/footer/footer_icons_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::MainScene {

namespace {

constexpr float FadeDuration = 0.3f;
constexpr float FadedGrey = 0.3f;

const ViewRegistration<FooterIconsView, FooterIcon> Registration;

// How far a panel stands inside its edge of the screen.
constexpr float Inset(bool isShown) { return isShown ? 24 : -300; }

}  // namespace

FooterIcon& FooterIconsView::GetIcon(FooterIconType type) const {
  return type == FooterIconType::Leaderboard ? *_leaderboardIcon : *_cardCollectionIcon;
}

Task<> FooterIconsView::Animate(bool isShow, float duration, Ease ease) {
  const int slide = ++_slides;
  // Decoded in the frame that brought them back after a scene, their page took that frame 3-24 ms.
  if (isShow && !_isVisible) {
    if (const Task<> ready = _pictures->ReadyToSlideIn(Ref(&GetNode())); !ready.IsDone()) {
      co_await ready;
      // A `Show` that waits as slide 1 finds 2 here if a `Hide` came meanwhile, and ends without
      // touching the panels.
      if (slide != _slides) co_return;
    }
  }
  // Either tween may still be moving the left panel, so both are finished before the new sequence
  // takes it over.
  _slide.Complete();
  _leftSlide.Complete();
  // The panels mirror each other: shown they stand at 24 and -24, hidden at -300 and 300.
  // `_isVisible` changes only when the sequence completes.
  _slide = Tweens::Sequence(*this)
               .Append(Tweens::AnchoredMoveX(_leftParent, Inset(isShow), duration).SetEase(ease))
               .Join(Tweens::AnchoredMoveX(_rightParent, -Inset(isShow), duration).SetEase(ease))
               .OnComplete([this, isShow] { _isVisible = isShow; });
  co_await _slide;
}

Task<> FooterIconsView::TrySetLeftSideVisibility(bool isVisible, float duration, float delay) {
  _leftSlide = Tweens::AnchoredMoveX(_leftParent, Inset(isVisible), duration)
                   .SetEase(isVisible ? Ease::OutBack : Ease::InBack)
                   .SetDelay(delay);
  return _leftSlide;
}

void FooterIconsView::FadeOut() { _leaderboardIcon->FadeOut(FadeDuration, FadedGrey); }

void FooterIconsView::FadeIn() {
  _leaderboardIcon->FadeIn(FadeDuration);
  _cardCollectionIcon->FadeIn(FadeDuration);
}

}  // namespace Kelvo::Lumora::MainScene
