/*
 * Takes in what the game reports. Diagnostics and replays are appended to files in the data
 * folder, one JSON record to a line, while push credentials go to a table with one row for each
 * device. Diagnostics are open to callers without a login, so their handler uses nothing from the
 * session.
 */
#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/core/files.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// 16 KiB, handed to the router as the limit for both diagnostics paths.
constexpr std::size_t MaxDiagnosticSize = 16 << 10;

Reply TakeDiagnostic(const Call& call, const std::filesystem::path& journal) {
  std::string record = call.request.body;
  // Must come before the line breaks are erased: a raw break inside a string is not valid JSON and
  // is refused here, so the erasing cannot alter a value.
  if (!Json::accept(record)) throw Refusal::Invalid("The record is not JSON");
  // In JSON a line break can only be spacing.
  std::erase_if(record, [](char character) { return character == '\n' || character == '\r'; });
  AppendLine(journal, record);
  return {};
}

// The device is the table's key, so a new report replaces the device's earlier row, even when
// another player has logged in on it since.
void TakePushCredentials(Call& call, const UpdatePushCredentialsRequestT& request) {
  if (request.one_signal_id.size() > MaxPushIdSize || request.push_token.size() > MaxPushTokenSize) {
    throw Refusal::Invalid("The push credentials are longer than a push service gives");
  }
  call.database.Run(
      "REPLACE INTO push_credentials VALUES (?, ?, ?, ?, ?)",
      {call.session.device, call.session.playerId, request.one_signal_id, request.push_token, request.time_zone});
}

}  // namespace

// What the game tells the server without wanting anything back.
void AddReports(const Setup& setup) {
  setup.database.Run(R"(CREATE TABLE IF NOT EXISTS push_credentials (
      device TEXT PRIMARY KEY, player INTEGER, push_id TEXT, push_token TEXT, time_zone INTEGER))");
  setup.router.On<UpdatePushCredentialsRequestT>("/push-credentials", TakePushCredentials);

  // The handlers copy the path, since they run long after this function has returned.
  const std::filesystem::path folder = setup.options.dataFolder;
  setup.router.On<SendReplayRequestT>("/send-failed-level-replay", [folder](Call& call, const auto& request) {
    const Json replay = {{"player", call.session.playerId}, {"level", request.level}, {"log", request.log}};
    // The indent of -1 keeps the record on one line. By default dump throws on text that is not
    // valid UTF-8; here the bad bytes are replaced, so a damaged log is still stored.
    AppendLine(folder / "replays.jsonl", replay.dump(-1, ' ', false, Json::error_handler_t::replace));
  });

  // The collector's address may end in its access token, which this one has no use for.
  for (const char* path : {"/diagnostics", "/diagnostics/"}) {
    setup.router.Add({.method = "POST",
                      .path = path,
                      .access = Access::Anyone,
                      .maxBodySize = MaxDiagnosticSize,
                      .handler = [folder](Call& call) { return TakeDiagnostic(call, folder / "diagnostics.jsonl"); }});
  }
}

}  // namespace Kelvo::Server
