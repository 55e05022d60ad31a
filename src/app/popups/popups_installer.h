#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Popups {

// The general popups of each scope; `i_popup_controllers.h` says which scope exports which.
void InstallRootPopups(Scope& scope);
void InstallMainPopups(Scope& scope);
void InstallLevelPopups(Scope& scope);

}  // namespace Kelvo::Lumora::Popups
