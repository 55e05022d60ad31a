#include "app/shop/model/pm_purchase_model.h"
#include "app/shop/model/popup_offer_kinds.h"
#include "meta/profile/model/avatar_model.h"
#include "meta/profile/network/profile_web_commands.h"
#include "protocol/messages.h"
#include "tests/protocol/command_test.h"

namespace Kelvo::Lumora::Profile {
namespace {

class ProfileCommandsTest : public Network::CommandTest {
 protected:
  ProfileCommandsTest() {
    scope.Bind<ProfileUpdateWebCommand>();
    scope.Bind<UnlockAvatarBundleWebCommand>();
    scope.Bind<AvatarModel>();
    scope.Bind<Shop::PMPurchaseModel>();
    scope.Bind<Shop::PopupOfferKinds>();
    scope.Build();
  }
};

// A set-up that the server answers without the profile has set nothing up: it fails, so that the choice is kept and
// sent again, and no banner says otherwise.
TEST_F(ProfileCommandsTest, ASetUpAnsweredWithoutTheProfileFails) {
  Reply("/setup-profile", Wire::SetupUserProfileResponseT());
  EXPECT_FALSE(Answer(Get<ProfileUpdateWebCommand>().Send("Tama", 4, 1)));
  EXPECT_FALSE(Me().ProfileIsSetup());
  EXPECT_TRUE(log.Contains("[ProfileUpdateWebCommand] failed userProfile = null"));

  Wire::SetupUserProfileResponseT setUp;
  Wire::UserProfileT& profile = Add(setUp.user_profile);
  profile.name = "Tama";
  profile.user_selected_avatar = 4;
  profile.user_selected_avatar_bundle = 1;
  Reply("/setup-profile", std::move(setUp));
  EXPECT_TRUE(Answer(Get<ProfileUpdateWebCommand>().Send("Tama", 4, 1)));
  EXPECT_TRUE(Me().ProfileIsSetup());
  EXPECT_EQ(Me().Name(), "Tama");
  EXPECT_EQ(Me().AvatarData().avatarId, 4);
}

// An unlock is noted before it leaves, so that one whose answer a kill takes away is sent again; its answer takes the
// coins and the note together, and a refusal, which unlocked nothing, takes the note alone.
TEST_F(ProfileCommandsTest, AnUnlockIsNotedUntilItsAnswerAndItsCoinsLeaveWithTheNote) {
  auto& unlock = Get<UnlockAvatarBundleWebCommand>();
  Me().Update({.coinToAdd = 600 - Me().Coin()});
  const Shop::CostBaseModel coins{.type = Shop::CostType::Coin, .amount = 500};

  Reply("/unlock-avatar-bundle", Error(Wire::ErrorType::NOT_ENOUGH_COIN), 400);
  const Task<Network::WebResult> refused = unlock.Send(3, coins);
  ASSERT_TRUE(unlock.Underway());
  EXPECT_EQ(std::pair(unlock.Underway()->bundleId, unlock.Underway()->coins), std::pair(3, int64_t{500}));
  EXPECT_FALSE(Answer(refused));
  EXPECT_FALSE(unlock.Underway());
  EXPECT_EQ(Me().Coin(), 600);

  Wire::UnlockAvatarBundleResponseT unlocked;
  unlocked.unlocked_avatar_bundles = {1, 3};
  Reply("/unlock-avatar-bundle", unlocked);
  EXPECT_TRUE(Answer(unlock.Send(3, coins)));
  EXPECT_FALSE(unlock.Underway());
  EXPECT_EQ(Me().Coin(), 100);
  EXPECT_EQ(Me().AvatarData().playerAvatarBundleIds, (std::vector{1, 3}));
}

}  // namespace
}  // namespace Kelvo::Lumora::Profile
