#pragma once

#include <string>
#include <vector>

#include "engine/runtime/task.h"

namespace Kelvo::Platform {

// What a stand-in shows over the whole game in place of the phone's own screen.
struct Sheet {
  std::string headingTerm;
  // A term, or else the text itself.
  std::string message;
  // Each is the name of a button, whose term is "Platform/<name>".
  std::vector<std::string> choices;
};

// Yields the choice that was tapped, once the sheet is gone.
Task<std::string> Ask(Object& owner, Sheet sheet);

}  // namespace Kelvo::Platform
