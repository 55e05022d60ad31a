#pragma once

#include <fstream>
#include <string>

namespace Kelvo::Testing {

// The process's resident memory, in megabytes.
inline double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

}  // namespace Kelvo::Testing
