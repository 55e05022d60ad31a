// Each line of content/town/towns/towns.txt becomes a town's data, template and atlas.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/player/schemas/town_data_generated.h"
#include "engine/assets/files.h"
#include "engine/runtime/names.h"
#include "tools/content/builder/content_build.h"
#include "tools/content/builder/svg.h"

namespace Kelvo::Tools {
namespace {

namespace Save = Lumora::Save;
using Engine::ReadAssetFile;
using Json = nlohmann::json;
using Placeholders = std::map<std::string, std::string>;

constexpr int ItemCount = 5;
constexpr int StepCount = 5;
constexpr size_t MostRewards = 3;
// Later towns are downloaded as the player nears them.
constexpr int LastShippedTown = 3;
// The middle of each plot in land.svg, from the back to the front.
constexpr std::array<const char*, ItemCount> Plots{"0 130", "-290 -70", "290 -70", "-260 -500", "260 -500"};

// Replaces each {name} by its value, in the alphabetical order of the names, and leaves unknown
// names as they stand. A value may bring placeholders of its own, but only names that come later
// in that order, or in a later call, are sure to be filled inside it.
std::string Fill(std::string text, const Placeholders& values) {
  for (const auto& [name, value] : values) text = ReplaceAll(std::move(text), "{" + name + "}", value);
  return text;
}

// Turns one line of towns.txt into the outputs of one town. The constructor checks the line and
// looks up its climate; Make then builds the data and the template, and building the template
// collects the sprites for the atlas.
class TownMaker {
 public:
  // _words is split from the member _line, as the parameter has been moved from by then. The
  // rewards start at index 9, so a line must have 10 to 12 words; the check comes before any of
  // them is read by index.
  TownMaker(Path folder, SourceLine line) : _folder(std::move(folder)), _line(std::move(line)), _words(_line.Words()) {
    if (_words.size() <= FirstReward || _words.size() > FirstReward + MostRewards) {
      _line.Fail("expected an id, a scenery, a climate, a cost, five items and one to three rewards");
    }
    _id = static_cast<int>(_line.Number(_words[Id]));
    _climate = ReadClimate();
  }

  void Make(JobOutput& output) {
    const Delivery delivery = _id <= LastShippedTown ? Delivery::Shipped : Delivery::Downloadable;
    const std::string key = fmt::format("Town_{}", _id);
    output.Add({.key = fmt::format("TownData_{}", _id), .delivery = delivery}, MakeData());
    // MakeTemplate also fills _sprites, so it has to run before the atlas is added below, and only
    // once per maker, or the sprites would be added twice.
    output.Add({.key = key, .delivery = delivery}, MakeTemplate());
    // With the template's key as its label, the atlas is downloaded along with it.
    output.AddSprites({.key = "art/" + key, .labels = {key}, .delivery = delivery}, _sprites);
  }

 private:
  enum Column : size_t { Id, Scenery, Climate, Cost, FirstItem, FirstReward = FirstItem + ItemCount };

  Placeholders ReadClimate() const {
    const auto lines = ReadSourceLines(_folder / "climates.txt");
    // The first line names the columns, and each name becomes a placeholder for the climate's
    // value in that column.
    const auto names = lines.at(0).Words();
    for (const SourceLine& line : lines) {
      const auto values = line.Words();
      if (values[0] != _words[Climate]) continue;
      if (values.size() != names.size()) line.Fail("expected a value for each column");
      Placeholders climate;
      for (size_t i = 0; i < names.size(); ++i) climate[names[i]] = values[i];
      return climate;
    }
    _line.Fail("there is no climate " + _words[Climate]);
  }

  std::vector<std::string> Fields(size_t column, size_t count) const {
    auto fields = Split(_words[column], ':');
    // Items have three parts, as in looks:main:ornament, and rewards two, as in booster:amount.
    if (fields.size() != count) _line.Fail(fmt::format("expected {} parts in {}", count, _words[column]));
    return fields;
  }

