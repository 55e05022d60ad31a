/*
 * Passes a skin's name through ChestSkinType::OrFallback before the chest wears it, and turns a
 * tap into ChestClicked with the node's world position.
 */
#include "app/shop/view/chest_reward_skin_view.h"

#include "app/shop/model/chest.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Shop {
namespace {

const ViewRegistration<ChestRewardSkinView> Registration;

}  // namespace

void ChestRewardSkinView::SetSkin(std::string_view skinName) { _chest->SetSkin(ChestSkinType::OrFallback(skinName)); }

void ChestRewardSkinView::OnAwake() {
  _button->Clicked.Subscribe(this, [this] { ChestClicked.Raise(GetNode().WorldPosition()); });
}

}  // namespace Kelvo::Lumora::Shop
