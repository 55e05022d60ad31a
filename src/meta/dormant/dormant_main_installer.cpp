/*
 * Installs the dormant features by passing the main scope on to InstallDormantLevelFollowers.
 */
#include "meta/dormant/dormant_main_installer.h"

#include "engine/runtime/scope.h"
#include "meta/dormant/dormant_level_features.h"

namespace Kelvo::Lumora {

void InstallDormantMainFeatures(Scope& main) { InstallDormantLevelFollowers(main); }

}  // namespace Kelvo::Lumora
