/*
 * Demangles a type's name, or keeps it raw if that fails, and wraps it in the form that
 * LastArgumentName parses.
 */
#include "engine/runtime/names.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Kelvo::Engine {

std::string TypeName(const std::type_info& type) {
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  // The view points into a temporary, so it is copied within the same expression.
  return std::string(Detail::LastArgumentName("[T = " + std::string(readable ? readable.get() : type.name()) + "]"));
}

}  // namespace Kelvo::Engine
