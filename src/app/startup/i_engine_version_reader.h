#pragma once

#include <string>

namespace Kelvo::Lumora::App {

class IEngineVersionReader {
 public:
  virtual ~IEngineVersionReader() = default;

  // Downloadable content is published for one version of the engine.
  virtual std::string GetEngineVersion() const = 0;
};

}  // namespace Kelvo::Lumora::App
