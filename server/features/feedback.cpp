/*
 * Stores players' feedback, with the log and pictures that follow it, as files in one folder. A
 * report is written as JSON and answered with upload addresses; a later PUT to one of them uses up
 * its grant and stores the body under the name fixed when the report came in. Reports and uploads
 * alike are charged to the player's day and checked against the disk before anything is written.
 * Grants and daily usage are kept in two database tables, created before the routes are added.
 */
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

// The uploads share the disk with the database, so no player may send more than this in a day and all of them
// together no more than the ceiling; and the last of the disk is always left to the database.
constexpr std::int64_t MaxReportsADay = 5;
// Shifting by 20 turns mebibytes into bytes, so this is 32 MiB.
constexpr std::int64_t MaxBytesADay = std::int64_t{32} << 20;
constexpr std::uintmax_t MaxStoredBytes = std::uintmax_t{256} << 20;
constexpr std::uintmax_t ReservedSpace = std::uintmax_t{64} << 20;

// Whole days in the server's time: 86,399,999 ms is still day 0 and 86,400,000 ms is day 1. The
// day turns at the same moment for every player, whatever timezone a report gives.
std::int64_t Today(const Call& call) { return std::chrono::floor<std::chrono::days>(call.now).count(); }

// The player's reports and bytes today, after adding these.
void Spend(const Call& call, std::int64_t player, std::int64_t reports, std::int64_t bytes) {
  call.database.Run("DELETE FROM feedback_usage WHERE day < ?", {Today(call)});
  // Whether it inserts or adds, the statement returns one row with the new totals, so `spent` is
  // read without a test.
  const auto spent = call.database.First(
      R"(INSERT INTO feedback_usage VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO UPDATE
         SET reports = reports + ?3, bytes = bytes + ?4 RETURNING reports, bytes)",
      {player, Today(call), reports, bytes});
  // The totals include this request, so the fifth report passes and the sixth is refused. An
  // upload adds 0 reports, so the files of the fifth are still accepted while the bytes last.
  if (spent->Integer(0) > MaxReportsADay || spent->Integer(1) > MaxBytesADay) {
    throw Refusal(Http::TooManyRequests, ErrorType::TOO_MANY_REQUESTS,
                  fmt::format("Player {} has sent as much feedback as a day allows", player));
  }
}

// Counts the regular files directly in the folder, not those in subfolders. A folder that does not
// exist yet yields no entries and a total of 0.
std::uintmax_t StoredBytes(const std::filesystem::path& folder) {
  std::uintmax_t total = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error)) total += entry.file_size(error);
  }
  return total;
}

std::uintmax_t FreeSpace(const ServerOptions& options, const std::filesystem::path& folder) {
  if (options.freeSpace) return options.freeSpace(folder);
  std::error_code error;
  const std::uintmax_t available = std::filesystem::space(folder, error).available;
  // On failure the library reports the largest possible number, which would pass for endless
  // space; 0 makes the caller refuse instead.
  return error ? 0 : available;
}

// A file of 10 MiB needs 74 MiB free and at most 246 MiB already stored. Free space is asked of
// the parent, since the folder itself may not exist yet.
void RequireRoom(const ServerOptions& options, const std::filesystem::path& folder, std::uintmax_t bytes) {
  if (FreeSpace(options, folder.parent_path()) < bytes + ReservedSpace ||
      StoredBytes(folder) + bytes > MaxStoredBytes) {
    throw Refusal(Http::InsufficientStorage, ErrorType::RETRY_REQUEST, "There is no room for more feedback");
  }
}

// Owner-only, and never left cut off: a file that could not be written whole is removed.
void Store(const std::filesystem::path& file, std::string_view content) {
  try {
    WriteWhole(file, content, /*isPrivate=*/true);
  } catch (const std::exception&) {
    // With an error code, a failed removal does not throw and take the place of the refusal below.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    throw Refusal(Http::InsufficientStorage, ErrorType::RETRY_REQUEST, "The feedback could not be stored");
  }
}

