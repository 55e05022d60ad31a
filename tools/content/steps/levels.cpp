// The levels with their solutions, the tilesets and the default level table.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/format/level_file.h"
#include "board/model/level_model.h"
#include "tools/content/builder/content_build.h"
#include "tools/content/level_maker_folders.h"
#include "tools/levels/layouts.h"
#include "tools/levels/recipe.h"

namespace Kelvo::Tools {
namespace {

using namespace Lumora::Game;
using Json = nlohmann::json;

constexpr int LevelsPerJob = 100;
constexpr size_t FirstLevelTileCount = 9;
// The levels of the opening are needed before any download could be.
constexpr int LastOpeningLevel = 10;
// Apart from the numbered levels' seed, so that neither changes the other.
constexpr uint64_t DuelSeed = 20261229;
// The number of the level on which each booster's tutorial is checked. CheckBoosterTutorial looks
// it up with at(), so a booster that is not listed here fails the check.
const std::map<std::string, int> BoosterLevels = {{"Undo", 6}, {"TileReturn", 8}, {"MagicWand", 9}, {"ExtraSlot", 10}};

// The view points into the vector. A temporary vector lives until the end of the full expression,
// so the result may be passed straight to a call but not kept in a variable.
std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// PEBBLEMOOR_LEVEL_COUNT shortens the game, for whoever changes the rules and rebuilds often.
int CountLevels(const Recipe& recipe) {
  const char* limit = std::getenv("PEBBLEMOOR_LEVEL_COUNT");
  // Unset or empty means the whole game. Text that is not a number counts as 0 and is raised to
  // 10, and a number above the recipe's count is lowered to it. The clamp needs a recipe of at
  // least 10 levels.
  return limit && *limit ? std::clamp(std::atoi(limit), LastOpeningLevel, recipe.LevelCount()) : recipe.LevelCount();
}

// Solutions are lines of a level's name and its taps, in assets labelled "solutions".
void MakeLevels(const Recipe& recipe, const std::vector<int>& numbers, JobOutput& output) {
  // One board serves the whole batch, and Make is given it anew for each level.
  HeadlessBoard board;
  std::string solutions;
  for (const int number : numbers) {
    const auto [level, solution] = recipe.Make(number, board);
    ValidateWinnable(level, level.levelName);
    Publication publication{.key = level.levelName, .labels = {"levels"}, .source = "content/levels"};
    // Level 10 goes out without this label, level 11 with it.
    if (number > LastOpeningLevel) publication.labels.push_back("RemoteLevel");
    output.Add(publication, AsText(EncodeLevel(level)));
    solutions += fmt::format("{} {}\n", level.levelName, fmt::join(solution, " "));
  }
  // The key comes from the batch's first number, as in "Solutions/101", so a batch must not be
  // empty and no two may start with the same number.
  output.Add({.key = fmt::format("Solutions/{}", numbers.front()), .labels = {"solutions"}}, solutions);
  fmt::print("Levels {} to {} made and won\n", numbers.front(), numbers.back());
}

// The duel's levels, "duel_1" on, from content/levels/duel.json: low outlines of shapes.txt, so that a board fits half
// a screen, and nothing that moves by the clock, since the opponent's board is rebuilt from nothing but the taps.
class DuelLevels {
 public:
  // Read while the build is planned, so a missing field or an unreadable table stops the build
  // before its jobs run.
  DuelLevels(const Path& folder, uint64_t seed) : _seed(seed) {
    const Json table = Json::parse(std::ifstream(folder / "duel.json"));
    table.at("levelCount").get_to(_count);
    table.at("tiles").at(0).get_to(_fewestTiles);
    table.at("tiles").at(1).get_to(_mostTiles);
    table.at("winRate").get_to(_winRate);
    const std::size_t rows = table.at("mostRows");
    std::ifstream shapes(folder / "shapes.txt");
    for (std::string line; std::getline(shapes, line);) {
      std::istringstream words(line);
      Shape shape(std::istream_iterator<std::string>(words), {});
      if (shape.empty() || shape.front().starts_with('#')) continue;
      // The first word of the line is not part of the outline. Without it, each remaining word
      // counts as a row against mostRows, so a line of four words has three rows.
      shape.erase(shape.begin());
      if (shape.size() <= rows) _shapes.push_back(std::move(shape));
    }
    if (_shapes.empty()) throw std::runtime_error("no outline of shapes.txt is low enough for a duel");
  }

