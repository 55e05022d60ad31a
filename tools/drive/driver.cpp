#include "tools/drive/driver.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <fstream>

#include "engine/runtime/scope.h"
#include "engine/scene/node.h"
#include "engine/storage/files.h"
#include "server/local_server.h"

namespace Kelvo::Tools {
namespace {

namespace fs = std::filesystem;

// Buttons that pulse never stand quite still.
constexpr float RestingPixelsPerFrame = 1.5f;
constexpr int RestingFrames = 12;

// The log is read this often while the game runs, in frames, and once more after the game has closed. The game
// removes old files only as it opens a new one, at its start or once the open file holds a megabyte, and then only
// those past the ten newest, past the first 10 MB counted from the newest, or a fortnight old by the real clock (not
// the driver's). So a file has been read to its end long before it goes.
constexpr int FramesBetweenLogReads = 60;

// Thrown between frames when the game reaches its kill point, to end the command that runs it.
struct KillPointReached {};

std::string_view NameOf(HttpClient::Moment moment) { return moment == HttpClient::Moment::Sent ? "sent" : "answered"; }

constexpr const char* SettingsFiles[] = {"settings.db", "settings.db-wal"};

// The settings files as they are on the disk, the game's commits and no more; none for a file that is not there.
std::vector<std::optional<Bytes>> ReadSettingsFiles(const fs::path& folder) {
  std::vector<std::optional<Bytes>> files;
  for (const char* name : SettingsFiles) {
    files.push_back(fs::exists(folder / name) ? std::optional(ReadFile(folder / name)) : std::nullopt);
  }
  return files;
}

// Puts back what `ReadSettingsFiles` read, while the game is gone.
void PutBackSettingsFiles(const fs::path& folder, const std::vector<std::optional<Bytes>>& files) {
  WriteAsDriver([&] {
    for (size_t i = 0; i < files.size(); ++i) {
      const fs::path file = folder / SettingsFiles[i];
      fs::remove(file);
      if (files[i]) WriteFileAtomically(file, *files[i]);
    }
  });
}

// [time] T-thread, level : message. A message's further lines do not begin so.
bool IsErrorLine(std::string_view line) {
  const size_t thread = line.find("] T-");
  if (!line.starts_with('[') || thread == std::string_view::npos) return false;
  const size_t level = line.find_first_not_of("0123456789", thread + 4);
  return level != std::string_view::npos && line.substr(level).starts_with(", E :");
}

}  // namespace

void WriteAsDriver(const std::function<void()>& write) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  rlimit lifted = limit;
  lifted.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_FSIZE, &lifted);
  const Finally restore([&] { setrlimit(RLIMIT_FSIZE, &limit); });
  write();
}

