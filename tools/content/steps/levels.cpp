// The levels with their solutions, the tilesets and the default level table.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "board/format/level_file.h"
#include "board/model/level_model.h"
#include "tools/content/builder/content_build.h"
#include "tools/content/level_maker_folders.h"
#include "tools/levels/recipe.h"

namespace Kelvo::Tools {
namespace {

using namespace Lumora::Game;
using Json = nlohmann::json;

constexpr int LevelsPerJob = 100;
constexpr size_t FirstLevelTileCount = 9;
// The levels of the opening are needed before any download could be.
constexpr int LastOpeningLevel = 10;
const std::map<std::string, int> BoosterLevels = {{"Undo", 6}, {"TileReturn", 8}, {"MagicWand", 9}, {"ExtraSlot", 10}};

std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// PEBBLEMOOR_LEVEL_COUNT shortens the game, for whoever changes the rules and rebuilds often.
int CountLevels(const Recipe& recipe) {
  const char* limit = std::getenv("PEBBLEMOOR_LEVEL_COUNT");
  return limit && *limit ? std::clamp(std::atoi(limit), LastOpeningLevel, recipe.LevelCount()) : recipe.LevelCount();
}

// Solutions are lines of a level's name and its taps, in assets labelled "solutions".
void MakeLevels(const Recipe& recipe, const std::vector<int>& numbers, JobOutput& output) {
  HeadlessBoard board;
  std::string solutions;
  for (const int number : numbers) {
    const auto [level, solution] = recipe.Make(number, board);
    ValidateWinnable(level, level.levelName);
    Publication publication{.key = level.levelName, .labels = {"levels"}, .source = "content/levels"};
    if (number > LastOpeningLevel) publication.labels.push_back("RemoteLevel");
    output.Add(publication, AsText(EncodeLevel(level)));
    solutions += fmt::format("{} {}\n", level.levelName, fmt::join(solution, " "));
  }
  output.Add({.key = fmt::format("Solutions/{}", numbers.front()), .labels = {"solutions"}}, solutions);
  fmt::print("Levels {} to {} made and won\n", numbers.front(), numbers.back());
}

// Checks that the tutorials' tables fit the levels that they play on.
class TutorialFit {
 public:
  TutorialFit(const Recipe& recipe, Path tables) : _recipe(recipe), _tables(std::move(tables)) {}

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
    return Json::parse(std::ifstream(_tables / (table + ".json"))).at(list);
  }

  const LevelModel& Load(const std::string& name) {
    _board.Load(_recipe.Make(std::stoi(name.substr(name.find('_') + 1)), _board).level);
    return *_board.Core().level;
  }

  void Require(bool condition, std::string_view problem) const {
    if (condition) return;
    throw std::runtime_error(fmt::format("{} does not fit its tutorial: {}", _board.Core().level->LevelId(), problem));
  }

  void RequireBlocker(const LevelModel& level, const std::string& name) const {
    const BlockerType type = ParseEnum<BlockerType>(name).value();
    Require(!(type == BlockerType::TileMaker ? level.TileMakerCells() : level.CellsWithBlocker(type)).empty(),
            "no " + name);
  }

  void CheckTileTutorial(const Json& tutorial) {
    const LevelModel& level = Load(tutorial.at("levelId"));
    if (tutorial.contains("blockerType")) RequireBlocker(level, tutorial.at("blockerType"));
    for (const char* list : {"highlightedCells", "completeOnMoveCells", "pointerAnimationCells"}) {
      for (const int id : tutorial.value(list, Json::array())) {
        Require(level.FindCell(id), fmt::format("there is no cell {}", id));
      }
    }
    Require(level.FindCell(tutorial.at("popupPositionReferenceCell")), "the popup's cell is missing");
    for (const int id : tutorial.value("pointerAnimationCells", Json::array())) {
      Require(_board.Tap(id), fmt::format("the hand points at cell {}, which cannot be tapped", id));
    }
  }

  void CheckBoosterTutorial(const Json& tutorial) {
    const LevelModel& level = Load(Recipe::NameOf(BoosterLevels.at(tutorial.at("boosterType"))));
    Require(level.BlockerTypes().empty() && !level.Properties().timerSeconds, "it has an obstacle");
    std::map<int, int> tappableOfKind;
    int rackTiles = 0;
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
  const auto recipe = std::make_shared<const Recipe>(folder, unlocks);
  const int count = CountLevels(*recipe);

  Stamp inputs;
  inputs.Add(std::to_string(count)).AddPath(unlocks);
  for (const char* file : {"recipe.json", "shapes.txt", "authored.txt"}) inputs.AddPath(folder / file);
  for (const char* source : LevelMakerFolders) inputs.AddPath(build.Project() / source);

  std::vector<std::vector<int>> batches = {recipe->ExtraLevels()};
  for (int number = 1; number <= count; ++number) {
    if (number % LevelsPerJob == 1) batches.emplace_back();
    batches.back().push_back(number);
  }
  for (const std::vector<int>& numbers : batches) {
    build.AddJob(fmt::format("levels from {}", numbers.front()), inputs,
                 [recipe, numbers](JobOutput& output) { MakeLevels(*recipe, numbers, output); });
  }

  build.AddJob("level tables", inputs, [count](JobOutput& output) {
    for (const TilesetDescription& tileset : DescribeTilesets()) {
      output.Add({.key = fmt::format("Tilesets/{}.bytes", tileset.tilesetName)}, AsText(EncodeTileset(tileset)));
    }
    Json levels;
    for (int number = 1; number <= count; ++number) levels[std::to_string(number)] = Recipe::NameOf(number);
    output.Add({.key = "group_default"}, Json{{"groupData", levels}}.dump());
  });
  build.AddJob("tutorial levels", Stamp(inputs).AddPath(folder / "tables"),
               [recipe, folder](JobOutput&) { TutorialFit(*recipe, folder / "tables").Check(); });
}

const ContentStep Step("levels", PlanLevels);

}  // namespace
}  // namespace Kelvo::Tools
