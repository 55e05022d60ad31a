#pragma once

#include <map>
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

  // Nothing for a missing term, which is not the same as an empty one.
  std::optional<std::string> Find(std::string_view key);
  // The key itself for a missing term, so that the gap shows on screen.
  std::string Get(std::string_view key);
  // Every term of the language, by key.
  const std::map<std::string, std::string, std::less<>>& All();

  const std::string& Language();
  // Remembered for the next run. A language without a table means English.
  void SetLanguage(std::string_view language);

  Event<> LanguageChanged;

 private:
  void EnsureLoaded();
  void LoadTable(std::string_view language);

  using Table = std::map<std::string, std::string, std::less<>>;

  Inject<AssetStore> _assets{this};
  Inject<Settings> _settings{this};
  std::string _language;
  Table _texts;
  // The table of the language chosen before, kept for the way back: reading and parsing it again, and freeing the one
  // of the language left, took 1 ms of the frame in which the player chose it.
  std::string _languageBefore;
  Table _textsBefore;
};

}  // namespace Kelvo::Engine
