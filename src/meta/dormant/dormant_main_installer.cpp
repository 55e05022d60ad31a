#include "meta/dormant/dormant_main_installer.h"

#include "engine/runtime/scope.h"
#include "meta/ladybug/i_lady_bug_progress_controller.h"

namespace Kelvo::Lumora {
namespace {

class DormantLadyBugProgress final : public Object, public LadyBug::ILadyBugProgressController {
 public:
  Task<> Show(float) override { return {}; }
  Task<> Hide(float) override { return {}; }
  Task<> UpdateProgress(int) override { return {}; }
  void TryToCreateProgressBar() override {}
  void TryToRemoveProgressBar() override {}
};

}  // namespace

void InstallDormantMainFeatures(Scope& main) {
  main.Bind<DormantLadyBugProgress, LadyBug::ILadyBugProgressController>().Export();
}

}  // namespace Kelvo::Lumora
