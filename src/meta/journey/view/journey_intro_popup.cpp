/*
 * Shows the required level in the header and closes on the play button. The limit is kept in a
 * field, so the header can be rebuilt when the language changes.
 */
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
  _terms->LanguageChanged.Subscribe(this, &JourneyIntroPopup::ShowHeader);
}

void JourneyIntroPopup::SetLimit(std::int64_t levelLimit) {
  _levelLimit = levelLimit;
  ShowHeader();
}

void JourneyIntroPopup::ShowHeader() {
  // The `{0}` in the term, or in the English default, takes the limit. The pattern is known only
  // at run time, hence `fmt::runtime`.
  const std::string text = _terms->Find("Journey/intro_top_desc")
                               .value_or("Reach <color=#FFF603> Level {0} </color> to<br>progress on the journey!");
  _header->SetText(fmt::format(fmt::runtime(text), _levelLimit));
}

}  // namespace Kelvo::Lumora::Journey
