#include "server/core/database.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kelvo::Server {
namespace {

constexpr int BusyTimeoutMilliseconds = 2000;
// Room for the write-ahead log between two of its checkpoints, which come every thousand pages, twice over.
constexpr off_t LogRoom = 8 << 20;

// Takes the disk's room for the log before it is needed, without changing the file, so that the players known go on
// writing to it when the disk has filled. It may already have it, or find no room.
void ReserveLogRoom(const std::filesystem::path& log) {
  const int descriptor = open(log.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (descriptor < 0) return;
  [[maybe_unused]] const int ignored = fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, LogRoom);
  close(descriptor);
}

int Bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return sqlite3_bind_int64(statement, index, *integer);
  if (const auto* text = std::get_if<std::string>(&value)) {
    return sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  const Blob& blob = std::get<Blob>(value);
  return sqlite3_bind_blob64(statement, index, blob.data(), blob.size(), SQLITE_STATIC);
}

SqlValue ReadColumn(sqlite3_stmt* statement, int column) {
  const int type = sqlite3_column_type(statement, column);
  if (type != SQLITE_TEXT && type != SQLITE_BLOB) return std::int64_t{sqlite3_column_int64(statement, column)};
  const auto* begin = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
  const auto* end = begin + sqlite3_column_bytes(statement, column);
  if (type == SQLITE_TEXT) return std::string(begin, end);
  return Blob(begin, end);
}

}  // namespace

Database::Database(const std::filesystem::path& file) : _connection(nullptr, sqlite3_close) {
  sqlite3* connection = nullptr;
  const int result = sqlite3_open(file.c_str(), &connection);
  _connection.reset(connection);
  Check(result == SQLITE_OK);
  // SQLite gives its journal files the same permissions.
  using std::filesystem::perms;
  std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
  sqlite3_busy_timeout(connection, BusyTimeoutMilliseconds);
  // The log is kept from one run to the next with its room, so that a restart takes none of a full disk.
  int persist = 1;
  sqlite3_file_control(connection, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  ReserveLogRoom(file.string() + "-wal");
  Run("PRAGMA journal_mode = WAL");
  Run("PRAGMA synchronous = NORMAL");
}

std::vector<Row> Database::Run(Sql sql, Parameters parameters) {
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(_connection.get(), sql.text, -1, &statement, nullptr) == SQLITE_OK);
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, sqlite3_finalize);
  int index = 0;
  for (const SqlValue& value : parameters) Check(Bind(statement, ++index, value) == SQLITE_OK);

  std::vector<Row> rows;
  int result = 0;
  while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
    Row& row = rows.emplace_back();
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      row.values.push_back(ReadColumn(statement, column));
    }
  }
  Check(result == SQLITE_DONE);
  return rows;
}

std::optional<Row> Database::First(Sql sql, Parameters parameters) {
  std::vector<Row> rows = Run(sql, parameters);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

std::int64_t Database::Insert(Sql sql, Parameters parameters) {
  Run(sql, parameters);
  return sqlite3_last_insert_rowid(_connection.get());
}

void Database::Transact(const std::function<void()>& work) {
  Run("BEGIN IMMEDIATE");
  try {
    work();
    Run("COMMIT");
  } catch (...) {
    // After some errors SQLite has rolled back by itself.
    if (!sqlite3_get_autocommit(_connection.get())) Run("ROLLBACK");
    throw;
  }
}

void Database::Check(bool succeeded) const {
  if (succeeded) return;
  const std::string message = fmt::format("Server database: {}", sqlite3_errmsg(_connection.get()));
  if (sqlite3_errcode(_connection.get()) == SQLITE_FULL) throw DiskFull(message);
  throw std::runtime_error(message);
}

}  // namespace Kelvo::Server
