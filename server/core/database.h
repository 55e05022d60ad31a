#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace Kelvo::Server {

using Blob = std::vector<std::uint8_t>;
using SqlValue = std::variant<std::int64_t, std::string, Blob>;

struct Row {
  std::int64_t Integer(std::size_t column) const { return std::get<std::int64_t>(values.at(column)); }
  const std::string& Text(std::size_t column) const { return std::get<std::string>(values.at(column)); }
  const Blob& Bytes(std::size_t column) const { return std::get<Blob>(values.at(column)); }

  std::vector<SqlValue> values;
};

// Thrown when the disk has no room for a change, of which nothing is then kept.
struct DiskFull : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The server's SQLite file, for one thread at a time. Failures throw std::runtime_error.
class Database {
 public:
  // Only a literal converts, so that values can reach a statement as its parameters and in no other way.
  struct Sql {
    consteval Sql(const char* literal) : text(literal) {}
    const char* text;
  };
  using Parameters = std::initializer_list<SqlValue>;

  explicit Database(const std::filesystem::path& file);

  // Runs one statement. NULL reads as 0.
  std::vector<Row> Run(Sql sql, Parameters parameters = {});
  std::optional<Row> First(Sql sql, Parameters parameters = {});
  // Returns the new row's id.
  std::int64_t Insert(Sql sql, Parameters parameters);

  // Keeps all of the work's changes or, when it throws, none.
  void Transact(const std::function<void()>& work);

 private:
  void Check(bool succeeded) const;

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
};

}  // namespace Kelvo::Server
