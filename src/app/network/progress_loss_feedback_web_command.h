#pragma once

#include "app/network/abstract_feedback_command.h"

namespace Kelvo::Lumora::Network {

// Reports that the player's progress was found lost, and uploads the log.
class ProgressLossFeedbackWebCommand final : public AbstractFeedbackCommand {
 public:
  // Whether the report and the log arrived.
  Task<bool> Send();
};

}  // namespace Kelvo::Lumora::Network
