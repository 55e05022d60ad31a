/*
 * Links the player to a social account through FacebookController, with the login dialog and the
 * popups driven by taps on their buttons. The fixture binds what a link needs and starts the
 * services itself; each test then logs in and calls `Link` with the buttons to tap. Outcomes are
 * checked in the returned state, the player's coins and the server's count of requests.
 */
#include "analytics/firebase_recommended_analytics.h"
#include "analytics/session_analytics.h"
#include "app/player/player_switch_model.h"
#include "app/popups/messages/generic_text_popup_controller.h"
#include "app/queue_tasks/action_queue_installer.h"
#include "app/services/analytics/firebase_controller.h"
#include "app/services/images/profile_picture_service.h"
#include "app/services/social/facebook_controller.h"
#include "app/services/social/facebook_sdk_service.h"
#include "kit/popups/queue_contexts.h"
#include "meta/profile/i_avatar_controller.h"
#include "meta/profile/model/avatar_model.h"
#include "tests/app/services/services_test.h"
#include "ui/popups/popup_canvas_view.h"
#include "ui/popups/popup_provider.h"

namespace Kelvo::Lumora::Services {

namespace {

using enum FacebookLinkTaskState;

class SocialTest : public ServicesTest {
 protected:
  // Calls Start at its end, after which `root` is built. Whether popups exist must therefore be
  // decided by a parameter, as a derived fixture's constructor runs too late to bind or leave out
  // anything.
  explicit SocialTest(bool hasPopups = true) {
    App::InstallActionQueue(*root);
    Profile::InstallAvatars(*root);
    root->Bind<Popups::GenericTextPopupController>();
    root->Bind<Popups::BadNetworkPopupController, Popups::IBadNetworkPopupController>();
    root->Bind<Analytics::SessionAnalytics>();
    root->Bind<Analytics::FirebaseRecommendedAnalytics>();
    root->Bind<FirebaseController, IFirebaseController>();
    root->Bind<ImageRepo>();
    root->Bind<ProfilePictureService, IPictureService>();
    root->Bind<FacebookController>();
    const Ref<Node> screen = scope.Resolve<Stage>().AddRoot(*root, "Screen");
    root->BindInstance<Ui::IPopupCanvas>(Instantiate<Ui::PopupCanvasView>(*screen, "PopupCanvas", *screen));
    if (hasPopups) root->Bind<Ui::PopupProvider, Ui::IPopupProvider>().Export();
    Start();
  }

  FacebookLinkTaskState Link(std::initializer_list<std::string_view> taps) {
    // The link is started but not awaited, because it cannot end until its dialogs are answered.
    // The taps follow in the order given, each waiting for its button to appear.
    const auto link = Get<FacebookController>().LinkFb(FacebookLinkLocation::Menu);
    for (const std::string_view button : taps) Tap(button);
    return Finish(link);
  }
  FacebookConnectionState State() { return Get<FacebookController>().GetFacebookConnectionState(); }
};

TEST_F(SocialTest, OnlyACompletedLoginLinksAndPays) {
  // Without a login to the game the link ends at once and shows no dialog, so there is nothing to
  // tap.
  EXPECT_EQ(Link({}), NotAuth);
  LogIn();
  const int64_t coins = Me().Coin();
  EXPECT_EQ(Link({"Cancel"}), Fail);
  EXPECT_EQ(Link({"FailToLogIn"}), Fail);
  EXPECT_EQ(State(), FacebookConnectionState::None);

  EXPECT_EQ(Link({"LogInAsAlex"}), AccountLinked);
  EXPECT_EQ(State(), FacebookConnectionState::AuthenticatedWithFriendsPermission);
  EXPECT_GT(Me().Coin(), coins);
}

TEST_F(SocialTest, AnAccountThatHasAGameOffersASwitchWhichMayBeDeclinedOrFail) {
  LogIn();
  ASSERT_EQ(Link({"LogInAsAlex"}), AccountLinked);
  // A second device is a different player with no link, while the social account stays tied to the
  // first player's game. Choosing that account again therefore leads to the question of switching.
  LogIn("second-device");
  EXPECT_EQ(State(), FacebookConnectionState::None);

  EXPECT_EQ(Link({"LogInAsAlex", "Cancel"}), SwitchDeclined);
  EXPECT_FALSE(Get<Player::PlayerSwitchModel>().IsSwitchNeeded());
  // Declining must clear the pending switch and send nothing to the server.
  EXPECT_EQ(server.RequestCount("/switch-user"), 0);

  server.SetSwitch("error", "/switch-user=500");
  EXPECT_EQ(Link({"LogInAsAlex", "Continue"}), Fail);
  EXPECT_EQ(server.RequestCount("/switch-user"), 1);
  // An account that has no game links directly, which shows that the failed switch does not linger
  // and turn this link into another switch.
  EXPECT_EQ(Link({"LogInAsSam"}), AccountLinked) << "nothing is left of the failed switch";
}

TEST_F(SocialTest, TheAvatarBundlesFollowWhichAreOwnedNotHowMany) {
  const auto owned = [this] {
    std::vector<int> ids;
    for (const auto& bundle : Get<Profile::AvatarModel>().PlayerAvatarBundles()) ids.push_back(bundle.id);
    return ids;
  };
  EXPECT_EQ(owned(), std::vector{1});
  // Both lists hold one id, so comparing only their lengths would miss the change from 1 to 7 and
  // back.
  Me().UpdateBundlesWithNetwork({7});
  EXPECT_EQ(owned(), std::vector<int>()) << "no bundle 7 is to be had";
  Me().UpdateBundlesWithNetwork({1});
  EXPECT_EQ(owned(), std::vector{1});
}

class SocialWithoutPopupsTest : public SocialTest {
 protected:
  SocialWithoutPopupsTest() : SocialTest(/*hasPopups=*/false) {}
};

TEST_F(SocialWithoutPopupsTest, ASwitchThatCannotBeAskedForIsDeclined) {
  LogIn();
  ASSERT_EQ(Link({"LogInAsAlex"}), AccountLinked);
  LogIn("second-device");
  // Only the login is tapped: with no popup provider bound the question cannot be shown, and the
  // link must end as declined rather than wait for an answer.
  EXPECT_EQ(Link({"LogInAsAlex"}), SwitchDeclined);
}

// Its logins end with neither a session, a cancellation nor an error.
class MuteSocialSdk final : public Object, public Platform::ISocialSdk {
  Task<> Initialize() override { co_return; }
  bool IsInitialized() const override { return true; }
  std::optional<Platform::AccessToken> CurrentToken() const override { return {}; }
  Task<Platform::SocialResult> LogIn(std::vector<std::string>) override { return RefreshToken(); }
  // An already completed, default result: the caller gets an answer at once, but one that says
  // nothing of how the login went.
  Task<Platform::SocialResult> RefreshToken() override { return Completed(Platform::SocialResult()); }
  void LogOut() override {}
};

TEST_F(ServicesTest, ALoginThatSaysNothingIsAnError) {
  // Bound before Start, which is why this test uses ServicesTest: SocialTest has already called
  // Start in its constructor.
  root->Bind<MuteSocialSdk, Platform::ISocialSdk>();
  Start();
  const auto error = Finish(root->Make<FacebookSDKService>()->Authenticate());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->type, FacebookErrorType::LoginError);
}

}  // namespace

}  // namespace Kelvo::Lumora::Services
