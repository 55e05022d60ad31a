#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "engine/runtime/object.h"

namespace Kelvo::Platform {

// The files of the stand-ins, in "platform" below the data folder. Trouble with them never stops the game.
using Json = nlohmann::ordered_json;

// Adds one line to "<name>.jsonl". A file that has grown large is set aside first, replacing the one before.
void AppendRecord(const Object& owner, std::string_view name, const Json& record);
// The records of "<name>.jsonl", oldest first, without any that a damaged line holds.
std::vector<Json> LoadRecords(const Object& owner, std::string_view name);
// The state in "<name>.json"; `fallback` if there is none of its kind.
Json LoadState(const Object& owner, std::string_view name, const Json& fallback);
void SaveState(const Object& owner, std::string_view name, const Json& state);

// The state in "<name>.json" for one that changes while the game plays: it is written on a worker thread, so that a
// frame never waits for the disk. Saves keep their order, and those handed over while one is being written make one
// more write, of the latest. Each replaces the file whole, so a kill at any moment leaves a whole state.
class StateFile {
 public:
  StateFile(Object& owner, std::string_view name);

  void Save(const Json& state);
  // Writes on this thread, once the write under way has ended, in place of any still to be made: for the moments after
  // which no worker may be left to write, such as the game's end.
  void SaveNow(const Json& state);
  // Makes on this thread the write still to be made, if there is one.
  void Flush();

 private:
  struct Queue;

  Object& _owner;
  std::shared_ptr<Queue> _queue;
};

}  // namespace Kelvo::Platform
