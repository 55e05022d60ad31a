/*
 * Stands between whoever shows completed books and the view that draws them. Showing and disabling
 * go straight to the view, while reward flights asked of this controller go to the shared claim
 * controller.
 */
#pragma once

#include "meta/cards/controller/i_set_complete_controller.h"
#include "meta/cards/view/set_complete_view.h"

namespace Kelvo::Lumora::MainScene {
class IRewardClaimController;
}

namespace Kelvo::Lumora::Cards {

// Plays completed books through the main scene's view, and flies their rewards as every reward flies.
class SetCompleteController final : public Object,
                                    public ISetCompleteController,
                                    public IBookCompleteViewDelegate,
                                    public IInitializable {
 public:
  // Has to run before the first show, or the view has no delegate to ask for the flights.
  void Initialize() override { _setCompleteView->SetDelegate(this); }
  // The model is moved on to the view, and the view's own task is returned.
  Task<> Show(SetCompleteModel model, MainScene::HeaderState postHeaderState, float overlayDelay) override {
    return _setCompleteView->SetDataAndShow(std::move(model), postHeaderState, overlayDelay);
  }
  void Disable() override { _setCompleteView->Disable(); }
  Task<> GetRewardAnimationTask(MainScene::RewardAnimationParams params) override;

 private:
  Inject<SetCompleteView> _setCompleteView{this};
  Inject<MainScene::IRewardClaimController> _rewardClaimController{this};
};

}  // namespace Kelvo::Lumora::Cards
