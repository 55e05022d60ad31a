#pragma once

#include <vector>

#include "engine/graphics/picture_gate.h"
#include "kit/icons/icon_view_base.h"

namespace Kelvo::Lumora::MainScene {

namespace IconCountCalculator {

// The columns do not enforce it; offers ask before they add an icon.
inline constexpr int MaxRoomCountPerSide = 8;

// The scale at which so many icons fit a column. Icons are never enlarged.
float GetScaleRatio(float columnHeight, int iconCount);

}  // namespace IconCountCalculator

// Holds the event icons and lays them out in two columns, which slide to the sides together.
class MainIconView final : public Component {
 public:
  // A second call while the same slide runs does nothing.
  Task<> Show(float duration, Ease ease) { return Slide(true, duration, ease); }
  Task<> Hide(float duration, Ease ease) { return Slide(false, duration, ease); }
  void WarmUpAnimations();
  void Shrink();
  void Expand();

  void ActivateIcon(IconViewBase& icon);
  void DisableIcon(IconViewBase& icon);
  // Icons that are disabled or foreign to the panel slide out and are destroyed.
  void UpdateIconPositions(std::string_view panelName);
  int ActiveIconsOnSide(IconSide side) const { return static_cast<int>(IconsOn(side).size()); }
  void SetInteraction(bool isInteractable);

 private:
  using Icons = std::vector<Ref<IconViewBase>>;

  Icons IconsOn(IconSide side) const;
  bool IsRegistered(const IconViewBase& icon) const;
  void LayOutColumn(Icons icons, Node& column, std::string_view panelName, float scale);
  Task<> Remove(Ref<IconViewBase> icon);
  Task<> Slide(bool show, float duration, Ease ease);
  Task<> SlideOnceReady(Task<> ready, int slide, float duration, Ease ease);
  Task<> StartSlide(bool show, float duration, Ease ease);
  void OnSlideCompleted(bool show);

  Inject<PictureGate> _pictures{this};
  Child<Node> _leftParent{this, "LeftColumn"};
  Child<Node> _rightParent{this, "RightColumn"};
  // In the order of their registration.
  Icons _icons;
  Tween _slide;
  bool _isSlidingIn = false;
  // Counts the slides asked for, so that one that waited for its pictures knows whether another came since.
  int _slides = 0;
  bool _isVisible = false;
  bool _isInteractable = true;
};

}  // namespace Kelvo::Lumora::MainScene
