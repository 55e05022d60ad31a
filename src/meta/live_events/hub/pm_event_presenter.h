#pragma once

#include <vector>

#include "engine/core.h"

namespace Kelvo::Lumora::Profile {
class IPlayerSetupProfileController;
}

namespace Kelvo::Lumora::LiveEvents {

class IEventIntro;

// After every fetch cycle, gives the profile set-up and then each event feature in its turn the chance to show its
// intro or status popup, one after another.
class IPMEventPresenter {
 public:
  virtual ~IPMEventPresenter() = default;

  // Ends when the last feature has had its turn. What a feature throws ends it there.
  virtual Task<> RegisterEvents(bool isAnyEventActive) = 0;
};

class PMEventPresenter final : public Object, public IPMEventPresenter {
 public:
  Task<> RegisterEvents(bool isAnyEventActive) override;

 private:
  const std::vector<Ref<IEventIntro>>& Intros();

  Inject<Profile::IPlayerSetupProfileController> _playerSetupProfileController{this};
  std::vector<Ref<IEventIntro>> _intros;
  bool _didCollect = false;
};

}  // namespace Kelvo::Lumora::LiveEvents
