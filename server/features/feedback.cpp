#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/core/backend.h"
#include "server/core/files.h"
#include "server/core/tokens.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

constexpr char UploadsPath[] = "/uploads/";
constexpr int MaxPictures = 3;
constexpr Milliseconds UploadWindow = std::chrono::hours(1);

// Uploads carry no bearer, so the address is the secret. It is good for one file, whose name the server chooses.
std::string GrantUpload(const Call& call, const std::string& fileName) {
  const std::string token = NewToken();
  call.database.Run("INSERT INTO uploads VALUES (?, ?, ?)",
                    {DigestOf(token), fileName, (call.now + UploadWindow).count()});
  return call.request.origin + UploadsPath + token;
}

Reply TakeUpload(const Call& call, const std::filesystem::path& folder) {
  const auto grant = call.database.First("DELETE FROM uploads WHERE token = ? AND expiry > ? RETURNING file",
                                         {DigestOf(call.subpath), call.now.count()});
  if (!grant) throw Refusal::NotFound();
  WriteWhole(folder / grant->Text(0), call.request.body);
  return {};
}

FeedbackResponseT TakeFeedback(const Call& call, const FeedbackRequestT& request, const std::filesystem::path& folder) {
  call.database.Run("DELETE FROM uploads WHERE expiry <= ?", {call.now.count()});
  call.CountUp("feedback");
  const std::string name = fmt::format("{}-{}", call.session.playerId, call.Tally("feedback"));
  const Json report = {{"path", call.request.path},
                       {"time", call.now.count()},
                       {"name", request.name},
                       {"email", request.email},
                       {"message", request.message},
                       {"device", request.device},
                       {"timezone", request.timezone},
                       {"engine_version", request.engine_version},
                       {"app_version", request.app_version},
                       {"build_version", request.build_version}};
  WriteWhole(folder / (name + ".json"), report.dump(2, ' ', false, Json::error_handler_t::replace));

  FeedbackResponseT response{.log_url = GrantUpload(call, name + ".log")};
  for (int picture = 1; picture <= std::min(request.picture_count, MaxPictures); ++picture) {
    response.picture_urls.push_back(GrantUpload(call, fmt::format("{}-{}.jpg", name, picture)));
  }
  return response;
}

}  // namespace

void AddFeedback(const Setup& setup) {
  setup.database.Run("CREATE TABLE IF NOT EXISTS uploads (token TEXT PRIMARY KEY, file TEXT, expiry INTEGER)");
  const std::filesystem::path folder = setup.options.dataFolder / "feedback";
  for (const char* path : {"/feedback", "/feedback/v2"}) {
    setup.router.On<FeedbackRequestT>(
        path, [folder](Call& call, const auto& request) { return TakeFeedback(call, request, folder); });
  }
  setup.router.Add({.method = "PUT",
                    .path = UploadsPath,
                    .access = Access::Anyone,
                    .maxBodySize = Backend::MaxBodySize,
                    .handler = [folder](Call& call) { return TakeUpload(call, folder); }});
}

}  // namespace Kelvo::Server
