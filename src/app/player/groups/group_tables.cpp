/*
 * Fetches the remote catalogue and reads the designer tables as JSON. The public loaders share
 * Load, which downloads a table that is not present, runs the given reader on it and turns an
 * exception from either step into an empty optional. The catalogue has its own timeout and reports
 * failure as false.
 */
#include "app/player/groups/group_tables.h"

#include "app/player/json_table.h"
#include "app/startup/build_info.h"
#include "app/startup/i_engine_version_reader.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Player {
namespace {

using nlohmann::json;

constexpr float CatalogTimeout = 5;

std::map<int, std::string> ReadNumberedTexts(const json& object) {
  std::map<int, std::string> texts;
  // std::stoi throws on a key that is no number. Load catches that, so one such key costs the
  // whole table.
  for (const auto& [number, text] : object.items()) texts[std::stoi(number)] = text;
  return texts;
}

}  // namespace

Task<bool> GroupTables::LoadSecondaryCatalog() {
  const std::string address = fmt::format("{0}/{1}/Android/Secondary/catalog_{2}.json", _assets->HostAddress(),
                                          _engineVersion->GetEngineVersion(), _build->versionCode);
  try {
    const Task<> download = _assets->DownloadCatalogue(address);
    // A timeout is thrown so that it ends in the same log line and result as a failed download.
    if (!co_await EndsWithin(download, CatalogTimeout)) throw AssetError("Timeout");
    // Ending in time is not yet success: Result is called for the exception that a failed download
    // left behind.
    download.Result();
  } catch (const std::exception& error) {
    KelvoLogger::Error("[SecondaryCatalogTask] Secondary Catalog loading failed {0}", error.what());
    co_return false;
  }
  KelvoLogger::Info("[SecondaryCatalogTask] Secondary Catalog successfully loaded {0}", address);
  co_return true;
}

template <class Table>
Task<std::optional<Table>> GroupTables::Load(std::string key, std::function<Table(const json&)> read) {
  try {
    if (!_assets->IsPresent(key)) co_await _assets->Download(key);
    co_return read(LoadTable(*this, key));
  } catch (const std::exception& error) {
    KelvoLogger::Error("[GroupTables] {0} cannot be loaded: {1}", key, error.what());
    co_return std::nullopt;
  }
}

Task<std::optional<TestModel>> GroupTables::LoadTestModel() {
  return Load<TestModel>("TestModel", [](const json& table) {
    TestModel tests;
    for (const auto& [name, test] : table.items()) {
      // at() throws when a field is missing, so one incomplete test makes the entire list
      // unavailable.
      tests[name] = {test.at("isActive"), test.at("testId"), test.at("groupCount")};
    }
    return tests;
  });
}

Task<std::optional<LevelGroup>> GroupTables::LoadLevelGroup(std::string key) {
  return Load<LevelGroup>(std::move(key), [this](const json& table) {
    LevelGroup levels = ReadNumberedTexts(table.at("groupData"));
    if (table.contains("base")) {
      // merge adds only the levels that are not there yet, so the group's own entries win: 2 to
      // "id_9" over a base with 1 to "id_1" and 2 to "id_2" gives "id_1" and "id_9". The base is
      // read without a download and must already be present.
      levels.merge(ReadNumberedTexts(LoadTable(*this, table["base"].get<std::string>()).at("groupData")));
    }
    return levels;
  });
}

Task<std::optional<BoosterUnlockTable>> GroupTables::LoadBoosterUnlockGroup(std::string key) {
  return Load<BoosterUnlockTable>(std::move(key), ReadNumberedTexts);
}

}  // namespace Kelvo::Lumora::Player
