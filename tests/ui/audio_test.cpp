#include <algorithm>

#include "engine/assets/asset_store.h"
#include "engine/audio/audio_clip.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Ui {
namespace {

using AudioTest = Testing::SceneTest;

// The device adds the voices up and cuts off what passes full scale, which crackles.
TEST_F(AudioTest, ATapDuringAMergeOverTheMusicStaysBelowFullScale) {
  const auto samples = [this](const char* key) {
    const AudioClip clip(key, scope.Resolve<AssetStore>().LoadBytes(key));
    std::vector<float> values;
    for (const int16_t sample : clip.Samples()) values.push_back(std::abs(sample / 32768.f));
    return values;
  };
  const std::vector<float> tap = samples("TileTap");
  const std::vector<float> merge = samples("TileMerge");

  // Every way in which a tap can start while the chime rings, at the loudness that the music keeps nearly always.
  float loudest = 0;
  for (size_t start = 0; start < merge.size(); start += 16) {
    for (size_t index = 0; index < tap.size() && start + index < merge.size(); index += 4)
      loudest = std::max(loudest, tap[index] + merge[start + index]);
  }
  for (const char* theme : {"MainTheme", "PuzzleTheme"}) {
    std::vector<float> music = samples(theme);
    std::ranges::nth_element(music, music.begin() + music.size() * 999 / 1000);
    EXPECT_LT(loudest + music[music.size() * 999 / 1000], 1) << theme;
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::Ui
