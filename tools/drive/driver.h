#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/startup/application.h"
#include "engine/host/headless_host.h"
#include "engine/http/http_client.h"

namespace Kelvo::Tools {

// Counts the error lines of the game's log as its files grow, so that none is missed when the game removes its oldest
// files: it keeps only the last few starts' worth.
class ErrorLineTally {
 public:
  // Reads what the files of the folder have gained since the last call; only whole lines count.
  void Read(const std::filesystem::path& logFolder);
  int Count() const { return _count; }

 private:
  // How far each file has been read, up to the end of its last whole line.
  std::map<std::filesystem::path, std::uintmax_t> _read;
  int _count = 0;
};

// What follows a command's name on its line. Each getter throws if its word is missing or malformed.
class Arguments {
 public:
  explicit Arguments(const std::string& line) : _words(line) {}

  bool HasMore();
  std::string Word();
  // A word, which goes on past blanks while a double quote in it is open: `name="two words"`.
  std::string Phrase();
  // The next word, which stays to be read.
  std::string Peek();
  float Number();
  float NumberOr(float fallback) { return HasMore() ? Number() : fallback; }
  // Two numbers in the pixels of a screenshot.
  Vec2 Point();
  std::string Rest();

 private:
  std::istringstream _words;
};

// Plays the game without a window, one command at a time. A command that fails throws.
class Driver {
 public:
  using Command = std::function<void(Driver&, Arguments&)>;
  using Commands = std::map<std::string, Command>;

  // How long a command waits for what it needs, in seconds of game time, unless it is told otherwise.
  static constexpr float Patience = 30;

  explicit Driver(Lumora::App::LaunchOptions options);
  ~Driver();

  void Run(const std::string& line);

  Lumora::App::Application& GetApplication() { return *_application; }
  Runtime& GetRuntime() { return _application->GetRuntime(); }
  HeadlessHost& Host() { return *_host; }
  bool IsRunning() const { return _host.has_value(); }
  // Takes effect at the next restart.
  Lumora::App::LaunchOptions& Options() { return _options; }

  // Waits until the node can be tapped and has stopped moving, and taps it.
  void Press(const std::string& path, float seconds = Patience);

  enum class Ending { Quit, Kill };
  // Ends the game and starts it again on the same data folder. A killed game keeps only what it had committed.
  void Restart(Ending ending);
  // Quits, and starts on the data folder of the "first" or the "second" device, or of a "new" one that nobody has
  // played on. The local server comes along.
  void ChangeDevice(const std::string& name);

  // The game dies as it sends its next request for the path, or as that request's answer comes, and starts again
  // (offline or online when told so), however often it restarts before. The command running then ends, and those after
  // it up to `AwaitKill` are not played, as the game that they were for is gone.
  void KillAt(const std::string& path, HttpClient::Moment moment, std::optional<bool> restartOffline);
  // Lets the game run until that kill has come, if it has not; fails if it does not come in time.
  void AwaitKill(float seconds);
  // Fails if a kill is still awaited.
  void EndScript() const;

  // The lines of the game's log at the error level on this device: those of every session on its data folder since the
  // driver began, and of the files that the folder held then. A line counts once it is saved, a moment after it is
  // logged, and the whole log is saved when the game quits.
  int ErrorLines();

 private:
  void Start();
  void Stop();
  void DieAtKillPoint();

  struct KillPoint {
    std::string path;
    HttpClient::Moment moment;
    std::optional<bool> restartOffline;
    bool hasCome = false;
  };

  Lumora::App::LaunchOptions _options;
  const std::filesystem::path _firstDevice = _options.dataFolder;
  int _newDevices = 0;
  Commands _commands;
  std::optional<KillPoint> _killPoint;
  // By data folder.
  std::map<std::filesystem::path, ErrorLineTally> _errorLines;
  int _framesSinceLogRead = 0;
  std::unique_ptr<Lumora::App::Application> _application;
  std::optional<HeadlessHost> _host;
};

// Runs the driver's own writes to files, which a disk that a script has filled for the game (`disk full`) does not
// stop. Only while the game runs no frame, so that none of its writes slips through.
void WriteAsDriver(const std::function<void()>& write);

// The commands that know only the screen.
void AddScreenCommands(Driver::Commands& commands);
// Those that know the player and the server.
void AddGameCommands(Driver::Commands& commands);
// Those that play by themselves, and read what the play was reported as.
void AddPlayCommands(Driver::Commands& commands);

}  // namespace Kelvo::Tools
