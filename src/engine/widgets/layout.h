#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Kelvo::Engine {

// Places the node's active children at the end of every frame, but for those that ignore layout. A child keeps its
// size, or takes its graphic's preferred one where it has none.
//
// Attributes: spacing ("x y"), padding ("x y"), content-align (a place), fit (the node takes the size of its content).
class Layout : public Component {
 public:
  // Lays out now, for code that needs the positions in this frame.
  void Apply();
  void SetSpacing(float spacing) { _spacing = {spacing, spacing}; }
  void SetPadding(Vec2 padding) { _padding = padding; }

 protected:
  // Children fill lines from the left, and lines follow each other from the top.
  explicit Layout(size_t childrenPerLine) : _childrenPerLine(childrenPerLine) {}

  void Configure(const Attributes& attributes) override;

  size_t _childrenPerLine;

 private:
  struct Item {
    Node* node;
    Vec2 size;
  };

  void OnLateUpdate() override { Apply(); }
  // It places its children by what they are, and each change to them comes in a frame that lays them out.
  bool IsStill() const override { return true; }
  void CollectItems();
  Vec2 LineSize(size_t first) const;

  std::vector<Item> _items;
  Vec2 _spacing{0, 0};
  Vec2 _padding{0, 0};
  Vec2 _alignment{0.5f, 0.5f};
  bool _fits = false;
};

class Row final : public Layout {
 public:
  Row() : Layout(std::numeric_limits<int>::max()) {}
};

class Column final : public Layout {
 public:
  Column() : Layout(1) {}
};

// Attribute: columns.
class Grid final : public Layout {
 public:
  Grid() : Layout(1) {}
  void SetColumns(int columns) { _childrenPerLine = std::max(1, columns); }

 private:
  void Configure(const Attributes& attributes) override;
};

}  // namespace Kelvo::Engine