  int Count() const { return _count; }

  ProvedLevel Make(int number, HeadlessBoard& board) const {
    const std::string name = fmt::format("duel_{}", number);
    // The random numbers start afresh from the seed and the level's number, so they do not depend
    // on which levels were made before.
    Random random(Random(_seed + number).Next());
    Dealer dealer(board, random);
    // The outlines are used in turn: with four of them, duel_1 and duel_5 both get the first.
    const Shape& shape = _shapes[(number - 1) % _shapes.size()];
    for (int attempt = 0; attempt < LayoutTries; ++attempt) {
      Sketch sketch = StackShape(shape, random.Range(_fewestTiles, _mostTiles + 1), random);
      // A stack may come out with fewer tiles than were asked for. The next attempt draws further
      // random numbers instead of starting them again, so it can differ from this one.
      if (sketch.TileCount() < _fewestTiles) continue;
      sketch.name = name;
      // An empty result means that this sketch gave no suitable deal, and another is tried, up to
      // LayoutTries in all.
      if (std::optional<ProvedLevel> made = dealer.DealForWinRate(sketch, _winRate)) return *made;
    }
    throw std::runtime_error(fmt::format("no way was found to win {}", name));
  }

 private:
  static constexpr int LayoutTries = 200;

  uint64_t _seed;
  int _count = 0;
  int _fewestTiles = 0;
  int _mostTiles = 0;
  float _winRate = 1;
  std::vector<Shape> _shapes;
};

// The duel's levels come with the duel's assets. The server's bot plays them by the taps of its table, so each of those
// must still win its level; the error names the taps that win the changed levels now, in the table's order.
void MakeDuelLevels(const DuelLevels& levels, const Path& serverTable, JobOutput& output) {
  const Json bot = Json::parse(std::ifstream(serverTable)).at("levels");
  // Checked before the loop, which takes the entry at number - 1 for each level without a further
  // check of the range.
  if (std::ssize(bot) != levels.Count()) {
    throw std::runtime_error(
        fmt::format("{} lists {} duel levels, and there are {}", serverTable.string(), bot.size(), levels.Count()));
  }
  HeadlessBoard board;
  std::string solutions;
  std::vector<std::string> stale;
  for (int number = 1; number <= levels.Count(); ++number) {
    const auto [level, solution] = levels.Make(number, board);
    ValidateWinnable(level, level.levelName);
    // Make has used the board, so the level is loaded again for the bot's taps to start from its
    // beginning.
    board.Load(level);
    for (const int cell : bot[number - 1].get<std::vector<int>>()) {
      // The first tap that is refused ends the replay, and the outcome at that point decides
      // whether the entry still wins.
      if (!board.Tap(cell)) break;
    }
    if (board.Outcome() != BoardOutcome::Won) stale.push_back(fmt::format("[{}]", fmt::join(solution, ", ")));
    output.Add({.key = level.levelName, .labels = {"levels", "Duel"}, .source = "content/levels/duel.json"},
               AsText(EncodeLevel(level)));
    solutions += fmt::format("{} {}\n", level.levelName, fmt::join(solution, " "));
  }
  // Thrown after the loop, so that one failed build lists the new taps for every stale level, not
  // just for the first.
  if (!stale.empty()) {
    throw std::runtime_error(fmt::format("{}: the bot's taps no longer win {} of the duel's levels; these do:\n{}",
                                         serverTable.string(), stale.size(), fmt::join(stale, ",\n")));
  }
  output.Add({.key = "Solutions/duel", .labels = {"solutions"}}, solutions);
}

// The server lets a league or a race count the levels played before a new blocker, which win without moving the player
// on, so its table names as many as the tutorials play.
void CheckPracticeLevels(const Path& tutorials, const Path& serverTable) {
  const Json table = Json::parse(std::ifstream(tutorials));
  std::size_t count = 0;
  // Each run adds its number of levels: runs of 3 and 2 levels need practice_levels to be 5.
  for (const Json& run : table.at("tutorials")) count += run.at("levelIds").size();
  if (Json::parse(std::ifstream(serverTable)).at("practice_levels") != count) {
    throw std::runtime_error(fmt::format("{} must say practice_levels {}", serverTable.string(), count));
  }
}

// Checks that the tutorials' tables fit the levels that they play on.
class TutorialFit {
 public:
  // Keeps a reference to the recipe, which must outlive this object; the job that uses it holds
  // the recipe by a shared pointer.
  TutorialFit(const Recipe& recipe, Path tables) : _recipe(recipe), _tables(std::move(tables)) {}

