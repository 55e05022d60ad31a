/*
 * Runs the content build on a throwaway project and reads back what it published: the catalogues,
 * and the files that their entries name by digest. The fixture keeps one project folder and one
 * output folder for the length of a test, while each build in it is a new ContentBuild, so a
 * second build cannot lean on the object that made the first. A test adds jobs with the stamps of
 * their inputs, calls Run, then looks at the output or at the error thrown. The synthesiser, the
 * PNG encoder and the list of level folders are checked directly, without a build.
 */
#include "tools/content/builder/content_build.h"

#include <gmock/gmock.h>

#include "engine/assets/files.h"
#include "engine/audio/audio_clip.h"
#include "tests/support/temp_folder.h"
#include "tools/content/builder/png_writer.h"
#include "tools/content/builder/svg.h"
#include "tools/content/builder/synthesiser.h"
#include "tools/content/level_maker_folders.h"

namespace Kelvo::Tools {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

class ContentBuildTest : public testing::Test {
 protected:
  // Gives the project one icon, "sky", a blue square of 8 by 8. The PictureArt sprites below draw
  // it whatever their own name, so even the one called "red" is blue.
  ContentBuildTest() {
    WriteAssetFile(project.Path() / "build/pictures/icons.json", R"({"width": 8, "height": 8, "aliases": {},
        "icons": {"sky": {"body": "<rect width='8' height='8' fill='#00f'/>"}}})");
  }

  ContentBuild NewBuild() const { return {project.Path(), layout.root}; }

  // Builds the sprites as one job, "art". Its stamp covers the SVG texts but not the sprites'
  // names, so a test that builds twice must change a drawing for the second build to count as
  // changed.
  void BuildSprites(const std::vector<SpriteArt>& sprites) const {
    ContentBuild build = NewBuild();
    Stamp inputs;
    for (const SpriteArt& sprite : sprites) inputs.Add(sprite.svg);
    build.AddJob("art", inputs, [&](JobOutput& output) { output.AddSprites({.key = "art"}, sprites); });
    build.Run();
  }

  // Must stay above the layout, whose initialiser reads its path.
  TempFolder project;
  ContentLayout layout{project.Path() / "out"};
};

TEST_F(ContentBuildTest, RemakesOnlyWhatChangedOrWasLost) {
  const auto build = [&](const std::string& text) {
    ContentBuild run = NewBuild();
    // An empty stamp never changes, so once this job has run, only the loss of its output can make
    // it run again.
    run.AddJob("fixed", {}, [](JobOutput& output) { output.Add({.key = "A", .delivery = Delivery::Secondary}, "a"); });
    run.AddJob("edited", Stamp().Add(text), [&](JobOutput& output) { output.Add({.key = "B"}, text); });
    return run.Run();
  };
  EXPECT_EQ(build("old"), 2);
  EXPECT_EQ(build("old"), 0);
  EXPECT_EQ(build("new"), 1);
  // A shipped file is named by the digest of its content. Finding just that of "new" shows that
  // the file of "old" was cleared away, and that "A", of secondary delivery, is not shipped.
  EXPECT_THAT(FilesBelow(layout.ShippedFiles()), ElementsAre(layout.ShippedFiles() / ContentDigest("new")));
  EXPECT_EQ(ParseCatalogue(ReadAssetFile(layout.SecondaryCatalogue()), "").at(0).key, "A");

  // No input changes here, yet one job runs: the secondary file of "A" is gone while the shipped
  // file of "B" is still there.
  std::filesystem::remove_all(layout.RemoteFiles());
  EXPECT_EQ(build("new"), 1);
}

// The level jobs are stamped with these: whatever makes or plays a level, and no view.
TEST(LevelStampTest, NamesEveryLibraryThatTheLevelMakerLinks) {
  const std::vector<std::string> folders(std::begin(LevelMakerFolders), std::end(LevelMakerFolders));
  // Contains compares whole entries, so a listed "src/board" would not stand in for
  // "src/board/core".
  for (const char* linked : {"tools/levels", "src/board/core", "src/board/history", "src/engine", "src/foundation"}) {
    EXPECT_THAT(folders, Contains(linked));
  }
  EXPECT_THAT(folders, Not(Contains("src/board/presentation")));
}

