#include "meta/profile/network/profile_web_commands.h"
#include "protocol/messages.h"
#include "tests/protocol/command_test.h"

namespace Kelvo::Lumora::Profile {
namespace {

class ProfileCommandsTest : public Network::CommandTest {
 protected:
  ProfileCommandsTest() {
    scope.Bind<ProfileUpdateWebCommand>();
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

}  // namespace
}  // namespace Kelvo::Lumora::Profile