  // The checks share one board. Each Load replaces the level on it, and Require names the level
  // that is loaded at the time, so a tutorial's checks must follow its own Load.
  void Check() {
    Require(Load("id_1").CellModels().size() == FirstLevelTileCount, "it must have nine tiles");
    for (const char* list : {"tapTiles", "continue"}) {
      for (const Json& tutorial : Read("LevelTutorialConfig", list)) CheckTileTutorial(tutorial);
    }
    for (const Json& tutorial : Read("BlockerTutorialConfig")) CheckTileTutorial(tutorial);
    for (const Json& run : Read("NewBlockerTutorialConfig")) {
      for (const Json& level : run.at("levelIds")) RequireBlocker(Load(level), run.at("blockerType"));
    }
    for (const Json& tutorial : Read("BoosterTutorialConfig")) CheckBoosterTutorial(tutorial);
  }

 private:
  Json Read(const std::string& table, const char* list = "tutorials") const {
    // Returned as a copy, because at() refers into the parsed document, which is gone at the end
    // of this statement.
    return Json::parse(std::ifstream(_tables / (table + ".json"))).at(list);
  }

  const LevelModel& Load(const std::string& name) {
    // Takes the number after the underscore, 12 for "id_12". Make is finished with the board
    // before Load puts the new level on it.
    _board.Load(_recipe.Make(std::stoi(name.substr(name.find('_') + 1)), _board).level);
    return *_board.Core().level;
  }

  void Require(bool condition, std::string_view problem) const {
    if (condition) return;
    throw std::runtime_error(fmt::format("{} does not fit its tutorial: {}", _board.Core().level->LevelId(), problem));
  }

  void RequireBlocker(const LevelModel& level, const std::string& name) const {
    // value() throws if the name is not one of the enum's.
    const BlockerType type = ParseEnum<BlockerType>(name).value();
    // Tile makers have a list of cells of their own, so they are not looked for among the other
    // blockers.
    Require(!(type == BlockerType::TileMaker ? level.TileMakerCells() : level.CellsWithBlocker(type)).empty(),
            "no " + name);
  }

  void CheckTileTutorial(const Json& tutorial) {
    const LevelModel& level = Load(tutorial.at("levelId"));
    if (tutorial.contains("blockerType")) RequireBlocker(level, tutorial.at("blockerType"));
    for (const char* list : {"highlightedCells", "completeOnMoveCells", "pointerAnimationCells"}) {
      // The three lists may be absent and then count as empty, whereas the popup's cell below is
      // required.
      for (const int id : tutorial.value(list, Json::array())) {
        Require(level.FindCell(id), fmt::format("there is no cell {}", id));
      }
    }
    Require(level.FindCell(tutorial.at("popupPositionReferenceCell")), "the popup's cell is missing");
    // The taps are really made, in the order of the list, so a cell may depend on the taps before
    // it. This comes last because it changes the board that the checks above look at.
    for (const int id : tutorial.value("pointerAnimationCells", Json::array())) {
      Require(_board.Tap(id), fmt::format("the hand points at cell {}, which cannot be tapped", id));
    }
  }