  // Every step costs one hammer. What is left of the town's cost falls more on later steps and on items further back.
  std::vector<uint8_t> CostsOf(int item) const {
    constexpr int AllSteps = ItemCount * StepCount;
    std::array<float, AllSteps + 1> weightBefore{};
    for (int i = 0; i < AllSteps; ++i) {
      const int step = i % StepCount;
      const int itemAt = i / StepCount;
      const int weight = (step + 1) * (2 * ItemCount - itemAt);
      weightBefore[i + 1] = weightBefore[i] + static_cast<float>(weight);
    }
    // The weights add up to 600: 150 for item 0 down to 90 for item 4. A town of 625 hammers has
    // 600 left after one for each of the 25 steps, so share is 1; item 0 then costs 11, 21, 31, 41
    // and 51, and item 4 costs 7, 13, 19, 25 and 31.
    const float share = (_line.Number(_words[Cost]) - AllSteps) / weightBefore.back();
    std::vector<uint8_t> costs;
    for (int i = item * StepCount; i < (item + 1) * StepCount; ++i) {
      // Rounding the running total keeps the town's cost exact.
      const long cost = 1 + std::lround(share * weightBefore[i + 1]) - std::lround(share * weightBefore[i]);
      // The costs are stored as bytes. A town cost below 25 makes share negative, which brings
      // some step below 1 and so fails here too.
      if (cost < 1 || cost > UINT8_MAX) _line.Fail("a step must cost 1 to 255 hammers");
      costs.push_back(cost);
    }
    // With a small share, rounding can make a later step cheaper than an earlier one. A town cost
    // of 37 gives item 0 the costs 1, 2, 1, 2, 2, sorted to 1, 1, 2, 2, 2. The sum stays the same.
    std::ranges::sort(costs);
    return costs;
  }

  std::string MakeData() const {
    // FlatBuffers cannot nest the building of tables, so children come first: the items, each
    // booster before its reward, and the town last.
    flatbuffers::FlatBufferBuilder builder;
    std::vector<flatbuffers::Offset<Save::TownItem>> items;
    for (int item = 0; item < ItemCount; ++item) {
      const auto costs = CostsOf(item);
      items.push_back(Save::CreateTownItemDirect(builder, item, &costs));
    }
    std::vector<flatbuffers::Offset<Save::Reward>> rewards;
    for (size_t column = FirstReward; column < _words.size(); ++column) {
      const auto fields = Fields(column, 2);
      const auto kind = Engine::ParseEnum<Save::BoosterData>(fields[0]);
      if (!kind) _line.Fail("there is no booster " + fields[0]);
      const auto booster = Save::CreateBooster(builder, *kind);
      rewards.push_back(
          Save::CreateReward(builder, Save::RewardType::Booster, booster.Union(), _line.Number(fields[1])));
    }
    builder.Finish(Save::CreateTownDirect(builder, _id, _id, &items, &rewards));
    // The buffer is binary and may hold zero bytes, so its size is passed along. The string copies
    // it before the builder is destroyed.
    return {reinterpret_cast<const char*>(builder.GetBufferPointer()), builder.GetSize()};
  }

  // These two add a sprite to the town's atlas, and return its name.
  std::string AddPicture(std::string_view role, const std::string& picture, float size) {
    // The name is returned as a copy, since a later emplace_back may move the sprites in memory.
    return _sprites.emplace_back(PictureArt(fmt::format("town_{}_{}", _id, role), picture, size, _line.place)).name;
  }

