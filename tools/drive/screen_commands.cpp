#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <iterator>
#include <optional>

#include "engine/assets/asset_store.h"
#include "engine/graphics/image.h"
#include "engine/graphics/text.h"
#include "engine/http/http_client.h"
#include "engine/motion/tweener.h"
#include "engine/runtime/scope.h"
#include "engine/text/terms.h"
#include "foundation/queue/i_queue_controller.h"
#include "foundation/queue/queue_context.h"
#include "tools/drive/driver.h"
#include "ui/panels/scene_loader.h"

namespace Kelvo::Tools {
namespace {

constexpr float DragSeconds = 0.4f;

template <class Service>
Service& Resolve(Driver& driver) {
  return driver.GetRuntime().ProcessScope().Resolve<Service>();
}

void AwaitPresence(Driver& driver, Arguments& arguments, bool isWanted) {
  const std::string path = arguments.Word();
  const auto isAsWanted = [&] { return (driver.Host().FindVisible(path) != nullptr) == isWanted; };
  if (!driver.Host().RunUntil(isAsWanted, arguments.NumberOr(Driver::Patience))) {
    throw std::runtime_error(fmt::format("{} did not {}.", path, isWanted ? "appear" : "go"));
  }
}

void AwaitText(Driver& driver, Arguments& arguments) {
  const std::string path = arguments.Word();
  const std::string expected = arguments.Rest();
  const auto isShown = [&] {
    const Node* node = driver.Host().FindVisible(path);
    return node && node->Get<Text>().GetText() == expected;
  };
  if (!driver.Host().RunUntil(isShown, Driver::Patience)) {
    throw std::runtime_error(fmt::format("{} does not show \"{}\".", path, expected));
  }
}

// Lets game time pass, and fails if the node leaves the screen meanwhile.
void Stays(Driver& driver, Arguments& arguments) {
  const std::string path = arguments.Word();
  const float seconds = arguments.Number();
  if (driver.Host().RunUntil([&] { return driver.Host().FindVisible(path) == nullptr; }, seconds)) {
    throw std::runtime_error(fmt::format("{} left the screen.", path));
  }
}

// Lets game time pass, and fails if the node's number went down meanwhile: a counter that trails an amount only ever
// catches up. Frames in which the node is away or shows no digits are passed over.
void Rises(Driver& driver, Arguments& arguments) {
  const std::string path = arguments.Word();
  const float seconds = arguments.Number();
  std::optional<int64_t> last;
  std::string fall;
  const auto watch = [&] {
    const Node* node = driver.Host().FindVisible(path);
    if (!node || !fall.empty()) return false;
    const std::string text = node->Get<Text>().GetText();
    std::string digits;
    std::ranges::copy_if(text, std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    if (digits.empty() || digits.size() > 18) return false;
    const int64_t value = std::stoll(digits);
    if (last && value < *last) fall = fmt::format("{} showed {} and then \"{}\".", path, *last, text);
    last = value;
    return false;
  };
  driver.Host().RunUntil(watch, seconds);
  if (!fall.empty()) throw std::runtime_error(fall);
}

// Checks now, without waiting, whether the node's pictures are drawn grey, as a button that takes no tap is.
void Looks(Driver& driver, Arguments& arguments) {
  const std::string path = arguments.Word();
  const std::string look = arguments.Word();
  if (look != "grey" && look != "plain") throw std::runtime_error("A node looks grey or plain.");
  const Node* node = driver.Host().FindVisible(path);
  if (!node) throw std::runtime_error(fmt::format("{} is not on the screen.", path));
  const auto images = node->FindAll<Image>(true);
  const bool isGrey =
      !images.empty() && std::ranges::all_of(images, [](const Ref<Image>& image) { return image->IsGreyscale(); });
  if (isGrey != (look == "grey")) throw std::runtime_error(fmt::format("{} does not look {}.", path, look));
}

void Tap(Driver& driver, Arguments& arguments) {
  const std::string target = arguments.Rest();
  if (!target.empty() && std::isdigit(static_cast<unsigned char>(target.front()))) {
    return driver.Host().Tap(Arguments(target).Point());
  }
  const Node* node = driver.Host().FindVisible(target);
  if (!node) throw std::runtime_error(fmt::format("{} is not on the screen.", target));
  driver.Host().Tap(node->WorldRect().Center());
}

// Closes each of the named popups that comes within a few seconds, until none has come for that long: for the event
// popups that open by themselves on a start.
void ClosePopups(Driver& driver, Arguments& arguments) {
  constexpr float Settle = 5;
  // A screen closed by taps on one node may take a few before it goes, as a chest that opens and then pays does.
  constexpr float BetweenTaps = 1;
  std::vector<std::string> names;
  while (arguments.HasMore()) names.push_back(arguments.Word());
  const auto isPath = [](const std::string& name) { return name.find('/') != std::string::npos; };
  // A path names such a node: it is there while it takes a tap.
  const auto isShown = [&](const std::string& name) {
    const Node* node = driver.Host().FindVisible(name);
    return node && (!isPath(name) || driver.Host().IsTappable(*node));
  };
  for (;;) {
    const std::string* shown = nullptr;
    const auto isAnyShown = [&] {
      for (const std::string& name : names) {
        if (isShown(name)) shown = &name;
      }
      return shown != nullptr;
    };
    if (!driver.Host().RunUntil(isAnyShown, Settle)) return;
    const std::string closing = *shown;
    if (isPath(closing)) {
      driver.Press(closing, Driver::Patience);
      driver.Host().RunUntil([&] { return !isShown(closing); }, BetweenTaps);
      continue;
    }
    driver.Press(closing + "/Close", Driver::Patience);
    if (!driver.Host().RunUntil([&] { return !isShown(closing); }, Driver::Patience)) {
      throw std::runtime_error(fmt::format("{} did not close.", closing));
    }
  }
}

void Press(Driver& driver, Arguments& arguments) {
  const std::string path = arguments.Word();
  driver.Press(path, arguments.NumberOr(Driver::Patience));
}

void Drag(Driver& driver, Arguments& arguments) {
  const Vec2 from = arguments.Point();
  const Vec2 to = arguments.Point();
  driver.Host().Drag(from, to, arguments.NumberOr(DragSeconds));
}

// The testers' build puts the buttons of its panels on the town, the ladybug's bar and the journey's road. A player
// never sees them, so a picture leaves them out unless it is of the testers' panels.
constexpr std::string_view TestersButtons[] = {"DeveloperButton", "LadyBugCheatPanel/Toggle",
                                               "JourneyCheatPanel/Toggle"};

void Shot(Driver& driver, Arguments& arguments) {
  const std::string file = arguments.Word();
  const int width = static_cast<int>(arguments.NumberOr(ScreenWidth));
  const std::string keep = arguments.HasMore() ? arguments.Word() : "";
  if (!keep.empty() && keep != "testers") throw std::runtime_error("A picture keeps only the testers' buttons.");
  const bool withTesters = keep == "testers";
  std::vector<Ref<Node>> hidden;
  if (!withTesters) {
    for (const std::string_view path : TestersButtons) {
      while (Node* button = driver.Host().FindVisible(path)) {
        button->SetActive(false);
        hidden.emplace_back(button);
      }
    }
  }
  const Finally shown([&] {
    for (const Ref<Node>& button : hidden) button->SetActive(true);
  });
  driver.Host().SaveScreenshot(file, width);
}

void Restart(Driver& driver, Arguments& arguments, Driver::Ending ending) {
  if (arguments.HasMore()) {
    const std::string mode = arguments.Word();
    if (mode != "online" && mode != "offline") throw std::runtime_error("The game restarts online or offline.");
    driver.Options().isOffline = mode == "offline";
  }
  driver.Restart(ending);
}

// `kill on PATH sent|answered [online|offline]`: the game dies at that moment of the path's next request.
void KillAt(Driver& driver, Arguments& arguments) {
  const std::string path = arguments.Word();
  const std::string moment = arguments.Word();
  if (moment != "sent" && moment != "answered") throw std::runtime_error("A request is killed as sent or answered.");
  std::optional<bool> restartOffline;
  if (arguments.HasMore()) {
    const std::string mode = arguments.Word();
    if (mode != "online" && mode != "offline") throw std::runtime_error("The game restarts online or offline.");
    restartOffline = mode == "offline";
  }
  driver.KillAt(path, moment == "sent" ? HttpClient::Moment::Sent : HttpClient::Moment::Answered, restartOffline);
}

void Kill(Driver& driver, Arguments& arguments) {
  if (arguments.HasMore() && arguments.Peek() == "on") {
    arguments.Word();
    return KillAt(driver, arguments);
  }
  Restart(driver, arguments, Driver::Ending::Kill);
}

void SetNetwork(Driver& driver, Arguments& arguments) {
  const std::string state = arguments.Word();
  if (state != "on" && state != "off") throw std::runtime_error("The network is on or off.");
  Resolve<HttpClient>(driver).SetReachable(state == "on");
}

// Every write to a file fails from its first byte on, as when no room is left on the disk.
void SetDisk(Driver&, Arguments& arguments) {
  const std::string state = arguments.Word();
  if (state != "full" && state != "free") throw std::runtime_error("The disk is full or free.");
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = state == "full" ? 1 : limit.rlim_max;
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &limit);
}

// Lets game time pass, and counts the frames after which a window could not have waited for input, since something
// was due within a frame; fails if there were more than allowed.
void Still(Driver& driver, Arguments& arguments) {
  const float seconds = arguments.Number();
  const double allowed = arguments.Number();
  int due = 0;
  driver.Host().RunUntil(
      [&] {
        if (driver.GetRuntime().SecondsUntilDue() <= HeadlessHost::FrameSeconds) ++due;
        return false;
      },
      seconds);
  if (due > allowed) {
    throw std::runtime_error(fmt::format("{} frames had something due, where at most {} may.", due, allowed));
  }
}

// `advance SECONDS`, or `advance to HOUR`: the wall clock jumps so many seconds, or to the next top of that hour (UTC).
void Advance(Driver& driver, Arguments& arguments) {
  WallClock& clock = driver.GetRuntime().GetWallClock();
  const std::string word = arguments.Word();
  if (word != "to") return clock.Advance(FromSeconds(Arguments(word).Number()));
  const float hour = arguments.Number();
  if (hour < 0 || hour > 23 || hour != std::floor(hour))
    throw std::runtime_error("The hour is a whole one from 0 to 23.");
  const DateTime now = clock.UtcNow();
  const auto day = std::chrono::floor<std::chrono::days>(now);
  DateTime next = day + std::chrono::hours(static_cast<int>(hour));
  if (next <= now) next += std::chrono::days(1);
  clock.Advance(next - now);
}

// Waits until nothing in the current context's queue is about to start and no tween that ends has run for half a
// second: the flights, entrances and counters are over, and what is on the screen waits for the player. What loops
// for ever, such as a pulsing button, is at rest.
void Settle(Driver& driver, Arguments& arguments) {
  constexpr int RestingFrames = 30;
  const float seconds = arguments.NumberOr(Driver::Patience);
  const auto& scenes = Resolve<Lumora::Ui::SceneLoader>(driver);
  const auto& tweener = Resolve<Tweener>(driver);
  const auto ends = [](const Timeline& timeline) {
    return timeline.IsActive() && !timeline.IsStep() && !timeline.settings.isPaused &&
           std::isfinite(timeline.TotalDuration());
  };
  int framesAtRest = 0;
  const auto isSettled = [&] {
    const Scene* root = scenes.FindScene("Root");
    const auto* queue = root ? root->GetScope().Find<KelvoLib::IQueueController>() : nullptr;
    const Ref<KelvoLib::QueueContext> context = queue ? queue->CurrentContext() : nullptr;
    // What waits behind a running item, such as the popups behind the one that is shown, is not about to start.
    const bool isAtRest = context && (context->IsQueueEmpty() || context->ActiveItem()) && !tweener.Any(ends);
    framesAtRest = isAtRest ? framesAtRest + 1 : 0;
    return framesAtRest >= RestingFrames;
  };
  if (!driver.Host().RunUntil(isSettled, seconds)) throw std::runtime_error("The game did not settle.");
}

void Hold(Driver& driver, Arguments& arguments) {
  const std::string path = arguments.Word();
  Resolve<HttpClient>(driver).HoldPath(path, arguments.Number());
}

void ExpectSent(Driver& driver, Arguments& arguments) {
  const std::string path = arguments.Word();
  const int expected = static_cast<int>(arguments.Number());
  const int sent = Resolve<HttpClient>(driver).SentCount(path);
  if (sent != expected)
    throw std::runtime_error(fmt::format("{} requests for {} were sent, not {}.", sent, path, expected));
}

// Deletes the downloaded files of a key or label, as if they had never come, or fetches them, as a session before
// this one would have.
void Downloads(Driver& driver, Arguments& arguments) {
  const std::string action = arguments.Word();
  if (action != "clear" && action != "fetch") throw std::runtime_error("Expected downloads clear|fetch NAME.");
  const std::string name = arguments.Word();
  AssetStore& assets = Resolve<AssetStore>(driver);
  if (!assets.IsKnown(name)) throw std::runtime_error(fmt::format("No asset is named {}.", name));
  if (action == "clear") {
    assets.ClearDownloads(name);
    return;
  }
  const Task<> download = assets.Download(name);
  if (!driver.Host().RunUntil([&] { return download.IsDone(); }, Driver::Patience))
    throw std::runtime_error(fmt::format("{} was not downloaded.", name));
  download.Result();
}

// Waits until so many hold the asset's loaded copy: its bytes, or the sprites of an atlas's page.
void AwaitHolders(Driver& driver, Arguments& arguments) {
  const std::string key = arguments.Word();
  const int expected = static_cast<int>(arguments.Number());
  AssetStore& assets = Resolve<AssetStore>(driver);
  if (!assets.FindEntry(key)) throw std::runtime_error(fmt::format("No asset has the key {}.", key));
  if (driver.Host().RunUntil([&] { return assets.UseCount(key) == expected; }, Driver::Patience)) return;
  throw std::runtime_error(fmt::format("{} hold {}, not {}.", assets.UseCount(key), key, expected));
}

}  // namespace

void AddScreenCommands(Driver::Commands& commands) {
  commands.insert({
      {"wait", [](Driver& driver, Arguments& arguments) { driver.Host().RunFor(arguments.Number()); }},
      {"until", [](Driver& driver, Arguments& arguments) { AwaitPresence(driver, arguments, true); }},
      {"gone", [](Driver& driver, Arguments& arguments) { AwaitPresence(driver, arguments, false); }},
      {"text", AwaitText},
      {"tap", Tap},
      {"looks", Looks},
      {"rises", Rises},
      {"stays", Stays},
      {"press", Press},
      {"close", ClosePopups},
      {"holders", AwaitHolders},
      {"drag", Drag},
      {"type", [](Driver& driver, Arguments& arguments) { driver.Host().Type(arguments.Rest()); }},
      {"compose", [](Driver& driver, Arguments& arguments) { driver.Host().Compose(arguments.Rest()); }},
      {"pause", [](Driver& driver, Arguments&) { driver.GetRuntime().Pause(); }},
      {"resume", [](Driver& driver, Arguments&) { driver.GetRuntime().Resume(); }},
      {"advance", Advance},
      {"settle", Settle},
      // The device's time zone, in minutes ahead of UTC; the game's own clocks stay on UTC.
      {"zone",
       [](Driver& driver, Arguments& arguments) {
         driver.GetRuntime().GetWallClock().SetSimulatedZone(
             std::chrono::minutes(static_cast<int64_t>(arguments.Number())));
       }},
      {"shot", Shot},
      {"tree", [](Driver& driver, Arguments&) { fmt::print("{}", driver.Host().DescribeScreen()); }},
      {"language", [](Driver& driver, Arguments& arguments) { Resolve<Terms>(driver).SetLanguage(arguments.Word()); }},
      {"restart", [](Driver& driver, Arguments& arguments) { Restart(driver, arguments, Driver::Ending::Quit); }},
      {"kill", Kill},
      {"killed", [](Driver& driver, Arguments& arguments) { driver.AwaitKill(arguments.NumberOr(Driver::Patience)); }},
      {"device", [](Driver& driver, Arguments& arguments) { driver.ChangeDevice(arguments.Word()); }},
      {"network", SetNetwork},
      {"disk", SetDisk},
      {"hold", Hold},
      {"downloads", Downloads},
      {"sent", ExpectSent},
      {"still", Still},
  });
}

}  // namespace Kelvo::Tools
