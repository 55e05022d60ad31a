/*
 * Checks that level and tileset files survive a round trip, and that files which are damaged,
 * break the rules or cannot be won are refused with an exact reason. DecodeLevel checks the
 * structure of a level, while ValidateWinnable is called separately and looks at covers and tile
 * counts. The last test follows a loaded level further, to the icons that its kinds are shown
 * with.
 */
#include "board/format/level_generated.h"
#include "board/model/tile_data_mapping_model.h"
#include "tests/board/rules/test_board.h"

namespace Kelvo::Lumora::Game {
namespace {

// Catches only LevelFileError, so a decoder that throws something else on bad bytes fails the test
// instead of passing as a refusal.
std::string RefusalOf(std::span<const uint8_t> bytes) {
  try {
    DecodeLevel(bytes, "id_7");
  } catch (const LevelFileError& error) {
    return error.what();
  }
  return "accepted";
}

TEST(LevelFile, ReadsBackWhatWasWritten) {
  LevelDescription level = RandomLevel(3, true);
  // Sets fields by hand so that the comparison covers them with values that differ from one
  // another.
  level.properties = {4, 5, 60, 90, std::vector{TileFill{1, 6}}};
  level.gridSize = {7, 9};
  level.topLayerGroup.layers[0].cells[1].position = {1.36f, -1.27f, 2};
  EXPECT_EQ(DecodeLevel(EncodeLevel(level), "level"), level);

  const TilesetDescription tileset{"Tileset_1", {{0, 12}, {5, 3}}, 5};
  EXPECT_EQ(DecodeTileset(EncodeTileset(tileset), "tileset"), tileset);
}

TEST(LevelFile, StoresBlockersAndDirectionsUnderTheFilesOwnNumbers) {
  const auto bytes = EncodeLevel(TestLevel("AA").Row(0, 1).With(0, BlockerType::FrogBlocker));
  const auto* cells = LevelData::GetLevelModel(bytes.data())->top_layer_group()->layers()->Get(0)->cells();
  // Compares plain numbers read from the raw buffer. Existing files hold these numbers, so
  // renumbering the enums in code must not change what is written.
  EXPECT_EQ(static_cast<int>(cells->Get(0)->cell_blocker_type()), 5);
  EXPECT_EQ(static_cast<int>(cells->Get(1)->neighbors()->Get(0)->neighbor_type()), 1);
}

TEST(LevelFile, RefusesLevelsThatTheRulesCannotPlay) {
  const std::vector<std::pair<std::function<void(TestLevel&)>, std::string>> cases{
      {[](auto& level) { level.Cell(1).id = 0; }, "cell id 0 is used twice"},
      {[](auto& level) { level.Cell(1).id = 40000; }, "cell id 40000 is too large"},
      {[](auto& level) { level.Cover(0, 1).Cell(1).data = EmptyPlaceData; }, "cell 0 refers to the missing cell 1"},
      {[](auto& level) { level.Cell(0).parents = {2}; }, "cell 0 is not a child of its parent 2"},
      {[](auto& level) { level.Row(0, 1).Cell(1).neighbors.clear(); }, "cell 0 is not a neighbour of its neighbour 1"},
      {[](auto& level) { level.Cell(0).makerTiles = {{1}}; }, "the tile maker on cell 0 has no cell below it"},
      {[](auto& level) { level.With(1, BlockerType::BombBlocker); }, "the bomb on cell 1 has no BombData"},
      {[](auto& level) { level.With(0, BlockerType::GlueBlocker).With(1, BlockerType::IceBlocker); },
       "the glue on cell 0 is not followed by a plain tile"},
      {[](auto& level) { level.description.tilesets.clear(); }, "tile 65 of cell 0 is in no tileset"},
      {[](auto& level) { std::ranges::reverse(level.description.tilesets); }, "tileset Tileset_1 is out of order"},
  };
  for (const auto& [spoil, reason] : cases) {
    // Each case spoils a fresh level of three plain tiles. EncodeLevel writes the broken level
    // without complaint, so the refusal comes from decoding.
    TestLevel level("AAA");
    spoil(level);
    EXPECT_EQ(RefusalOf(EncodeLevel(level)), "Cannot use \"id_7\": " + reason);
  }
}

TEST(LevelFile, RefusesToPlayLevelsThatCannotBeWon) {
  const auto refusalOf = [](const LevelDescription& level) {
    try {
      ValidateWinnable(level, "id_7");
    } catch (const LevelFileError& error) {
      return std::string(error.what());
    }
    return std::string("accepted");
  };
  // Tiles must come in threes for each kind, and a maker's queue counts too: two A on the board
  // and two in the queue make 4. Kinds are named by character code, so 65 is A. In the second
  // ring, cell 2 lies under the ring without belonging to it, and the message names cell 0.
  const std::vector<std::pair<TestLevel, std::string>> cases{
      {TestLevel("AAA").Cover(0, 1).Cover(1, 2).Cover(2, 1),
       "cell 1 lies under a ring of cells that cover one another"},
      {TestLevel("AAAA").Cover(0, 1).Cover(1, 0).Cover(1, 2),
       "cell 0 lies under a ring of cells that cover one another"},
      {TestLevel("AAAB"), "the tiles of kind 66 number 1, which is not a multiple of 3"},
      {TestLevel("AA#.").Maker(2, 3, "AA"), "the tiles of kind 65 number 4, which is not a multiple of 3"},
  };
  for (const auto& [level, reason] : cases) EXPECT_EQ(refusalOf(level), "Cannot use \"id_7\": " + reason);

  // Placeholders are no tiles; the makers bring the rest of a triple; a tile may lie on several.
  EXPECT_EQ(refusalOf(TestLevel("A.AA").Cover(0, 1).Cover(2, 1).Cover(0, 3).Cover(2, 3)), "accepted");
  EXPECT_EQ(refusalOf(TestLevel("AB#.").Maker(2, 3, "BBAA")), "accepted");
  EXPECT_EQ(refusalOf(RandomLevel(4, true)), "accepted");
}

TEST(LevelFile, RefusesOrPlaysEveryDamagedFile) {
  const std::vector<uint8_t> intact = EncodeLevel(RandomLevel(1, true));
  EXPECT_EQ(RefusalOf({}), "Cannot use \"id_7\": the file is damaged");
  EXPECT_EQ(RefusalOf(std::span(intact).first(intact.size() / 2)), "Cannot use \"id_7\": the file is damaged");

  Random random(1);
  HeadlessBoard board;
  for (int attempt = 0; attempt < 500; ++attempt) {
    std::vector<uint8_t> bytes = intact;
    // Changes one bit in a copy of the intact file, which often leaves a file that still decodes.
    random.Pick(bytes) ^= 1 << random.Range(0, 8);
    if (RefusalOf(bytes) != "accepted") continue;
    board.Load(DecodeLevel(bytes, "damaged"));
    // There is no expectation on the outcome: the test passes if playing neither throws nor
    // crashes. The loop ends when no cell is free or a tap is refused, as happens once the level
    // is lost.
    while (!board.TappableCells().empty() && board.Tap(board.TappableCells().front())) {
    }
  }
}

TEST(TileDataMapping, RotatesTileIconsButNotMakersOrPlaceholders) {
  const TestLevel level = TestLevel("DI#.").Maker(2, 3, "BG");
  TestBoard board(level);
  TileDataMappingModel& mapping = *board.Core().mapping;
  EXPECT_EQ(mapping.GetData('D'), 'D');

  mapping.SetOffset(5);
  // The offset is set before loading so that the new level is mapped with it.
  board.Load(level);
  std::string shown;
  for (const char kind : std::string("DIBG")) shown += static_cast<char>(mapping.GetData(kind));
  EXPECT_EQ(shown, "GDIB");
  EXPECT_EQ(mapping.GetData(TestLevel::MakerData), TestLevel::MakerData);
}

}  // namespace
}  // namespace Kelvo::Lumora::Game
