#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Ui {

// The process-wide half of the framework: scenes, the strip and swipes. `ViewHierarchyManager` belongs to the root
// scene; `PopupProvider` and the popup canvas to the main scene.
void InstallPanelFramework(Scope& scope);

}  // namespace Kelvo::Lumora::Ui
