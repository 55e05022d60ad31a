#pragma once

#include <string_view>

#include "app/popups/messages/generic_text_popup_data.h"
#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Popups {

// Shows a generic text. Each task ends when the popup has been dismissed, or when there turns out to be none.
class IGenericTextPopupController {
 public:
  virtual ~IGenericTextPopupController() = default;

  // In a context of the action queue: at its front, or else by the priority of popups.
  virtual Task<> Show(GenericTextPopupData data, std::string_view context, bool addToFirst) = 0;
  // At once, whatever the queue is doing.
  virtual Task<> ShowInternal(GenericTextPopupData data) = 0;
};

}  // namespace Kelvo::Lumora::Popups
