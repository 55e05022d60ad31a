#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Kelvo::Lumora::Ui {

enum class CountComparison { Equal, Bigger, BiggerOrEqual, Smaller, SmallerOrEqual };

// Sizes a row or a column by how many of its children are shown. The first rule that holds is applied:
//
//   <rule when="Smaller" count="3" height="200" spacing="20" padding="0 10"/>
//
// A rule gives a width or a height. Spacing and padding go to the node's layout, if it has one.
class ViewSizeAdapter final : public Component {
 public:
  enum class Counting { ShownChildren, AllChildren };

  static bool CheckRule(CountComparison comparison, int count, int comparedCount);
  void ApplyRules(Counting counting = Counting::ShownChildren);

 private:
  struct Rule {
    CountComparison comparison;
    int activeItemCount;
    std::optional<float> width;
    std::optional<float> height;
    float spacing;
    std::optional<Vec2> padding;
  };

  void Configure(const Attributes& attributes) override;

  std::vector<Rule> _rules;
};

// Hides the child "CheatButton" from players.
class CheatListener final : public Component {
 private:
  void OnAwake() override { _cheatButton->SetActive(false); }

  Child<Node> _cheatButton{this, "CheatButton"};
};

}  // namespace Kelvo::Lumora::Ui
