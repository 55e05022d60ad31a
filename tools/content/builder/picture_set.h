#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace Kelvo::Tools {

// The named vector pictures that set-up fetches. Read on first use, from any thread.
class PictureSet {
 public:
  explicit PictureSet(std::filesystem::path file) : _file(std::move(file)) {}

  // SVG markup that fits the picture into the square with its top left at (x, y). Throws for an unknown name.
  std::string Fragment(std::string_view name, float x, float y, float size) const;

 private:
  struct Picture {
    std::string viewBox;
    std::string body;
  };

  void Read() const;

  std::filesystem::path _file;
  mutable std::mutex _mutex;
  mutable std::map<std::string, Picture, std::less<>> _pictures;
};

}  // namespace Kelvo::Tools