void ErrorLineTally::Read(const fs::path& logFolder) {
  std::error_code missing;
  for (const fs::directory_entry& entry : fs::directory_iterator(logFolder, missing)) {
    const fs::path& file = entry.path();
    std::error_code removed;
    const std::uintmax_t size = fs::file_size(file, removed);
    if (removed) continue;
    std::uintmax_t& read = _read[file];
    // A file of the same name that has been made afresh.
    if (size < read) read = 0;
    if (size == read) continue;
    std::ifstream stream(file, std::ios::binary);
    stream.seekg(static_cast<std::streamoff>(read));
    std::string text(size - read, '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(stream.gcount()));
    // A line still being written is read the next time.
    const size_t end = text.rfind('\n');
    if (end == std::string::npos) continue;
    std::istringstream lines(text.substr(0, end));
    for (std::string line; std::getline(lines, line);) _count += IsErrorLine(line);
    read += end + 1;
  }
}

bool Arguments::HasMore() { return !(_words >> std::ws).eof(); }

std::string Arguments::Word() {
  std::string word;
  if (!(_words >> word)) throw std::runtime_error("An argument is missing.");
  return word;
}

std::string Arguments::Phrase() {
  std::string phrase = Word();
  while (std::ranges::count(phrase, '"') % 2 == 1) {
    std::string word;
    if (!(_words >> word)) throw std::runtime_error("A double quote is not closed: " + phrase);
    phrase += " " + word;
  }
  return phrase;
}

std::string Arguments::Peek() {
  const auto at = _words.tellg();
  std::string word = Word();
  _words.seekg(at);
  return word;
}

float Arguments::Number() {
  const std::string word = Word();
  float number = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  if (error != std::errc() || *end) throw std::runtime_error(fmt::format("\"{}\" is no number.", word));
  return number;
}

Vec2 Arguments::Point() {
  const float x = Number();
  return HeadlessHost::FromScreenshot({x, Number()});
}

std::string Arguments::Rest() {
  std::string rest;
  std::getline(_words >> std::ws, rest);
  return rest;
}

Driver::Driver(Lumora::App::LaunchOptions options) : _options(std::move(options)) {
  AddScreenCommands(_commands);
  AddGameCommands(_commands);
  AddPlayCommands(_commands);
  Start();
}

Driver::~Driver() {
  if (_application) GetRuntime().Quit();
}

void Driver::Start() {
  _application = std::make_unique<Lumora::App::Application>(_options);
  _host.emplace(GetRuntime());
  if (Server::LocalServer* server = _application->GetLocalServer()) {
    HttpClient& http = GetRuntime().ProcessScope().Resolve<HttpClient>();
    // Only polls count: a request that a delay still holds, though the game has given up on it, is none.
    http.SetHeldPolls([server] { return server->PollsInHand(); });
    // The server's delays count the driver's clock, which stands still while a frame waits for its answers.
    http.SetDelayedRequests([server] { return server->RequestsDelayed(); });
    // Its devices, new ones as often as a script asks, all come from this machine; and its `set level` moves the
    // player to any level at once, which the next start syncs.
    server->SetSwitch("new-player-limit", "off");
    server->SetSwitch("level-pace", "off");
  }
  // A kill point outlives the restarts before it comes.
  if (_killPoint && !_killPoint->hasCome) {
    GetRuntime().ProcessScope().Resolve<HttpClient>().StopAt(_killPoint->path, _killPoint->moment);
  }
  _host->SetAfterFrame([this] {
    if (++_framesSinceLogRead >= FramesBetweenLogReads) ErrorLines();
    if (_killPoint && !_killPoint->hasCome && GetRuntime().ProcessScope().Resolve<HttpClient>().HasStopped()) {
      throw KillPointReached{};
    }
  });
}

void Driver::Stop() {
  _options.runtime = {.seed = GetRuntime().GetRandom().Next(),
                      .now = GetRuntime().GetWallClock().UtcNow(),
                      .zoneOffset = GetRuntime().GetWallClock().SimulatedZone()};
  _host.reset();
  _application.reset();
  // The game has saved its whole log as it quit.
  ErrorLines();
}

int Driver::ErrorLines() {
  _framesSinceLogRead = 0;
  ErrorLineTally& tally = _errorLines[_options.dataFolder];
  tally.Read(_options.dataFolder / "logs");
  return tally.Count();
}

void Driver::Run(const std::string& line) {
  Arguments arguments(line);
  if (!arguments.HasMore()) return;
  const std::string name = arguments.Word();
  if (name.starts_with('#')) return;
  const auto command = _commands.find(name);
  if (command == _commands.end()) throw std::runtime_error(fmt::format("There is no command \"{}\".", name));
  if (_killPoint && _killPoint->hasCome && name != "killed") return;
  try {
    command->second(*this, arguments);
  } catch (const KillPointReached&) {
    return DieAtKillPoint();
  }
  if (arguments.HasMore()) throw std::runtime_error(fmt::format("\"{}\" is too much.", arguments.Rest()));
}

void Driver::KillAt(const std::string& path, HttpClient::Moment moment, std::optional<bool> restartOffline) {
  if (_killPoint) throw std::runtime_error("A kill is awaited already.");
  _killPoint = KillPoint{.path = path, .moment = moment, .restartOffline = restartOffline};
  GetRuntime().ProcessScope().Resolve<HttpClient>().StopAt(path, moment);
}

void Driver::DieAtKillPoint() {
  fmt::print("killed as {} was {}\n", _killPoint->path, NameOf(_killPoint->moment));
  _killPoint->hasCome = true;
  if (_killPoint->restartOffline) _options.isOffline = *_killPoint->restartOffline;
  Restart(Ending::Kill);
}

void Driver::AwaitKill(float seconds) {
  if (!_killPoint) throw std::runtime_error("No kill is awaited.");
  if (!_killPoint->hasCome) {
    try {
      Host().RunFor(seconds);
    } catch (const KillPointReached&) {
      DieAtKillPoint();
    }
  }
  if (!_killPoint->hasCome) {
    throw std::runtime_error(
        fmt::format("The game did not die: no request for {} was {}.", _killPoint->path, NameOf(_killPoint->moment)));
  }
  _killPoint.reset();
}

void Driver::EndScript() const {
  if (_killPoint) throw std::runtime_error("The script ended while a kill was awaited: \"killed\" follows it.");
}

void Driver::Press(const std::string& path, float seconds) {
  Vec2 center{0, 0};
  int framesAtRest = 0;
  const auto isReady = [&] {
    const Node* node = Host().FindVisible(path);
    const Vec2 former = std::exchange(center, node ? node->WorldRect().Center() : center);
    const bool isAtRest = node && Host().IsTappable(*node) && glm::distance(former, center) < RestingPixelsPerFrame;
    framesAtRest = isAtRest ? framesAtRest + 1 : 0;
    return framesAtRest >= RestingFrames;
  };
  if (!Host().RunUntil(isReady, seconds)) throw std::runtime_error(fmt::format("{} cannot be tapped.", path));
  Host().Tap(center);
}

void Driver::Restart(Ending ending) {
  // Closing the game commits its settings, so a kill puts back the files as they were before.
  std::vector<std::optional<Bytes>> committed;
  if (ending == Ending::Kill) {
    committed = ReadSettingsFiles(_options.dataFolder);
  } else {
    GetRuntime().Quit();
  }
  Stop();
  if (ending == Ending::Kill) PutBackSettingsFiles(_options.dataFolder, committed);
  Start();
}

void Driver::ChangeDevice(const std::string& name) {
  if (name != "first" && name != "second" && name != "new") {
    throw std::runtime_error("The device is the first, the second or a new one.");
  }
  GetRuntime().Quit();
  Stop();
  const fs::path server = _options.dataFolder / "server";
  if (name == "new") {
    _options.dataFolder = _firstDevice / fmt::format("new-device-{}", ++_newDevices);
  } else {
    _options.dataFolder = name == "first" ? _firstDevice : _firstDevice / "second-device";
  }
  fs::create_directories(_options.dataFolder);
  if (fs::exists(server)) fs::rename(server, _options.dataFolder / "server");
  Start();
}

}  // namespace Kelvo::Tools
