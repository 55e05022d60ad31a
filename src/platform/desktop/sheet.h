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

// Has the sheet's words drawn ahead, for a sheet that will open later, such as an ad's once it is loaded.
void DrawAhead(Object& owner, const Sheet& sheet);

// Yields the choice that was tapped, once the sheet is gone. A sheet whose words are not drawn yet opens once they
// are, or after a second at the latest, so that its first frame need not draw them.
Task<std::string> Ask(Object& owner, Sheet sheet);

}  // namespace Kelvo::Platform
