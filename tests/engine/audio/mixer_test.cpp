#include "engine/audio/mixer.h"

#include <cstdlib>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/http/http_client.h"
#include "tests/support/runtime_test.h"
#include "tests/support/temp_folder.h"

namespace Kelvo::Testing {
namespace {

// The parameter is SDL's audio driver: one that swallows the sound, and one that does not exist.
class MixerTest : public RuntimeTest, public testing::WithParamInterface<const char*> {};

TEST_P(MixerTest, VoicesLastAsLongAsTheirClipWithOrWithoutADevice) {
  setenv("SDL_AUDIODRIVER", GetParam(), true);
  const TempFolder cache;
  scope.Bind<HttpClient>();
  scope.Build();
  const auto assets = scope.Make<AssetStore>(ContentLayout::BesideProgram(), cache.Path());
  const auto clip = std::make_shared<AudioClip>("MainTheme", assets->LoadBytes("MainTheme"));
  const auto mixer = scope.Make<Mixer>();
  runtime.SetTimeScale(0);

  // The music begins while the device is still opening, and goes on on it.
  mixer->Play(Mixer::FirstMusicVoice, clip, {.offset = clip->Length() - 1, .loop = true});
  mixer->Initialize();
  Step();
  mixer->Play(0, clip, {.offset = clip->Length() - 1});
  mixer->Play(1, clip, {.offset = clip->Length() + 1});
  RunFor(0.9f);
  EXPECT_TRUE(mixer->IsPlaying(0));
  EXPECT_FALSE(mixer->IsPlaying(1));
  RunFor(0.2f);
  EXPECT_FALSE(mixer->IsPlaying(0));
  EXPECT_TRUE(mixer->IsPlaying(Mixer::FirstMusicVoice));
  mixer->Stop(Mixer::FirstMusicVoice);
  EXPECT_FALSE(mixer->IsPlaying(Mixer::FirstMusicVoice));
  // Only a device that could not be opened makes it silent for good.
  EXPECT_EQ(mixer->IsHeard(), std::string(GetParam()) == "dummy");
  EXPECT_FALSE(scope.Make<Mixer>(Mixer::Output::Silent)->IsHeard());
}

INSTANTIATE_TEST_SUITE_P(Drivers, MixerTest, testing::Values("dummy", "absent"));

using MixerDeviceTest = RuntimeTest;

// Where there is no sound card, as on a build machine, the game's warning is the only line on the terminal.
TEST_F(MixerDeviceTest, OpensTheSystemsDeviceWithoutItsLibraryPrinting) {
  setenv("SDL_AUDIODRIVER", "alsa", true);
  scope.Build();
  testing::internal::CaptureStderr();
  scope.Make<Mixer>()->Initialize();
  // It begins to open in the next frame, and has opened by the one after.
  Step(2);
  const std::string printed = testing::internal::GetCapturedStderr();
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

}  // namespace
}  // namespace Kelvo::Testing
