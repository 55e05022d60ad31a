#pragma once

#include "engine/input/hit_area.h"

namespace Kelvo::Engine {

// A window onto its taller child "Content", moved by dragging and by the mouse wheel. It glides on after a drag, and
// springs back from beyond the ends.
//
// Attribute: horizontal (onto a wider content; the offset is then how far its left lies left of the window's).
class ScrollView final : public HitArea, public IDragHandler {
 public:
  Node& Content() const { return *_content; }

  // How far the content's top lies above the window's, from 0 to `MaxOffset`. Setting it stops any gliding.
  float Offset() const { return _offset; }
  void SetOffset(float offset);
  float MaxOffset() const;
  // 1 at the top, 0 at the bottom.
  float NormalizedPosition() const;
  void SetNormalizedPosition(float position) { SetOffset((1 - position) * MaxOffset()); }
  // Places the content again after its size has changed, keeping the offset within the new end; a glide goes on.
  void Refit();
  // Whether the player can move it.
  bool IsScrollable() const { return _isScrollable; }
  void SetScrollable(bool scrollable);

  Event<> Scrolled;

 private:
  void Configure(const Attributes& attributes) override;
  void OnPress() override;
  void OnLateUpdate() override;
  bool IsStill() const override;
  void OnDisable() override;
  bool AcceptsDrag() const override { return _isScrollable && IsActiveAndEnabled(); }
  void OnDrag(Vec2 position, Vec2 delta) override;
  void OnDragEnd(Vec2 velocity) override;
  void OnWheel(Vec2 notches) override;
  void MoveTo(float offset);
  // Tells the content whether it moves, each time that may have changed.
  void MarkMoving() { _content->SetMoving(!IsStill()); }
  // A drag's movement that moves the offset up.
  float Along(Vec2 motion) const { return _isHorizontal ? -motion.x : motion.y; }

  Child<Node> _content{this, "Content"};
  float _offset = 0;
  float _velocity = 0;
  bool _isDragged = false;
  bool _isScrollable = true;
  bool _isHorizontal = false;
};

}  // namespace Kelvo::Engine