TEST_F(ContentBuildTest, PacksVariantsAndPicturesWhereTheCatalogueSays) {
  auto sprites = ExpandVariants({"unused", R"(<svg width="700" height="700" border="1 2 3 4">
      <variant name="red" fill="#f00"/><variant name="green" fill="#0f0"/><variant name="faint" fill="#ffffff80"/>
      <variant name="black" fill="#000"/><variant name="white" fill="#fff"/>
      <rect width="700" height="700" fill="{fill}"/></svg>)",
                                 "chip.svg"});
  sprites.push_back(PictureArt("blue", "sky", 30, "pictures.txt"));
  BuildSprites(sprites);

  // The colours are premultiplied by alpha: "faint" is white at 0x80, so each channel becomes 255
  // * 128 / 255 = 128.
  std::map<std::string, Bytes> expected = {{"red", {255, 0, 0, 255}},       {"green", {0, 255, 0, 255}},
                                           {"faint", {128, 128, 128, 128}}, {"black", {0, 0, 0, 255}},
                                           {"white", {255, 255, 255, 255}}, {"blue", {0, 0, 255, 255}}};
  const auto atlases = ParseCatalogue(ReadAssetFile(layout.MainCatalogue()), "");
  ASSERT_EQ(atlases.size(), 2u);
  // The border written on the outer svg has to reach the variants made from it.
  EXPECT_EQ(atlases[0].sprites[0].border, (SpriteBorder{1, 2, 3, 4}));
  for (const auto& atlas : atlases) {
    const Bitmap bitmap = Bitmap::Decode(AsBytes(ReadAssetFile(layout.ShippedFiles() / atlas.digest))).value();
    for (const auto& sprite : atlas.sprites) {
      // Just outside the corners, where the padding repeats them.
      for (const glm::ivec2 at : {sprite.position - 1, sprite.position + sprite.extent}) {
        const uint8_t* pixel = bitmap.At(at.x, at.y);
        EXPECT_EQ(Bytes(pixel, pixel + Bitmap::BytesPerPixel), expected.at(sprite.name)) << sprite.name;
      }
      // Each sprite found is struck off. One packed twice would make the lookup above throw, and
      // one never packed would be left over for the check at the end.
      expected.erase(sprite.name);
    }
  }
  EXPECT_TRUE(expected.empty());
}

TEST_F(ContentBuildTest, GivesABackgroundAnAtlasOfItsOwnHoweverFewItsPixels) {
  BuildSprites(
      {{"backdrop", R"(<svg width="1080" height="1920" density="0.05"><rect width="1080" height="1920"/></svg>)",
        "backdrop.svg"},
       PictureArt("blue", "sky", 30, "pictures.txt")});
  const auto atlases = ParseCatalogue(ReadAssetFile(layout.MainCatalogue()), "");
  ASSERT_EQ(atlases.size(), 2u);
  // Looks the atlas up by its first sprite, so the test does not depend on the order of the
  // atlases.
  const auto backdrop = std::ranges::find(atlases, "backdrop", [](const auto& atlas) { return atlas.sprites[0].name; });
  ASSERT_NE(backdrop, atlases.end());
  EXPECT_EQ(backdrop->sprites.size(), 1u);
  // 1080 * 0.05 = 54 and 1920 * 0.05 = 96: the atlas is just the picture, with no padding and no
  // rounding up to powers of two.
  EXPECT_EQ(backdrop->atlasSize, glm::ivec2(54, 96));
}

// Alone beside backgrounds, a sprite whose sides are powers of two takes no padding, which would double them; beside
// another it does.
TEST_F(ContentBuildTest, ASpriteAloneWhoseSidesArePowersOfTwoFillsItsAtlas) {
  const SpriteArt backdrop{"backdrop",
                           R"(<svg width="1080" height="1920" density="0.05"><rect width="1080" height="1920"/></svg>)",
                           "backdrop.svg"};
  // Builds the sprites in the same project as the call before and gives the atlas whose first
  // sprite is the first of the list, so the sprite under test must lead it. The entry is returned
  // as a copy, since the catalogue it was found in ends with the call.
  const auto atlasOf = [&](const std::vector<SpriteArt>& sprites) {
    BuildSprites(sprites);
    const auto atlases = ParseCatalogue(ReadAssetFile(layout.MainCatalogue()), "");
    return *std::ranges::find(atlases, sprites[0].name, [](const auto& atlas) { return atlas.sprites[0].name; });
  };
  const auto alone = atlasOf({PictureArt("blue", "sky", 8, "pictures.txt"), backdrop});
  EXPECT_EQ(alone.atlasSize, glm::ivec2(8, 8));
  EXPECT_EQ(alone.sprites.at(0).position, glm::ivec2(0, 0));
  const Bitmap bitmap = Bitmap::Decode(AsBytes(ReadAssetFile(layout.ShippedFiles() / alone.digest))).value();
  // The last pixel of the atlas is already the sprite's own blue, so the drawing reaches the far
  // corner.
  EXPECT_EQ(Bytes(bitmap.At(7, 7), bitmap.At(7, 7) + Bitmap::BytesPerPixel), (Bytes{0, 0, 255, 255}));

  // A side of 6 is no power of two, so this sprite is padded even when alone, and its atlas comes
  // to 16 rather than 8.
  EXPECT_EQ(atlasOf({PictureArt("odd", "sky", 6, "pictures.txt")}).atlasSize, glm::ivec2(16, 16));
  // Two sprites of 8 would fill 16 by 8 exactly without padding; with it they need the next power
  // of two each way, 32 by 16.
  EXPECT_EQ(
      atlasOf({PictureArt("blue", "sky", 8, "pictures.txt"), PictureArt("red", "sky", 8, "pictures.txt")}).atlasSize,
      glm::ivec2(32, 16));
}

