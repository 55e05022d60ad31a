/*
 * Stores JSON in two ways: logs that grow by a line for each record, and states that are replaced
 * whole. The free functions read and write on the calling thread, while StateFile::Save leaves its
 * text in a queue with one place, which a worker empties. Where both mutexes are needed, `writing`
 * is taken before `handing`. Save takes only `handing`, which is never held during a write, and so
 * does not wait for the disk.
 */
#include "platform/desktop/record_file.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/host/engine_installer.h"
#include "engine/runtime/scope.h"
#include "engine/storage/files.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Platform {

namespace {

constexpr uintmax_t MaxRecordFileBytes = 8 << 20;

std::filesystem::path PathOf(const Object& owner, std::string_view name, std::string_view extension) {
  const std::filesystem::path folder = owner.GetScope().Resolve<AppFolders>().Data() / "platform";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder / fmt::format("{}.{}", name, extension);
}

// Without indentation a record stays on one line, as the logs need. Invalid UTF-8 is replaced,
// where dump would throw by default.
std::string TextOf(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

void WriteState(const std::filesystem::path& path, std::string_view owner, std::string_view text) {
  try {
    WriteFileAtomically(path, AsBytes(text));
  } catch (const std::system_error& error) {
    KelvoLogger::Error("[{}] Saving {} failed: {}", owner, path.filename().string(), error.what());
  }
}

}  // namespace

void AppendRecord(const Object& owner, std::string_view name, const Json& record) {
  const std::filesystem::path path = PathOf(owner, name, "jsonl");
  std::error_code error;
  // For a missing file file_size returns the largest uintmax_t and sets the error, so the
  // comparison alone would be true. The error is tested after the call that sets it.
  if (std::filesystem::file_size(path, error) > MaxRecordFileBytes && !error) {
    std::filesystem::rename(path, PathOf(owner, name, "old.jsonl"), error);
  }
  std::ofstream(path, std::ios::app) << TextOf(record) << '\n';
}

std::vector<Json> LoadRecords(const Object& owner, std::string_view name) {
  std::vector<Json> records;
  std::ifstream file(PathOf(owner, name, "jsonl"));
  for (std::string line; std::getline(file, line);) {
    Json record = Json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (!record.is_discarded()) records.push_back(std::move(record));
  }
  return records;
}

Json LoadState(const Object& owner, std::string_view name, const Json& fallback) {
  // Text that cannot be parsed gives a value of the type "discarded", which matches no usual
  // fallback, so one comparison covers missing, damaged and unexpected content.
  const Json state = Json::parse(std::ifstream(PathOf(owner, name, "json")), nullptr, /*allow_exceptions=*/false);
  return state.type() == fallback.type() ? state : fallback;
}

void SaveState(const Object& owner, std::string_view name, const Json& state) {
  WriteState(PathOf(owner, name, "json"), TypeName(typeid(owner)), TextOf(state));
}

struct StateFile::Queue {
  Queue(std::filesystem::path path, std::string owner) : path(std::move(path)), owner(std::move(owner)) {}

  std::filesystem::path path;
  std::string owner;
  // Held through each write, so that they keep their order.
  std::mutex writing;
  // Guards `next` and `isWorkerAsked`, which have to change together.
  std::mutex handing;
  std::optional<std::string> next;
  // Whether a worker has been asked to write and has not found the queue empty since.
  bool isWorkerAsked = false;

  void WriteAll() {
    const std::lock_guard lock(writing);
    while (true) {
      std::string text;
      {
        const std::lock_guard handed(handing);
        if (!next) {
          // Cleared under the lock that found the queue empty. Were it cleared later, a Save in
          // between would still see it set and leave its text with no worker to write it.
          isWorkerAsked = false;
          return;
        }
        text = std::move(*std::exchange(next, std::nullopt));
      }
      WriteState(path, owner, text);
    }
  }
};

StateFile::StateFile(Object& owner, std::string_view name)
    : _owner(owner), _queue(std::make_shared<Queue>(PathOf(owner, name, "json"), TypeName(typeid(owner)))) {}

void StateFile::Save(const Json& state) {
  std::string text = TextOf(state);
  {
    const std::lock_guard handed(_queue->handing);
    _queue->next = std::move(text);
    // A worker already asked will find the new text. If B, C and D are saved while A is being
    // written, each replaces the one before and only D is written next.
    if (std::exchange(_queue->isWorkerAsked, true)) return;
  }
  // The lambda shares ownership of the queue, which thus outlives the StateFile if need be.
  _owner.RunInBackground([queue = _queue] { queue->WriteAll(); }).RunSilent();
}

void StateFile::SaveNow(const Json& state) {
  const std::lock_guard lock(_queue->writing);
  {
    const std::lock_guard handed(_queue->handing);
    // The waiting text is older than this state, and a worker writing it afterwards would undo
    // this save. That worker now finds nothing and ends.
    _queue->next.reset();
  }
  WriteState(_queue->path, _queue->owner, TextOf(state));
}

void StateFile::Flush() {
  const std::lock_guard lock(_queue->writing);
  std::optional<std::string> text;
  {
    const std::lock_guard handed(_queue->handing);
    text = std::exchange(_queue->next, std::nullopt);
  }
  if (text) WriteState(_queue->path, _queue->owner, *text);
}

}  // namespace Kelvo::Platform