// Uploads carry no bearer, so the address is the secret. It is good for one file, whose name the server chooses.
std::string GrantUpload(const Call& call, const std::string& fileName) {
  const std::string token = NewToken();
  // Only the token's digest is kept, so the table alone does not give the address away. The player
  // is kept because the upload comes without a session to charge.
  call.database.Run("INSERT INTO feedback_uploads VALUES (?, ?, ?, ?)",
                    {DigestOf(token), fileName, (call.now + UploadWindow).count(), call.session.playerId});
  return call.request.origin + UploadsPath + token;
}

Reply TakeUpload(const Call& call, const ServerOptions& options, const std::filesystem::path& folder) {
  // Finding and deleting the grant in one statement means that a second PUT to the same address
  // finds nothing. Unknown, used and expired tokens all get the same answer.
  const auto grant =
      call.database.First("DELETE FROM feedback_uploads WHERE token = ? AND expiry > ? RETURNING file, player",
                          {DigestOf(call.subpath), call.now.count()});
  if (!grant) throw Refusal::NotFound();
  const std::string& body = call.request.body;
  Spend(call, grant->Integer(1), 0, static_cast<std::int64_t>(body.size()));
  RequireRoom(options, folder, body.size());
  Store(folder / grant->Text(0), body);
  return {};
}

FeedbackResponseT TakeFeedback(const Call& call, const FeedbackRequestT& request, const ServerOptions& options,
                               const std::filesystem::path& folder) {
  // Clears the grants that were never used; TakeUpload no longer matches them from the same moment
  // on.
  call.database.Run("DELETE FROM feedback_uploads WHERE expiry <= ?", {call.now.count()});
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
  // Text from the game may hold invalid UTF-8, on which dump would throw by default; here the bad
  // bytes are replaced and the report is kept.
  const std::string text = report.dump(2, ' ', false, Json::error_handler_t::replace);
  Spend(call, call.session.playerId, 1, static_cast<std::int64_t>(text.size()));
  RequireRoom(options, folder, text.size());
  // Counting before naming gives each report a new name. When player 7's tally reaches 3, the
  // files are 7-3.json, 7-3.log and 7-3-1.jpg onwards.
  call.CountUp("feedback");
  const std::string name = fmt::format("{}-{}", call.session.playerId, call.Tally("feedback"));
  Store(folder / (name + ".json"), text);

  FeedbackResponseT response{.log_url = GrantUpload(call, name + ".log")};
  // A count of 5 gets 3 addresses; zero or a negative count gets none.
  for (int picture = 1; picture <= std::min(request.picture_count, MaxPictures); ++picture) {
    response.picture_urls.push_back(GrantUpload(call, fmt::format("{}-{}.jpg", name, picture)));
  }
  return response;
}

}  // namespace

void AddFeedback(const Setup& setup) {
  // The grants of earlier versions named no player; they lasted an hour.
  setup.database.Run("DROP TABLE IF EXISTS uploads");
  setup.database.Run(R"(CREATE TABLE IF NOT EXISTS feedback_uploads (
      token TEXT PRIMARY KEY, file TEXT, expiry INTEGER, player INTEGER))");
  setup.database.Run(R"(CREATE TABLE IF NOT EXISTS feedback_usage (
      player INTEGER, day INTEGER, reports INTEGER, bytes INTEGER, PRIMARY KEY (player, day)))");
  const std::filesystem::path folder = setup.options.dataFolder / "feedback";
  for (const char* path : {"/feedback", "/feedback/v2"}) {
    // The reference binds to the options themselves, not to `setup`, which may be gone when a
    // request comes; the options must outlive the router's handlers. The folder is copied.
    setup.router.On<FeedbackRequestT>(path, [&options = setup.options, folder](Call& call, const auto& request) {
      return TakeFeedback(call, request, options, folder);
    });
  }
  setup.router.Add(
      {.method = "PUT",
       .path = UploadsPath,
       .access = Access::Anyone,
       .maxBodySize = Backend::MaxBodySize,
       .handler = [&options = setup.options, folder](Call& call) { return TakeUpload(call, options, folder); }});
}

}  // namespace Kelvo::Server
