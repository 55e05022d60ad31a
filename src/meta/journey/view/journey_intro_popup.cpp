#include "meta/journey/view/journey_intro_popup.h"

#include "engine/scene/templates.h"
#include "engine/text/terms.h"

namespace Kelvo::Lumora::Journey {
namespace {

const ViewRegistration<JourneyIntroPopup> Registration;

}  // namespace

void JourneyIntroPopup::OnAwake() {
  OnTap(*_play, [this] {
    // A second tap cannot close it twice.
    _play->SetInteractable(false);
    Dismiss().RunSilent();
  });
}

void JourneyIntroPopup::SetLimit(std::int64_t levelLimit) {
  const std::string text = _terms->Find("Journey/intro_top_desc")
                               .value_or("Reach <color=#FFF603> Level {0} </color> to<br>progress on the journey!");
  _header->SetText(fmt::format(fmt::runtime(text), levelLimit));
}

}  // namespace Kelvo::Lumora::Journey
