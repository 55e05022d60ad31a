#pragma once

#include "engine/core.h"
#include "engine/storage/settings.h"

namespace Kelvo::Lumora::Ui {
class InGameNotificationController;
}

namespace Kelvo::Lumora::App {

// Tells the player when their progress cannot be saved, as on a full disk, and reminds them while it lasts. It tries
// the save again now and then, which writes everything that has waited, and says so when that works.
class SaveTroubleController final : public Object, public IInitializable {
 public:
  void Initialize() override { Watch().RunSilent(); }

 private:
  Task<> Watch();
  void Tell(Settings::Trouble trouble);

  Inject<Settings> _settings{this};
  Lazy<Ui::InGameNotificationController> _notifications{this};
};

}  // namespace Kelvo::Lumora::App
