/*
 * Dispose has to run before the helper is freed, since the executor keeps a bare pointer to it
 * from Initialize on.
 */
#include "tutorials/framework/scene_tutorial_helper.h"

#include "tutorials/framework/tutorial_step_executor.h"

namespace Kelvo::Lumora::Tutorials {

void SceneTutorialHelper::Initialize() { _executor->RegisterStepHelper(*this); }

void SceneTutorialHelper::Dispose() { _executor->UnRegisterStepHelper(*this); }

}  // namespace Kelvo::Lumora::Tutorials
