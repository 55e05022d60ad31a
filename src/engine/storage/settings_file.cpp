#include "engine/storage/settings_file.h"

#include <sqlite3.h>

#include <limits>

#include "engine/runtime/task.h"
#include "engine/storage/file_handle.h"

namespace Kelvo::Engine {
namespace {

void Check(int result) {
  if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return;
  // Our statements are fixed, so a general error means that the tables are not ours.
  if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR) {
    throw SettingsFile::Damaged(sqlite3_errstr(result));
  }
  throw std::runtime_error(sqlite3_errstr(result));
}

}  // namespace

class SettingsFile::Statement {
 public:
  Statement(SettingsFile& file, const char* sql) {
    Check(sqlite3_prepare_v2(file._database.get(), sql, -1, &_statement, nullptr));
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(_statement); }

  bool NextRow() {
    const int result = sqlite3_step(_statement);
    Check(result);
    return result == SQLITE_ROW;
  }

  template <class... Values>
  void Run(const Values&... values) {
    int index = 0;
    (Check(Bind(++index, values)), ...);
    NextRow();
    sqlite3_reset(_statement);
  }

  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    return text ? std::string(text, sqlite3_column_bytes(_statement, column)) : std::string();
  }

  SettingValue Value(int column) const {
    switch (sqlite3_column_type(_statement, column)) {
      case SQLITE_INTEGER:
        return sqlite3_column_int(_statement, column);
      case SQLITE_FLOAT:
        return static_cast<float>(sqlite3_column_double(_statement, column));
      case SQLITE_NULL:
        return std::numeric_limits<float>::quiet_NaN();
      default:
        return Text(column);
    }
  }

 private:
  int Bind(int index, int value) { return sqlite3_bind_int(_statement, index, value); }
  int Bind(int index, float value) { return sqlite3_bind_double(_statement, index, value); }
  int Bind(int index, const std::string& value) {
    return sqlite3_bind_text(_statement, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  }

  sqlite3_stmt* _statement = nullptr;
};

void SettingsFile::Closer::operator()(sqlite3* database) const { sqlite3_close(database); }

SettingValues SettingsFile::Load() {
  const std::lock_guard lock(_using);
  if (!std::filesystem::exists(_path)) return {};
  try {
    Open();
  } catch (const NotWritable&) {
    return LoadReadOnly();
  }
  if (Statement check(*this, "PRAGMA quick_check"); check.NextRow() && check.Text(0) != "ok") {
    throw Damaged(check.Text(0));
  }
  if (!Statement(*this, "SELECT 1 FROM sqlite_master").NextRow()) return {};

  return Rows();
}

SettingValues SettingsFile::Rows() {
  SettingValues values;
  Statement rows(*this, "SELECT key, value FROM settings");
  while (rows.NextRow()) values.emplace(rows.Text(0), rows.Value(1));
  return values;
}

SettingValues SettingsFile::LoadReadOnly() {
  // Reading in shared mode makes the side files, which would keep this file's permissions and then bar the way once
  // it may be written. So those that this makes go again.
  std::vector<std::filesystem::path> made;
  for (const char* suffix : {"-wal", "-shm"}) {
    if (const std::filesystem::path side = _path.string() + suffix; !std::filesystem::exists(side))
      made.push_back(side);
  }
  const Finally forget([&] {
    _database.reset();
    std::error_code ignored;
    for (const auto& side : made) std::filesystem::remove(side, ignored);
  });
  Connect(SQLITE_OPEN_READONLY);
  _isReadOnly = true;
  if (!Statement(*this, "SELECT 1 FROM sqlite_master").NextRow()) return {};
  return Rows();
}

void SettingsFile::Save(const SettingValues& values, const std::set<std::string>& keys) {
  const std::lock_guard lock(_using);
  Open();
  // With a write-ahead log a commit survives a kill without waiting for the disk, which would stall the frame.
  Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; BEGIN");
  try {
    Execute("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value)");
    Statement write(*this, "REPLACE INTO settings VALUES (?, ?)");
    Statement erase(*this, "DELETE FROM settings WHERE key = ?");
    for (const std::string& key : keys) {
      if (const auto found = values.find(key); found != values.end()) {
        std::visit([&](const auto& value) { write.Run(key, value); }, found->second);
      } else {
        erase.Run(key);
      }
    }
    Execute("COMMIT");
  } catch (const std::runtime_error&) {
    // Some failures have rolled back already.
    sqlite3_exec(_database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

std::filesystem::path SettingsFile::SetAside() {
  const std::lock_guard lock(_using);
  // Closing would otherwise fold the log into the file that is to be kept as it is.
  if (_database) sqlite3_db_config(_database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  _database.reset();

  std::string aside;
  for (int number = 1; aside.empty() || std::filesystem::exists(aside); ++number) {
    aside = fmt::format("{}.damaged-{}", _path.string(), number);
  }
  for (const char* suffix : {"-wal", ""}) {
    const std::string file = _path.string() + suffix;
    if (std::filesystem::exists(file)) std::filesystem::rename(file, aside + suffix);
  }
  return aside;
}

void SettingsFile::FoldLog() {
  const std::lock_guard lock(_using);
  if (!_database || _isReadOnly) return;
  Check(sqlite3_wal_checkpoint_v2(_database.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr));
  _loggedPages = 0;
}

void SettingsFile::Open() {
  if (_database && !_isReadOnly) return;
  _database.reset();
  try {
    // Made here so that it is owner-only; SQLite gives its side files the same permissions.
    const FileHandle created{_path, FileHandle::Mode::Append};
  } catch (const std::system_error& error) {
    const auto code = error.code();
    if (code == std::errc::permission_denied || code == std::errc::read_only_file_system ||
        code == std::errc::operation_not_permitted) {
      _isReadOnly = true;
      throw NotWritable(error.what());
    }
    throw;
  }
  Connect(SQLITE_OPEN_READWRITE);
  // Spares the shared-memory file, which a full disk could not create.
  Execute("PRAGMA locking_mode = EXCLUSIVE");
  // SQLite falls back to reading a file that it may not write.
  _isReadOnly = sqlite3_db_readonly(_database.get(), "main") == 1;
  if (_isReadOnly) {
    _database.reset();
    throw NotWritable("The file is read-only");
  }
}

void SettingsFile::Connect(int flags) {
  sqlite3* opened = nullptr;
  const int result = sqlite3_open_v2(_path.c_str(), &opened, flags, nullptr);
  std::unique_ptr<sqlite3, Closer> database(opened);
  Check(result);
  _database = std::move(database);
  // Takes the place of SQLite's own folding, which a commit would make on the caller's thread.
  sqlite3_wal_hook(
      _database.get(),
      [](void* file, sqlite3*, const char*, int pages) {
        static_cast<SettingsFile*>(file)->_loggedPages = pages;
        return SQLITE_OK;
      },
      this);
}

void SettingsFile::Execute(const char* sql) { Check(sqlite3_exec(_database.get(), sql, nullptr, nullptr, nullptr)); }

}  // namespace Kelvo::Engine
