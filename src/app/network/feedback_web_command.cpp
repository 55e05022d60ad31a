/*
 * Sends the player's feedback in two stages. The report goes first, as its reply brings the
 * addresses for the picture and the log; then both uploads are awaited together. The form is
 * emptied before the first wait, so a failed report is not kept for another try.
 */
#include "app/network/feedback_web_command.h"

#include "app/popups/feedback_model.h"
#include "engine/assets/bitmap.h"
#include "engine/storage/files.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {
namespace {

// Half the height of the screen.
constexpr int MaxPictureHeight = 960;
constexpr int JpegQuality = 75;

Bytes LoadAsJpeg(const std::string& path) {
  const auto picture = Bitmap::Decode(ReadFile(path));
  // UploadScreenShot catches this and turns it into a failed upload, so a broken picture does not
  // stop the log.
  if (!picture) throw std::runtime_error("The file is no picture");
  return picture->WithMaxHeight(MaxPictureHeight).EncodeJpeg(JpegQuality);
}

}  // namespace

Task<bool> FeedbackWebCommand::Send() {
  // Copied out because Reset below clears the model, while the path is needed only after the
  // reply.
  const std::string imagePath = _feedback->feedbackImagePath;
  Wire::FeedbackRequestT request = CreateRequest();
  request.message = _feedback->feedbackMessage;
  request.email = _feedback->email;
  request.picture_count = 1;
  _feedback->Reset();

  const auto reply = co_await Post<Wire::FeedbackResponseT>("/feedback", std::move(request));
  if (!reply) {
    KelvoLogger::Error("[FeedbackResponse] error : {0}", reply.Failure().ToString());
    co_return false;
  }
  // Unreadable logs become an empty text, which UploadLogFile refuses; Send then returns false
  // although the report itself arrived.
  std::string logs = KelvoLogger::ReadLogs().value_or("");
  const auto picture = UploadScreenShot(reply->picture_urls, imagePath);
  const auto logFile = UploadLogFile(reply->log_url, std::move(logs));
  co_await WhenAll(picture, logFile);
  // The picture's result is only mentioned when the log fails. A lost picture alone leaves the
  // result true.
  if (!logFile.Result()) {
    KelvoLogger::Error("[FeedbackResponse] error : ssResponse => {0} fileResponse => {1}", BoolText(picture.Result()),
                       BoolText(false));
  }
  co_return logFile.Result();
}

// Not a coroutine: the references are used up before it returns, and only Upload's own copies live
// on.
Task<bool> FeedbackWebCommand::UploadScreenShot(const std::vector<std::string>& pictureUrls,
                                                const std::string& imagePath) {
  if (pictureUrls.empty() || imagePath.empty()) {
    KelvoLogger::Warn("ScreenShot upload url or local image path is not valid");
    return Completed(false);
  }
  // Reading and encoding happen inside this call, so their errors are caught here. What goes wrong
  // later, while Upload is suspended, belongs to its task.
  try {
    return Upload(pictureUrls.front(), LoadAsJpeg(imagePath));
  } catch (const std::runtime_error& error) {
    KelvoLogger::Warn("ScreenShot could not be read: {0}", error.what());
    return Completed(false);
  }
}

}  // namespace Kelvo::Lumora::Network