  std::string AddBackground(bool isBlurred) {
    std::string svg = ReadAssetFile(_folder / "sky.svg");
    // The scenery goes in first so that the next call can fill the placeholders it brings. The
    // climate comes last, to reach those in the scenery and the land alike.
    svg = Fill(svg, {{"scenery", ReadAssetFile(_folder / "sceneries" / (_words[Scenery] + ".svg"))}});
    // Even towns are mirrored: the matrix takes x to 1080 - x, so 100 becomes 980. In this call
    // density and filter are replaced before land is inserted, while mirror is replaced after it
    // and so also works inside land.svg.
    svg = Fill(svg, {{"land", ReadAssetFile(_folder / "land.svg")},
                     {"density", isBlurred ? "0.15" : "0.75"},
                     {"filter", isBlurred ? "filter='url(#blur)'" : ""},
                     {"mirror", _id % 2 == 0 ? "matrix(-1 0 0 1 1080 0)" : "scale(1)"}});
    _sprites.push_back(
        {fmt::format("town_{}_{}", _id, isBlurred ? "blurred" : "sharp"), Fill(svg, _climate), _line.place});
    return _sprites.back().name;
  }

  std::string MakeTemplate() {
    constexpr float MainSize = 310;
    constexpr float OrnamentSize = 104;
    // The flower is added once, and all five items refer to the same sprite by its name.
    const std::string flower = AddPicture("flower", _climate.at("flower"), OrnamentSize);
    std::string items;
    for (int item = 0; item < ItemCount; ++item) {
      const auto fields = Fields(FirstItem + item, 3);
      // The pictures are added to the atlas while this list is built, and the item's file receives
      // only their names.
      const std::string looks = Fill(ReadAssetFile(_folder / "items" / (fields[0] + ".xml")),
                                     {{"main", AddPicture(fmt::format("item_{}", item), fields[1], MainSize)},
                                      {"prop", AddPicture(fmt::format("ornament_{}", item), fields[2], OrnamentSize)},
                                      {"flower", flower}});
      items += fmt::format(R"(<TownItemView name="Building{}" at="{}">
<Node name="Levels">{}</Node><Node name="ButtonAnchor" at="0 -110"/></TownItemView>)",
                           item, Plots[item], looks);
    }
    const std::string sharp = AddBackground(/*isBlurred=*/false);
    const std::string blurred = AddBackground(/*isBlurred=*/true);
    return fmt::format(R"(<TownView name="Town_{}">
<Image name="Background" sprite="{}"/><Image name="BlurBackground" sprite="{}" active="false"/>
<Node name="Items">{}</Node></TownView>)",
                       _id, sharp, blurred, items);
  }

  Path _folder;
  SourceLine _line;
  // Must stay declared after _line, because members are initialised in the order of declaration
  // and this one is split from _line.
  std::vector<std::string> _words;
  int _id = 0;
  Placeholders _climate;
  std::vector<SpriteArt> _sprites;
};

// The server refuses a town that the game could not hold by its table, which must agree with the towns made here.
void CheckServerTable(const Path& table, std::size_t townCount) {
  const Json configuration = Json::parse(std::ifstream(table));
  // The number of lines stands for the highest id, which holds only while the ids run from 1
  // without gaps. A missing entry throws from at, and a file that cannot be opened fails to parse.
  if (configuration.at("max_town") != townCount || configuration.at("item_steps") != StepCount) {
    throw std::runtime_error(
        fmt::format("{} must say max_town {} and item_steps {}", table.string(), townCount, StepCount));
  }
}

void PlanTowns(ContentBuild& build) {
  const Path folder = build.Project() / "content/town/towns";
  // The towns share one stamp over the whole folder, since each draws on common files such as
  // climates.txt and land.svg.
  const Stamp inputs = Stamp().AddPath(folder).AddPath(build.Project() / "src/app/player/schemas");
  const std::vector<SourceLine> lines = ReadSourceLines(folder / "towns.txt");
  // Checked while planning, so a table that disagrees stops the step before it adds a job.
  CheckServerTable(build.Project() / "content/server/configuration.json", lines.size());
  for (const SourceLine& line : lines) {
    // The job holds copies of folder and line, as both are gone once planning returns.
    build.AddJob("town " + line.Words().front(), inputs,
                 [=](JobOutput& output) { TownMaker(folder, line).Make(output); });
  }
}

const ContentStep Step("towns", PlanTowns);

}  // namespace
}  // namespace Kelvo::Tools
