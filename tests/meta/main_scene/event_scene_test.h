#pragma once

#include "app/player/max_life_provider.h"
#include "app/player/player_model.h"
#include "app/startup/game_config.h"
#include "kit/time/time_model.h"
#include "meta/journey/model/journey_main_model.h"
#include "meta/profile/model/avatar_model.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/support/player_models.h"
#include "tests/support/scene_test.h"
#include "ui/avatars/i_pm_profile_picture_provider.h"

namespace Kelvo::Lumora::MainScene {

// Avatars without their pictures.
struct NoPictures final : Object, Ui::IPMProfilePictureProvider {
  Sprite EmptyAvatarSprite() override { return {}; }
  Sprite EmptyAvatarTexture() override { return {}; }
  void GetProfilePic(const Ui::ProfilePictureParams&, std::function<void(Sprite)>) override {}
};

// What an event's models and views stand on: the player with their clock, lives and season's road, the game's
// config and the avatars, on a silent device. A derived fixture binds its event in its constructor and builds.
class EventSceneTest : public Testing::SceneTest {
 protected:
  EventSceneTest() {
    game->BindInstance<Ui::IMainAudioController, Services::IHaptic>(device);
    Testing::BindPlayerModels(*game);
    game->Bind<Profile::AvatarModel>();
    game->Bind<NoPictures, Ui::IPMProfilePictureProvider>();
  }

  Ref<SilentDevice> device = game->Make<SilentDevice>();
};

}  // namespace Kelvo::Lumora::MainScene
