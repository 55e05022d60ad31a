#pragma once

#include "board/presentation/views/grid_view.h"
#include "engine/motion/animator.h"

namespace Kelvo::Lumora::Game {

// A blocker whose look is the animator "Picture", which is tinted and faded as a whole.
class BlockerView : public BaseBlockerView {
 public:
  void SetInactiveColor(bool animate, float duration) override { TintTo(InactiveTileColor, animate, duration); }
  void SetDefaultColor(bool animate, float duration) override { TintTo(DefaultTileColor, animate, duration); }
  void FadeOut() override { FadeTo(0, FadeOutDuration); }
  void FadeIn() override { FadeTo(1, FadeInDuration); }
  void PrepareForReuse() override;
  void ResetAnimations() override;

 protected:
  void TintTo(Color color, bool animate, float duration);
  Tween FadeTo(float alpha, float duration);
  // Ignores the time scale.
  Tween CallAfter(float seconds, std::function<void()> callback);

  // The short shake with which a blocked tile refuses a press. It ends at an offset of zero.
  void Refuse(std::function<void(Vec2)> setOffset);
  void ShakeCell(int cellId);

  // Shows a burst over the whole board for a while. `ResetAnimations` must take it back.
  void PlayBurst(Node& burst, float duration);
  void TakeBack(Node& node);

  Inject<GridView> _grid{this};
  Child<Animator> _picture{this, "Picture"};

 private:
  Tween _colorTween;
  Tween _fadeTween;
  Tween _shakeTween;
};

// Null if the cell has no blocker view of that kind.
template <class View>
View* FindBlockerView(const GridView& grid, int cellId) {
  const auto found = grid.blockerViews.find(cellId);
  return found == grid.blockerViews.end() ? nullptr : dynamic_cast<View*>(found->second.Get());
}

}  // namespace Kelvo::Lumora::Game
