#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/host/engine_installer.h"
#include "engine/runtime/scope.h"
#include "tools/drive/autoplayer.h"

namespace Kelvo::Tools {
namespace {

using Style = Autoplayer::Style;

Driver::Command FinishLevel(Style style) {
  return [style](Driver& driver, Arguments&) {
    const bool isWon = Autoplayer(driver).FinishLevel(style);
    if (isWon == (style == Style::Losing)) throw std::runtime_error(isWon ? "The level is won." : "The level is lost.");
  };
}

void Cell(Driver& driver, Arguments& arguments) { Autoplayer(driver).TapCell(static_cast<int>(arguments.Number())); }

void Play(Driver& driver, Arguments& arguments) { Autoplayer(driver).Play(static_cast<int>(arguments.Number())); }

Vec2 AnyPoint(Random& random) {
  const Vec2 pixel{random.Range(0, static_cast<int>(ScreenWidth)), random.Range(0, static_cast<int>(ScreenHeight))};
  return HeadlessHost::FromScreenshot(pixel);
}

void Mash(Driver& driver, Arguments& arguments) {
  Random random(1);
  for (int taps = static_cast<int>(arguments.Number()); taps > 0; --taps) driver.Host().Tap(AnyPoint(random));
}

void Monkey(Driver& driver, Arguments& arguments) {
  Random random(driver.GetRuntime().GetRandom().Next());
  for (int actions = static_cast<int>(arguments.Number()); actions > 0; --actions) {
    const float chance = random.Value();
    const Vec2 point = AnyPoint(random);
    if (chance < 0.85f) {
      driver.Host().Tap(point);
    } else if (chance < 0.92f) {
      driver.Host().Drag(point, AnyPoint(random), 0.2f);
    } else if (chance < 0.99f) {
      driver.Host().RunFor(random.Value());
    } else if (chance < 0.995f) {
      for (const char* line : {"pause", "advance 400", "resume"}) driver.Run(line);
    } else if (!driver.Options().isOffline) {
      driver.Run(random.Value() < 0.3f ? "network off" : "network on");
    }
  }
  if (!driver.Options().isOffline) driver.Run("network on");
}

void Reported(Driver& driver, Arguments& arguments) {
  const auto& folders = driver.GetRuntime().ProcessScope().Resolve<AppFolders>();
  std::ifstream records(folders.Data() / "platform" / (arguments.Word() + ".jsonl"));
  do {
    const std::string event = arguments.Word();
    std::string line;
    while (std::getline(records, line) && nlohmann::json::parse(line).value("event", "") != event) continue;
    if (!records) throw std::runtime_error(fmt::format("{} was not reported after the events before it.", event));
  } while (arguments.HasMore());
}

}  // namespace

void AddPlayCommands(Driver::Commands& commands) {
  commands.insert({{"solve", FinishLevel(Style::Solution)},
                   {"win", FinishLevel(Style::Simple)},
                   {"lose", FinishLevel(Style::Losing)},
                   {"cell", Cell},
                   {"play", Play},
                   {"mash", Mash},
                   {"monkey", Monkey},
                   {"reported", Reported}});
}

}  // namespace Kelvo::Tools
