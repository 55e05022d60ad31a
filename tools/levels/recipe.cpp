/*
 * Turns the recipe, shape, authored and unlock files into levels that can be won. The constructor
 * reads them all once, and Make then works from a level's number: an authored sketch is dealt or
 * solved, while for other numbers Generate builds a sketch from a stage, a shape and obstacles and
 * hands it to the Dealer with a win rate to aim at. Generate returns nothing when an attempt
 * fails, which Make answers with another, and throws when no stage covers the number.
 */
#include "tools/levels/recipe.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/format/level_file.h"
#include "engine/runtime/names.h"

namespace Kelvo::Tools {
namespace {

using Words = std::vector<std::string>;

// All attempts at a level draw from one Random that is not seeded again, so each goes on with
// fresh numbers.
constexpr int LayoutTries = 200;
// NameOf puts this before a number, and the constructor cuts it off again, so that id_22 in the
// unlock table becomes 22.
constexpr std::string_view LevelPrefix = "id_";
// A new obstacle has this many levels to itself.
constexpr int IntroductionLength = 3;
constexpr int FirstDeckLevel = 22;
// Rolled at each attempt of Generate, not once for a level.
constexpr float DeckChance = 0.3f;

const std::map<std::string, BlockerType> BlockerWords = {
    {"chain", BlockerType::ChainBlocker}, {"glue", BlockerType::GlueBlocker},   {"ice", BlockerType::IceBlocker},
    {"bomb", BlockerType::BombBlocker},   {"grass", BlockerType::GrassBlocker}, {"frog", BlockerType::FrogBlocker}};

std::ifstream Open(const std::filesystem::path& file) {
  std::ifstream stream(file);
  if (!stream) throw std::runtime_error(fmt::format("{} cannot be read", file.string()));
  return stream;
}

// Without the empty lines and the comments.
std::vector<Words> ReadLines(const std::filesystem::path& file) {
  std::ifstream stream = Open(file);
  std::vector<Words> lines;
  for (std::string line; std::getline(stream, line);) {
    std::istringstream text(line);
    const Words words(std::istream_iterator<std::string>(text), {});
    // Only a # at the start of the first word makes a comment; further along it belongs to the
    // line's words.
    if (!words.empty() && !words.front().starts_with('#')) lines.push_back(words);
  }
  return lines;
}

// `firstKind` varies the pictures from one authored level to the next.
Sketch::Tile ParseCell(const std::string& word, int firstKind) {
  // Kinds wrap round at KindCount: with a firstKind of 18, A is 18 and Z is (18 + 25) % 40 = 3.
  const auto kindOf = [&](char letter) {
    if (letter < 'A' || letter > 'Z') throw std::runtime_error(fmt::format("\"{}\" is no cell", word));
    return (firstKind + letter - 'A') % KindCount;
  };
  Sketch::Tile tile;
  // An @ makes a tile maker of the letters after it: @ABC queues the kinds 0, 1 and 2 if firstKind
  // is 0.
  if (word.starts_with('@')) {
    std::ranges::transform(word.substr(1), std::back_inserter(tile.queue), kindOf);
    return tile;
  }
  if (word.front() != '?') tile.kind = kindOf(word.front());
  // The blocker's word begins at the third character, after the kind and one separating character.
  // An unknown word throws.
  if (word.size() > 1) tile.blocker = BlockerWords.at(word.substr(2));
  return tile;
}

}  // namespace

Recipe::Recipe(const std::filesystem::path& folder, const std::filesystem::path& unlocks) {
  const auto recipe = nlohmann::json::parse(Open(folder / "recipe.json"));
  recipe.at("levelCount").get_to(_levelCount);
  recipe.at("seed").get_to(_seed);
  for (const auto& stage : recipe.at("stages")) {
    _stages.push_back({stage.at("upTo"), stage.at("tiles").at(0), stage.at("tiles").at(1), stage.at("winRates"),
                       stage.at("mostObstacles")});
  }

  // A line's first word is not part of the shape. ReadLines returns no empty line, so begin() + 1
  // is valid.
  for (const Words& line : ReadLines(folder / "shapes.txt")) _shapes.emplace_back(line.begin() + 1, line.end());
  ReadAuthored(folder / "authored.txt");

  const auto table = nlohmann::json::parse(Open(unlocks));
  for (const auto& unlock : table.at("featureUnlocks")) {
    // Unlocks whose type is no Obstacle are passed over.
    if (const auto obstacle = ParseEnum<Obstacle>(unlock.at("unlockType").get<std::string>())) {
      _firstLevels[*obstacle] = std::stoi(unlock.at("unlockLevel").get<std::string>().substr(LevelPrefix.size()));
    }
  }
}

// Lines belong to the last level begun. The pointer to it stays valid because a std::map does not
// move its elements.
void Recipe::ReadAuthored(const std::filesystem::path& file) {
  Authored* level = nullptr;
  int firstKind = 0;
  Sketch::Tile rowStart;
  for (const Words& line : ReadLines(file)) {
    const auto number = [&line](size_t index) { return std::stoi(line.at(index)); };
    if (line.front() == "level") {
      // The size is taken before this level is inserted, so the first level starts at kind 0, the
      // second at 3 and the third at 6.
      firstKind = 3 * static_cast<int>(_authored.size());
      level = &_authored[number(1)];
      level->sketch.name = NameOf(number(1));
      // The first layer line adds 1 to this and so makes layer 0.
      rowStart.layer = -1;
    } else if (!level) {
      throw std::runtime_error(fmt::format("{} must begin with a level", file.string()));
    } else if (line.front() == "kinds") {
      level->kindsToDeal = number(1);
    } else if (line.front() == "bomb") {
      level->sketch.properties.bombExplodeCount = number(1);
    } else if (line.front() == "ice") {
      level->sketch.properties.iceAmountToBreak = number(1);
    } else if (line.front() == "layer") {
      rowStart = {rowStart.layer + 1, number(1), number(2)};
    } else {
      // Whole tiles are two grid steps wide and high, and a dot still takes up its column: from x
      // = 1, the row "A . B" puts tiles at 1 and 5.
      for (int column = 0; column < std::ssize(line); ++column) {
        if (line[column] == ".") continue;
        Sketch::Tile& tile = level->sketch.tiles.emplace_back(ParseCell(line[column], firstKind));
        tile.layer = rowStart.layer;
        tile.x = rowStart.x + 2 * column;
        tile.y = rowStart.y;
      }
      rowStart.y += 2;
    }
  }
}

std::string Recipe::NameOf(int number) { return fmt::format("{}{}", LevelPrefix, number); }

std::vector<int> Recipe::ExtraLevels() const {
  std::vector<int> numbers;
  // upper_bound skips the count itself, and the map's order makes the numbers ascend.
  for (auto level = _authored.upper_bound(_levelCount); level != _authored.end(); ++level)
    numbers.push_back(level->first);
  return numbers;
}

ProvedLevel Recipe::Make(int number, HeadlessBoard& board) const {
  Random random(Random(_seed + number).Next());
  Dealer dealer(board, random);
  const auto authored = _authored.find(number);
  if (authored != _authored.end()) {
    const Sketch& sketch = authored->second.sketch;
    // Checked once, ahead of the attempts, since none of them changes the authored layout.
    Lumora::Game::ValidateLevel(sketch.Describe(), sketch.name);
    if (sketch.TileCount() % 3 != 0) {
      throw std::runtime_error(fmt::format("{} has {} tiles, which make no triples", sketch.name, sketch.TileCount()));
    }
  }

  for (int attempt = 0; attempt < LayoutTries; ++attempt) {
    std::optional<ProvedLevel> made;
    if (authored == _authored.end()) {
      made = Generate(number, dealer, random);
    } else if (const auto& [sketch, kinds] = authored->second; kinds > 0) {
      made = dealer.DealEasy(sketch, kinds);
    } else {
      // The kinds are all given here, so a further attempt would start from the very same sketch.
      made = dealer.Solve(sketch);
      if (!made) break;
    }
    if (made) return *made;
  }
  throw std::runtime_error(fmt::format("no way was found to win {}", NameOf(number)));
}

std::optional<ProvedLevel> Recipe::Generate(int number, Dealer& dealer, Random& random) const {
  // The first match is taken, so the stages must be listed with upTo rising.
  const auto stage = std::ranges::find_if(_stages, [number](const Stage& each) { return number <= each.upTo; });
  if (stage == _stages.end()) throw std::runtime_error(fmt::format("no stage reaches level {}", number));

  // Every shape comes once in each round of levels, in an order of the round's own.
  std::vector<Shape> round = _shapes;
  // Levels with the same quotient shuffle alike: with 10 shapes, levels 20 to 29 all use _seed - 2
  // and take the places 0 to 9.
  Random(_seed - number / round.size()).Shuffle(round);
  const Shape& shape = round[number % round.size()];

  Sketch sketch = StackShape(shape, random.Range(stage->fewestTiles, stage->mostTiles + 1), random);
  // For a stage with at least 60 tiles, a sketch of fewer than 45 is given up. Decks and obstacles
  // come later and do not count here.
  if (sketch.TileCount() < stage->fewestTiles * 3 / 4) return std::nullopt;
  sketch.name = NameOf(number);
  if (number >= FirstDeckLevel && random.Value() < DeckChance) AddDecks(sketch, random);
  for (const Obstacle obstacle : ChooseObstacles(number, *stage, random)) {
    if (!AddObstacle(sketch, obstacle, random)) return std::nullopt;
  }
  // Levels count from 1: with three win rates, levels 1, 4 and 7 take the first.
  return dealer.DealForWinRate(sketch, stage->winRates[(number - 1) % stage->winRates.size()]);
}

// An obstacle that first appears at level 30 has 30, 31 and 32 to itself and is one of several to
// choose from after that. If two are new at once, the one earlier in the order of Obstacle is
// taken.
std::vector<Obstacle> Recipe::ChooseObstacles(int number, const Stage& stage, Random& random) const {
  std::vector<Obstacle> known;
  for (const auto& [obstacle, firstLevel] : _firstLevels) {
    if (number < firstLevel) continue;
    if (number < firstLevel + IntroductionLength) return {obstacle};
    known.push_back(obstacle);
  }
  random.Shuffle(known);
  // Cutting the shuffled list short makes the choice random. Without the min, resize could pad it
  // with obstacles that are not yet known.
  known.resize(std::min<size_t>(known.size(), random.Range(0, stage.mostObstacles + 1)));
  // The clock comes last, since it counts the tiles that makers add.
  std::ranges::sort(known);
  return known;
}

}  // namespace Kelvo::Tools
