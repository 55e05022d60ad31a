#include "engine/text/terms.h"

#include <fmt/format.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/storage/settings.h"
#include "engine/text/font.h"

namespace Kelvo::Engine {
namespace {

constexpr const char* LanguageSetting = "Engine.Language";

std::string TableKey(std::string_view language) { return fmt::format("terms/{}", language); }

}  // namespace

std::optional<std::string> Terms::Find(std::string_view key) {
  EnsureLoaded();
  const auto found = _texts->find(key);
  if (found == _texts->end()) return std::nullopt;
  return found->second;
}

std::string Terms::Get(std::string_view key) { return Find(key).value_or(std::string(key)); }

const Terms::Table& Terms::All() {
  EnsureLoaded();
  return *_texts;
}

const std::string& Terms::Language() {
  EnsureLoaded();
  return _language;
}

void Terms::SetLanguage(std::string_view language) {
  const std::string before = Language();
  if (language == before) return;
  LoadTable(language);
  _settings->SetString(LanguageSetting, _language);
  if (_language == before) return;
  // The glyphs drawn for the language before, some hundreds of Japanese characters, would stay for the session. Those
  // of the characters that every language shows are kept, in a fresh page, and the texts draw the rest again beside
  // them; unless the language before drew little else.
  if (Font::IsWorthForgetting()) {
    // Unmapping the pages let go of, some megabytes, would take a millisecond of this frame, and the process's map
    // for writing, on which the driver and the decoding threads wait.
    auto released = std::make_shared<std::vector<GlyphPage::Texels>>(Font::ForgetPictures());
    RunInBackground([released] { released->clear(); }).RunSilent();
  } else if (const std::span<uint8_t> ahead = Font::MapPageForForgetting(); !ahead.empty()) {
    // The way back from this language will copy the shared glyphs into a fresh page: its rows are faulted in now, on
    // a worker, where the copies faulted them in one by one in the frame of the way back.
    RunInBackground([ahead] { GlyphAtlas::FaultIn(ahead); }).RunSilent();
  }
  LanguageChanged.Raise();
}

void Terms::EnsureLoaded() {
  if (_language.empty()) LoadTable(_settings->GetString(LanguageSetting));
}

void Terms::LoadTable(std::string_view language) {
  if (!_assets->FindEntry(TableKey(language))) language = English;
  if (language == _language) return;
  std::swap(_language, _languageBefore);
  std::swap(_texts, _textsBefore);
  if (language == _language) return;
  // A third language's table goes on a worker, as each of its terms is a block of its own.
  if (_texts && !_texts->empty())
    RunInBackground([left = std::exchange(_texts, nullptr)]() mutable { left.reset(); }).RunSilent();
  const auto ahead = _ahead.find(language);
  if (ahead != _ahead.end() && ahead->second) {
    _texts = ahead->second;
  } else {
    auto table = std::make_shared<Table>();
    nlohmann::json::parse(_assets->LoadText(TableKey(language))).get_to(*table);
    _texts = std::move(table);
  }
  // One still being read is read here, and what the worker reads goes unused.
  if (ahead != _ahead.end()) _ahead.erase(ahead);
  _language = language;
}

void Terms::ReadAhead(std::string_view language) {
  if (language == Language() || language == _languageBefore || _ahead.contains(language) ||
      !_assets->FindEntry(TableKey(language)))
    return;
  _ahead.emplace(language, nullptr);
  Read(std::string(language)).RunSilent();
}

void Terms::ForgetReadAhead() {
  // The language before is kept for a way back while the page shows: once it has closed, nothing shows that table, and
  // the page reads it ahead again as it opens.
  _languageBefore.clear();
  if (!_ahead.empty()) ReadAheadForgotten.Raise();
  if (_ahead.empty() && !_textsBefore) return;
  // Freed on a worker, as each of its terms is a block of its own.
  RunInBackground([ahead = std::exchange(_ahead, {}), before = std::exchange(_textsBefore, nullptr)]() mutable {
    ahead.clear();
    before.reset();
  }).RunSilent();
}

Task<> Terms::Read(std::string language) {
  auto table = std::make_shared<Table>();
  try {
    co_await RunInBackground(
        [table, read = _assets->Reader(TableKey(language))] { nlohmann::json::parse(read()).get_to(*table); });
  } catch (const std::exception&) {
    // A damaged table fails where it is chosen, as one not read ahead.
    co_return;
  }
  // Let go of meanwhile, or chosen and read in the frame of the press.
  const auto wanted = _ahead.find(language);
  if (wanted == _ahead.end() || wanted->second) co_return;
  wanted->second = table;
  ReadAheadArrived.Raise(language, wanted->second);
}

}  // namespace Kelvo::Engine
