/*
 * Plays whole levels, random input and checks of reported events as script commands for the
 * driver. A command fails by throwing, which ends the script with the message. Level play goes
 * through a fresh Autoplayer on each call, so no state is kept here between commands; random input
 * goes to the host directly, or back through the driver's own commands when the network, clock or
 * server is to change. The event check reads the records from a file of JSON lines in the data
 * folder.
 */
#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/host/engine_installer.h"
#include "engine/runtime/scope.h"
#include "engine/scene/node.h"
#include "tools/drive/autoplayer.h"

namespace Kelvo::Tools {
namespace {

using Style = Autoplayer::Style;

// Makes the handler for one style. The level must end as the style wants: with Losing a win
// throws, and with the other styles a loss does.
Driver::Command FinishLevel(Style style) {
  return [style](Driver& driver, Arguments&) {
    const bool isWon = Autoplayer(driver).FinishLevel(style);
    if (isWon == (style == Style::Losing)) throw std::runtime_error(isWon ? "The level is won." : "The level is lost.");
  };
}

void Cell(Driver& driver, Arguments& arguments) { Autoplayer(driver).TapCell(static_cast<int>(arguments.Number())); }

void Play(Driver& driver, Arguments& arguments) { Autoplayer(driver).Play(static_cast<int>(arguments.Number())); }

Vec2 AnyPoint(Random& random) {
  // The braces evaluate left to right, so x is drawn before y and a seed gives the same points
  // again.
  const Vec2 pixel{random.Range(0, static_cast<int>(ScreenWidth)), random.Range(0, static_cast<int>(ScreenHeight))};
  return HeadlessHost::FromScreenshot(pixel);
}

void Mash(Driver& driver, Arguments& arguments) {
  // The fixed seed makes each call tap the same sequence of points, whatever the runtime's seed
  // is.
  Random random(1);
  for (int taps = static_cast<int>(arguments.Number()); taps > 0; --taps) driver.Host().Tap(AnyPoint(random));
}

// What a failing server does, each until it is mended: it acts on calls and drops the replies, refuses them, or
// answers late.
constexpr const char* ServerFaults[] = {"server lose-reply /*=on", "server error /*=500", "hold /* 12"};
constexpr const char* ServerMends[] = {"server lose-reply off", "server error off", "hold /* 0"};

void Monkey(Driver& driver, Arguments& arguments) {
  // One draw from the runtime's generator seeds a separate one, so the choices below take nothing
  // more from the game's own sequence.
  Random random(driver.GetRuntime().GetRandom().Next());
  const int count = static_cast<int>(arguments.Number());
  const std::string against = arguments.HasMore() ? arguments.Word() : "";
  if (!against.empty() && against != "failing")
    throw std::runtime_error("A monkey plays on, or against a failing server.");
  // Offline, the word "failing" is accepted but changes nothing.
  const bool failsServer = against == "failing" && !driver.Options().isOffline;
  for (int actions = count; actions > 0; --actions) {
    // Where a tutorial's hand points, the game waits for that tap: a careless player follows it every other time.
    const Node* hand = driver.Host().FindVisible("TutorialPointer");
    if (hand && random.Value() < 0.5f) {
      driver.Host().Tap(hand->WorldPosition());
      continue;
    }
    // The bounds below are cumulative: 0.9 is past 0.85 but under 0.92, so it drags.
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
    } else if (failsServer && random.Value() < 0.5f) {
      // Draws 0 to 2 pick a fault; 3, one past the last, mends them all instead.
      const int fault = random.Range(0, static_cast<int>(std::size(ServerFaults)) + 1);
      if (fault < static_cast<int>(std::size(ServerFaults))) {
        driver.Run(ServerFaults[fault]);
      } else {
        for (const char* line : ServerMends) driver.Run(line);
      }
    } else if (!driver.Options().isOffline) {
      driver.Run(random.Value() < 0.3f ? "network off" : "network on");
    }
  }
  // Which faults are still on isn't tracked, so all are mended, and commands after this one find
  // the server and network working.
  if (failsServer) {
    for (const char* line : ServerMends) driver.Run(line);
  }
  if (!driver.Options().isOffline) driver.Run("network on");
}

// "level_start?level=1&town" wants an event named so whose parameters are exactly "level", of value 1, and "town".
// A value with blanks is given in double quotes: `prize_type="avatar set"`.
struct WantedEvent {
  explicit WantedEvent(const std::string& word) {
    const size_t question = word.find('?');
    name = word.substr(0, question);
    // Without "?" any parameters match. "level_start?" with nothing after it still checks, and
    // matches only an event that has none.
    if (question == std::string::npos) return;
    checksParameters = true;
    std::istringstream list(word.substr(question + 1));
    for (std::string parameter; std::getline(list, parameter, '&');) {
      const size_t equals = parameter.find('=');
      if (equals == std::string::npos) {
        parameters.emplace_back(parameter, std::nullopt);
      } else {
        std::string value = parameter.substr(equals + 1);
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        parameters.emplace_back(parameter.substr(0, equals), std::move(value));
      }
    }
  }

