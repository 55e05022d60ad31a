#pragma once

#include <string>

#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Popups {

// Hands the feedback form's values to the server call.
class FeedbackModel final : public Object {
 public:
  // Keeps the e-mail.
  void Reset() {
    feedbackMessage.clear();
    feedbackImagePath.clear();
  }

  std::string feedbackMessage;
  std::string email;
  std::string feedbackImagePath;
};

}  // namespace Kelvo::Lumora::Popups