TEST_F(ContentBuildTest, BadArtNamesItsFileAndPublishesNothing) {
  // In turn: markup that does not parse, a drawing without a size, a border of one number instead
  // of four, and a picture that the project's icons lack.
  for (const char* svg : {"<svg", "<svg/>", R"(<svg width="8" height="8" border="5"/>)",
                          R"(<svg width="8" height="8"><picture name="moon"/></svg>)"}) {
    EXPECT_THAT([&] { BuildSprites({{"bad", svg, "bad.svg"}}); }, ThrowsMessage<ContentError>(HasSubstr("bad.svg")));
  }
  const SpriteArt twin = PictureArt("twin", "sky", 8, "pictures.txt");
  EXPECT_THAT([&] { BuildSprites({twin, twin}); }, ThrowsMessage<ContentError>(HasSubstr("'twin' is also made by")));
  // None of the failed builds above may leave a catalogue behind, not even a partial one.
  EXPECT_FALSE(exists(layout.MainCatalogue()));
}

// Two art keys may each draw a "header", found through their scopes; a scope may not hide one of everyone's sprites.
TEST_F(ContentBuildTest, ScopedAtlasesMayRepeatEachOthersSpriteNamesOnly) {
  const auto build = [&](const std::vector<std::pair<std::string, std::string>>& atlases) {
    ContentBuild run = NewBuild();
    for (const auto& [scope, name] : atlases) {
      // Scope and name together make the job's key, so two scopes that both draw a "header" still
      // give two jobs, "Meadowheader" and "Rainbowheader".
      run.AddJob(scope + name, Stamp().Add(scope + name), [scope, name](JobOutput& output) {
        output.AddSprites({.key = scope.empty() ? "art" : scope, .scope = scope},
                          {PictureArt(name, "sky", 8, scope + ".txt")});
      });
    }
    run.Run();
  };
  build({{"Meadow", "header"}, {"Rainbow", "header"}, {"", "question"}});
  const auto entries = ParseCatalogue(ReadAssetFile(layout.MainCatalogue()), "");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].scope, "Meadow");
  EXPECT_EQ(entries[1].scope, "Rainbow");
  EXPECT_EQ(entries[2].scope, "");

  // The clash is found whichever of the two jobs is added first, and the message names the scoped
  // sprite both times.
  EXPECT_THAT([&] { build({{"Meadow", "header"}, {"", "header"}}); },
              ThrowsMessage<ContentError>(HasSubstr("the sprite 'header' of the scope 'Meadow' is also made by")));
  EXPECT_THAT([&] { build({{"", "header"}, {"Meadow", "header"}}); },
              ThrowsMessage<ContentError>(HasSubstr("of the scope 'Meadow' is also made by")));
}

TEST(SynthesiserTest, PlaysNotesInTuneAndOnTheBeat) {
  // At 60 beats a minute a beat lasts one second: the rest fills the first second and the note the
  // other.
  const AudioClip clip(
      "test", AsBytes(SynthesiseWav({{"tempo 60", ""}, {"beats 2", ""}, {"voice bell 0.5 1", ""}, {"- Bb4", ""}})));
  const auto& samples = clip.Samples();
  ASSERT_EQ(clip.Length(), 2);
  EXPECT_EQ(std::count(samples.begin(), samples.begin() + AudioClip::SampleRate, 0), AudioClip::SampleRate);
  int waves = 0;
  // Counts the rises through zero, one for each cycle. The silent second adds none, so the count
  // over the one second of Bb4 is its pitch, about 466 Hz.
  for (size_t index = 1; index < samples.size(); ++index) waves += samples[index - 1] <= 0 && samples[index] > 0;
  EXPECT_NEAR(waves, 466, 3);

  // The second string of each line says where it came from; the error must cite the line of the
  // unknown note, not the one before it.
  EXPECT_THAT([] { SynthesiseWav({{"voice bell 1 1", "a.txt:1"}, {"H4", "a.txt:2"}}); },
              ThrowsMessage<ContentError>(HasSubstr("a.txt:2")));
}

}  // namespace
// Atlas pages are written by our own encoder, which must give back every byte of every pixel, alpha too, whatever the
// width of a row.
TEST(PngWriterTest, WritesEveryPixelAsItIs) {
  Engine::Bitmap bitmap = Engine::Bitmap::Blank(37, 5);
  for (size_t index = 0; index < bitmap.pixels.size(); ++index) {
    // Steps through the values 0 to 250 in a scattered order, so neighbouring bytes differ and
    // alpha varies too. The second pixel is 148, 185, 222 with an alpha of 8: colours that would
    // not survive being scaled by alpha and back.
    bitmap.pixels[index] = static_cast<uint8_t>(index * 37 % 251);
  }
  const std::vector<uint8_t> png = EncodeUnpredictedPng(bitmap);
  const std::optional<Engine::Bitmap> decoded = Engine::Bitmap::Decode(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(glm::ivec2(decoded->width, decoded->height), glm::ivec2(37, 5));
  EXPECT_EQ(decoded->pixels, bitmap.pixels);
}

}  // namespace Kelvo::Tools
