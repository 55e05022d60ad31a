#pragma once

#include "app/network/abstract_feedback_command.h"

namespace Kelvo::Lumora::Popups {
class FeedbackModel;
}

namespace Kelvo::Lumora::Network {

// Sends what FeedbackModel holds, which it empties at once, then uploads the attached picture and the log.
class FeedbackWebCommand final : public AbstractFeedbackCommand {
 public:
  // Whether the report and the log arrived; the picture does not count.
  Task<bool> Send();

 private:
  Task<bool> UploadScreenShot(const std::vector<std::string>& pictureUrls, const std::string& imagePath);

  Inject<Popups::FeedbackModel> _feedback{this};
};

}  // namespace Kelvo::Lumora::Network
