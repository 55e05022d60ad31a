/*
 * Supplies the shared steps of a report: the request with the facts about player, device and
 * build, and the uploads that follow the server's reply. A derived command adds its own text to
 * the request, posts it, and passes the returned addresses to the uploads. A failed upload is
 * logged and ends in false, so the caller can go on.
 */
#include "app/network/abstract_feedback_command.h"

#include "app/player/player_model.h"
#include "app/startup/build_info.h"
#include "app/startup/i_engine_version_reader.h"
#include "engine/host/system_info.h"
#include "engine/runtime/runtime.h"
#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Network {
namespace {

// One question mark for each character beyond ASCII, however many bytes it takes in UTF-8.
Bytes ToAscii(std::string_view text) {
  // In UTF-8 the bytes from 0x80 to 0xBF only continue a character, and those from 0xC0 begin one.
  // "é" is C3 A9: C3 gives the question mark and A9 is dropped, so "café" becomes "caf?". A
  // four-byte emoji gives one question mark too.
  constexpr uint8_t FirstContinuationByte = 0x80;
  constexpr uint8_t FirstLeadByte = 0xC0;
  Bytes ascii;
  for (const uint8_t byte : AsBytes(text)) {
    if (byte < FirstContinuationByte) {
      ascii.push_back(byte);
    } else if (byte >= FirstLeadByte) {
      ascii.push_back('?');
    }
  }
  return ascii;
}

}  // namespace

// Leaves the message, the e-mail address and the picture count to the caller.
Wire::FeedbackRequestT AbstractFeedbackCommand::CreateRequest() const {
  Wire::FeedbackRequestT request;
  request.user_id = _player->Id();
  request.name = _player->Name();
  request.device = fmt::format("{0}, {1} ", SystemInfo::DeviceModel(), SystemInfo::OperatingSystem());
  request.timezone = GetRuntime().GetWallClock().Zone().standardName;
  request.engine_version = _engineVersion->GetEngineVersion();
  request.app_version = _buildInfo->versionName;
  request.build_version = std::to_string(_buildInfo->versionCode);
  return request;
}

Task<bool> AbstractFeedbackCommand::UploadLogFile(std::string logUrl, std::string logs) {
  // An empty log counts as a failure without any request, which is how a log that could not be
  // read shows up in the caller's result.
  if (logUrl.empty() || logs.empty()) {
    KelvoLogger::Warn("Upload log url or log file is not valid");
    return Completed(false);
  }
  return Upload(std::move(logUrl), ToAscii(logs));
}

// Both parameters are taken by value because this is a coroutine: its frame must own them while it
// is suspended, when the caller's variables may be gone.
Task<bool> AbstractFeedbackCommand::Upload(std::string url, Bytes content) {
  if (url.empty()) co_return false;
  const WebOutcome outcome =
      co_await _webService->Fetch(WebRequest(url).Type(WebReqType::Put).Body(std::move(content)).Build());
  if (const auto* failure = std::get_if<WebFailure>(&outcome)) {
    KelvoLogger::Error("Content upload Failed: {0}", FlatWebFailure(*failure).ToString());
    co_return false;
  }
  // Only a WebFailure ends in false. The status is logged and has no influence on the result.
  KelvoLogger::Info("Content upload status: {0}", std::get<WebResponse>(outcome).statusCode);
  co_return true;
}

}  // namespace Kelvo::Lumora::Network
