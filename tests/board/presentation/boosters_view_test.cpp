/*
 * Checks that an overlay dims an enabled and a disabled booster button to the same grey, and that
 * each returns to its own look afterwards.
 */
#include "board/presentation/boosters/boosters_view.h"

#include "engine/scene/templates.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Game {
namespace {

using BoosterButtonTest = Testing::SceneTest;

void ExpectTint(const BoosterButton& button, float grey) {
  for (const char* part : {"Background", "Icon", "Empty"})
    EXPECT_NEAR(button.GetNode().Find(part)->Get<Image>().GetColor().r, grey, 0.001f) << part;
}

TEST_F(BoosterButtonTest, ButtonsDimTogetherAndGetTheirOwnLooksBack) {
  const auto enabled = Instantiate<BoosterButton>(*game->Make<Node>(), "BoosterSlot", *screen);
  const auto disabled = Instantiate<BoosterButton>(*game->Make<Node>(), "BoosterSlot", *screen);
  disabled->SetDisabledState(true);
  for (const bool isUnder : {true, false}) {
    // Both go to 0.34 under the overlay. Afterwards the enabled one returns to 1 and the other to
    // 0.65, so the disabled state must survive the dimming.
    for (const auto& button : {enabled, disabled}) button->SetUnderOverlayState(isUnder, 0);
    RunFor(0.3f);
    ExpectTint(*enabled, isUnder ? 0.34f : 1);
    ExpectTint(*disabled, isUnder ? 0.34f : 0.65f);
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::Game