  void CheckBoosterTutorial(const Json& tutorial) {
    const LevelModel& level = Load(Recipe::NameOf(BoosterLevels.at(tutorial.at("boosterType"))));
    Require(level.BlockerTypes().empty() && !level.Properties().timerSeconds, "it has an obstacle");
    std::map<int, int> tappableOfKind;
    int rackTiles = 0;
    // Counts at most two tiles of each kind, since a third would make a match. Tappable tiles of
    // the kinds A, A, A and B give 3.
    for (const int id : _board.TappableCells()) rackTiles += ++tappableOfKind[level.GetCellModel(id).Tile()->data] < 3;
    Require(rackTiles >= tutorial.at("tileCountInRack"), "too few tiles can be put into the tray without matching");
  }

  const Recipe& _recipe;
  Path _tables;
  HeadlessBoard _board;
};

void PlanLevels(ContentBuild& build) {
  const Path folder = build.Project() / "content/levels";
  const Path unlocks = build.Project() / "content/player/tables/FeatureUnlockConfig.json";
  // Shared with the jobs, which run after this function has returned.
  const auto recipe = std::make_shared<const Recipe>(folder, unlocks);
  const int count = CountLevels(*recipe);

  Stamp inputs;
  // The count is added because the environment variable can change it while the files stay as they
  // are.
  inputs.Add(std::to_string(count)).AddPath(unlocks);
  for (const char* file : {"recipe.json", "shapes.txt", "authored.txt"}) inputs.AddPath(folder / file);
  for (const char* source : LevelMakerFolders) inputs.AddPath(build.Project() / source);

  std::vector<std::vector<int>> batches = {recipe->ExtraLevels()};
  for (int number = 1; number <= count; ++number) {
    // Numbers 1, 101, 201 and so on open a new batch, so the first number always has one to go
    // into. The recipe's extra levels form a batch of their own before these.
    if (number % LevelsPerJob == 1) batches.emplace_back();
    batches.back().push_back(number);
  }
  for (const std::vector<int>& numbers : batches) {
    build.AddJob(fmt::format("levels from {}", numbers.front()), inputs,
                 [recipe, numbers](JobOutput& output) { MakeLevels(*recipe, numbers, output); });
  }

  // Runs during planning and not as a job, so it is repeated in each build.
  CheckPracticeLevels(folder / "tables/NewBlockerTutorialConfig.json",
                      build.Project() / "content/server/configuration.json");

  const Path duelTable = build.Project() / "content/server/duel.json";
  const auto duels = std::make_shared<const DuelLevels>(folder, DuelSeed);
  build.AddJob("duel levels",
               Stamp(inputs)
                   .AddPath(folder / "duel.json")
                   .AddPath(duelTable)
                   .AddPath(build.Project() / "tools/content/steps/levels.cpp"),
               [duels, duelTable](JobOutput& output) { MakeDuelLevels(*duels, duelTable, output); });

  build.AddJob("level tables", inputs, [count](JobOutput& output) {
    for (const TilesetDescription& tileset : DescribeTilesets()) {
      output.Add({.key = fmt::format("Tilesets/{}.bytes", tileset.tilesetName)}, AsText(EncodeTileset(tileset)));
    }
    Json levels;
    // Maps each level's number, as text, to its name, up to the shortened count if there is one.
    for (int number = 1; number <= count; ++number) levels[std::to_string(number)] = Recipe::NameOf(number);
    output.Add({.key = "group_default"}, Json{{"groupData", levels}}.dump());
  });
  // Gives no output: the job exists to throw when a tutorial does not fit. The tables are an input
  // of its own, so editing them leaves the stamps of the level jobs alone.
  build.AddJob("tutorial levels", Stamp(inputs).AddPath(folder / "tables"),
               [recipe, folder](JobOutput&) { TutorialFit(*recipe, folder / "tables").Check(); });
}

const ContentStep Step("levels", PlanLevels);

}  // namespace
}  // namespace Kelvo::Tools
