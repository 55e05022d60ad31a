/*
 * Counts a node's children and applies the first rule that fits the count to the node's size and
 * layout. The rules are read once from the attributes and kept in their written order. Nothing
 * here watches the children, so `ApplyRules` has to be called after they change.
 */
#include "ui/widgets/view_size_adapter.h"

#include "engine/scene/templates.h"
#include "engine/widgets/layout.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<ViewSizeAdapter, CheatListener> Registration;

}  // namespace

bool ViewSizeAdapter::CheckRule(CountComparison comparison, int count, int comparedCount) {
  // The children's count is on the left: `Smaller` with 3 holds for 2, not for 3.
  switch (comparison) {
    case CountComparison::Equal:
      return count == comparedCount;
    case CountComparison::Bigger:
      return count > comparedCount;
    case CountComparison::BiggerOrEqual:
      return count >= comparedCount;
    case CountComparison::Smaller:
      return count < comparedCount;
    case CountComparison::SmallerOrEqual:
      return count <= comparedCount;
  }
  return false;
}

void ViewSizeAdapter::Configure(const Attributes& attributes) {
  for (const Attributes& source : attributes.GetChildren("rule")) {
    Rule rule{.comparison = source.GetEnum<CountComparison>("when"),
              .activeItemCount = source.GetInt("count"),
              .spacing = source.GetFloat("spacing")};
    // A size or padding that is not given stays empty, so that `ApplyRules` leaves the present one
    // alone.
    if (source.Has("width")) rule.width = source.GetFloat("width");
    if (source.Has("height")) rule.height = source.GetFloat("height");
    if (source.Has("padding")) rule.padding = source.GetVec2("padding");
    _rules.push_back(rule);
  }
}

void ViewSizeAdapter::ApplyRules(Counting counting) {
  Node& node = GetNode();
  const auto count = static_cast<int>(std::ranges::count_if(node.Children(), [counting](const Ref<Node>& child) {
    return counting == Counting::AllChildren || (child->IsActiveSelf() && !child->IgnoresLayout());
  }));
  // Order decides: with "Smaller" 5 written before "Smaller" 3, a count of 2 takes the rule for 5.
  const auto rule = std::ranges::find_if(
      _rules, [count](const Rule& each) { return CheckRule(each.comparison, count, each.activeItemCount); });
  // Size and layout then stay as they are, even if an earlier rule set them.
  if (rule == _rules.end()) return;

  node.SetSize({rule->width.value_or(node.Size().x), rule->height.value_or(node.Size().y)});
  if (Layout* layout = node.TryGet<Layout>()) {
    layout->SetSpacing(rule->spacing);
    if (rule->padding) layout->SetPadding(*rule->padding);
  }
}

}  // namespace Kelvo::Lumora::Ui
