/*
 * Works in two steps whose order is fixed: the report is posted first, because its reply carries
 * the log_url to which the log is then uploaded. If the post fails, no upload is tried.
 */
#include "app/network/progress_loss_feedback_web_command.h"

#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<bool> ProgressLossFeedbackWebCommand::Send() {
  KelvoLogger::Info("[ProgressLossFeedbackWebCommand] SendRequest");
  const auto reply = co_await Post<Wire::FeedbackResponseT>("/feedback/v2", CreateRequest());
  if (!reply) {
    KelvoLogger::Error("[ProgressLossFeedbackWebCommand] error : {0}", reply.Failure().ToString());
    co_return false;
  }
  KelvoLogger::Info("[ProgressLossFeedbackWebCommand] Response Received");
  // When ReadLogs has no value the upload still takes place, so a missing log does not by itself
  // make Send return false.
  const bool isUploaded = co_await UploadLogFile(reply->log_url, KelvoLogger::ReadLogs().value_or(""));
  KelvoLogger::Info("[ProgressLossFeedbackWebCommand] {0} :  fileResponse => {1}", isUploaded ? "success" : "error",
                    isUploaded);
  co_return isUploaded;
}

}  // namespace Kelvo::Lumora::Network
