#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/log/kelvo_logger.h"

namespace Kelvo {

// Keeps in memory what KelvoLogger is given, from any thread, for as long as it lives. One at a time.
class LogCapture {
 public:
  LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture();

  // The messages of one level, or of all, oldest first.
  std::vector<std::string> Lines(std::optional<LogLevel> level = std::nullopt) const;
  std::vector<std::string> Errors() const { return Lines(LogLevel::Error); }
  // How many messages have the text in them.
  int Count(std::string_view text) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  void Clear();

 private:
  class Sink;
  std::shared_ptr<Sink> _sink;
};

}  // namespace Kelvo
