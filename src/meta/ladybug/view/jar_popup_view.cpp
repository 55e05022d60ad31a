/*
 * Shows a bug count as text and as the first that many pictures.
 */
#include "meta/ladybug/view/jar_popup_view.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

const ViewRegistration<JarPopupView> Registration;

}  // namespace

void JarPopupView::Init(int count) {
  _countText->SetText(fmt::format("{0}", count));
  const auto& bugs = _bugs->Children();
  // With five pictures, a count of 3 shows indexes 0 to 2, and 9 shows all five.
  for (size_t i = 0; i < bugs.size(); ++i) bugs[i]->SetActive(static_cast<int>(i) < count);
}

}  // namespace Kelvo::Lumora::LadyBug
