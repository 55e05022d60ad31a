/*
 * Reports a constant engine version, which has to agree with the one the downloadable content is
 * published for.
 */
#pragma once

#include "app/startup/i_engine_version_reader.h"
#include "engine/runtime/object.h"

namespace Kelvo::Lumora::App {

class EngineVersionReaderService final : public Object, public IEngineVersionReader {
 public:
  std::string GetEngineVersion() const override { return "1.0"; }
};

}  // namespace Kelvo::Lumora::App
