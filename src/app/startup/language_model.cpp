#include "app/startup/language_model.h"

#include <algorithm>

#include "engine/runtime/names.h"

namespace Kelvo::Lumora::App {

void LanguageModel::Init(std::string_view languageKey) {
  // Searches the available languages, not the whole enum: "Japanese" is found, while "German" and
  // "japanese" both end up as English.
  const auto found = std::ranges::find(AvailableLanguages, languageKey, EnumName<PMLanguage>);
  _currentLanguage = found == AvailableLanguages.end() ? PMLanguage::English : *found;
}

std::string LanguageModel::CurrentLanguageKey() const { return EnumName(_currentLanguage); }

}  // namespace Kelvo::Lumora::App
