#pragma once

#include "protocol/transport/abstract_web_command.h"
#include "protocol/transport/generic_web_request_task.h"

namespace Kelvo::Lumora::LadyBug {

class LadyBugProgressBarModel;

// Sends the progress bar's total as it stands when sent; the server keeps the highest it was told.
class LadyBugSyncWebCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send();

 private:
  Inject<LadyBugProgressBarModel> _progressBar{this};
};

class LadyBugSyncTask final : public Network::GenericWebRequestTask<LadyBugSyncWebCommand> {};

}  // namespace Kelvo::Lumora::LadyBug
