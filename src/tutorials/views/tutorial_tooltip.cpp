#include "tutorials/views/tutorial_tooltip.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Tutorials {

namespace {

const ViewRegistration<TutorialTooltip, TutorialArrowPointer> Registration;

}  // namespace

Task<> TutorialTooltip::Show() {
  _hideAnimation->Kill(true);
  SetActive(true);
  ReplaceDynamicValues();
  return _showAnimation->Play();
}

Task<> TutorialTooltip::Hide() {
  co_await _hideAnimation->Play();
  SetActive(false);
}

void TutorialArrowPointer::Play() {
  SetActive(true);
  _animator->SetTrigger("BackAndForth");
}

}  // namespace Kelvo::Lumora::Tutorials
