#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Analytics {

// For the process scope.
void InstallSessions(Scope& scope);
// For the root scope: the loggers.
void InstallAnalytics(Scope& scope);

}  // namespace Kelvo::Lumora::Analytics
