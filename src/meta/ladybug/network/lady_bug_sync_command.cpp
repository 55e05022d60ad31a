#include "meta/ladybug/network/lady_bug_sync_command.h"

#include "foundation/log/kelvo_logger.h"
#include "meta/ladybug/model/lady_bug_progress_bar_model.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::LadyBug {

Task<Network::WebResult> LadyBugSyncWebCommand::Send() {
  Wire::ProgressBarScoreUpdateRequestT request;
  request.total_points = _progressBar->TotalPoint();
  // So that a total that arrives after its round has ended is not taken for the next round's.
  request.event_id = _progressBar->EventId();
  KelvoLogger::Info("[LadyBug][Cache][Sync] LadyBugSyncWebCommand Send, progress:{0}", request.total_points);
  co_return co_await PostRaw("/progress-bar-update-points", request);
}

}  // namespace Kelvo::Lumora::LadyBug
