#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/event.h"
#include "engine/runtime/inject.h"
#include "engine/runtime/object.h"

namespace Kelvo::Engine {

class AssetStore;
class Settings;

// The player-facing texts, by key, in the player's language.
class Terms final : public Object {
 public:
  static constexpr std::string_view English = "English";
  static constexpr std::string_view Japanese = "Japanese";

  using Table = std::map<std::string, std::string, std::less<>>;

  // Nothing for a missing term, which is not the same as an empty one.
  std::optional<std::string> Find(std::string_view key);
  // The key itself for a missing term, so that the gap shows on screen.
  std::string Get(std::string_view key);
  // Every term of the language, by key.
  const Table& All();

  const std::string& Language();
  // Remembered for the next run. A language without a table means English.
  void SetLanguage(std::string_view language);

  // Reads the table of a language that the player may choose next on a worker, as the page that chooses it opens:
  // read and parsed in the frame of the press, it took a millisecond of it. Choosing the language before it is read
  // reads it there, as without. Nothing for the language shown, one read already or one without a table.
  void ReadAhead(std::string_view language);
  // Lets go of the tables read ahead and not chosen, and of the language before, as the page that chooses closes.
  void ForgetReadAhead();

  Event<> LanguageChanged;
  // Raised on the game's thread as a table read ahead comes in, for those who work out something of a language's
  // terms ahead too: the table stays as it is for as long as anyone holds it.
  Event<std::string, std::shared_ptr<const Table>> ReadAheadArrived;
  // Raised as the tables read ahead are let go, for those who worked out something of them ahead to let it go too.
  Event<> ReadAheadForgotten;

 private:
  void EnsureLoaded();
  void LoadTable(std::string_view language);
  Task<> Read(std::string language);

  Inject<AssetStore> _assets{this};
  Inject<Settings> _settings{this};
  std::string _language;
  std::shared_ptr<const Table> _texts = std::make_shared<const Table>();
  // The table of the language chosen before, kept for the way back while the page that chose shows: reading and
  // parsing it again, and freeing the one of the language left, took 1 ms of the frame in which the player chose it.
  std::string _languageBefore;
  std::shared_ptr<const Table> _textsBefore;
  // The tables read ahead, by language; one still being read holds none yet.
  std::map<std::string, std::shared_ptr<const Table>, std::less<>> _ahead;
};

}  // namespace Kelvo::Engine
