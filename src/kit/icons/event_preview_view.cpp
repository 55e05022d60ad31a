/*
 * Fills the preview button with a localized wording, or with the bare number where no wording
 * exists.
 */
#include "kit/icons/event_preview_view.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::MainScene {

namespace {

const ViewRegistration<EventPreviewView> Registration;

}  // namespace

void EventPreviewView::ConfigureButtonText(int64_t previewLimit, int previewLocalizationId) {
  // Id 2 looks up "Popup/preview_button_2".
  const std::string key = fmt::format("Popup/preview_button_{0}", previewLocalizationId);
  if (_terms->Find(key)) {
    _buttonText->SetTerm(key, previewLimit);
  } else {
    _buttonText->SetText(std::to_string(previewLimit));
  }
}

}  // namespace Kelvo::Lumora::MainScene