  // Parameters are compared by position, so the same ones in another order don't match. Each one
  // sent is a pair of name and value.
  bool Matches(const nlohmann::json& record) const {
    if (record.value("event", "") != name) return false;
    if (!checksParameters) return true;
    const nlohmann::json& sent = record.at("parameters");
    if (sent.size() != parameters.size()) return false;
    for (size_t index = 0; index < parameters.size(); ++index) {
      const auto& [wantedName, wantedValue] = parameters[index];
      const nlohmann::json& value = sent[index].at(1);
      if (sent[index].at(0) != wantedName) return false;
      // A value that isn't a string is compared as its JSON text, so a wanted "1" matches both the
      // number 1 and the string "1".
      if (wantedValue && *wantedValue != (value.is_string() ? value.get<std::string>() : value.dump())) return false;
    }
    return true;
  }

  std::string name;
  bool checksParameters = false;
  // An empty optional accepts any value, as for "town" above.
  std::vector<std::pair<std::string, std::optional<std::string>>> parameters;
};

// One stream is read forward through all phrases, so the wanted events must come in the order
// given, though others may lie between. With "a !b c", b must not occur anywhere after a, up to
// the end of the file, and c is then sought from just after a.
void Reported(Driver& driver, Arguments& arguments) {
  const auto& folders = driver.GetRuntime().ProcessScope().Resolve<AppFolders>();
  std::ifstream records(folders.Data() / "platform" / (arguments.Word() + ".jsonl"));
  do {
    const std::string phrase = arguments.Phrase();
    if (phrase.starts_with('!')) {
      // None such after the events before it; what follows it is looked for from the same place.
      const WantedEvent unwanted(phrase.substr(1));
      const std::streampos from = records.tellg();
      for (std::string line; std::getline(records, line);) {
        if (unwanted.Matches(nlohmann::json::parse(line))) {
          throw std::runtime_error(fmt::format("{} was reported after the events before it: {}", unwanted.name, line));
        }
      }
      // Reading to the end set the fail bit, and seekg does nothing until that is cleared.
      records.clear();
      records.seekg(from);
      continue;
    }
    const WantedEvent wanted(phrase);
    // The first of the name, to show what was sent instead.
    std::optional<nlohmann::json> sameName;
    std::string line;
    while (std::getline(records, line)) {
      const nlohmann::json record = nlohmann::json::parse(line);
      // Stopping here leaves the stream just after the match, where the next phrase goes on.
      if (wanted.Matches(record)) break;
      if (!sameName && record.value("event", "") == wanted.name) sameName = record;
    }
    // The stream has failed only if the lines ran out before a match.
    if (!records) {
      const std::string sent =
          sameName ? fmt::format(" The first so named had {}.", sameName->at("parameters").dump()) : "";
      throw std::runtime_error(fmt::format("{} was not reported after the events before it.{}", wanted.name, sent));
    }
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
