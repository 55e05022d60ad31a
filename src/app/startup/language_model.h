#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/runtime/object.h"

namespace Kelvo::Lumora::App {

// The names are the keys by which the term tables know the languages.
enum class PMLanguage { English, German, Spanish, French, Japanese };

class LanguageModel final : public Object {
 public:
  static constexpr std::array AvailableLanguages{PMLanguage::English, PMLanguage::Japanese};

  // Any key but that of an available language, in its exact spelling, means English.
  void Init(std::string_view languageKey);
  void ChangeLanguage(PMLanguage language) { _currentLanguage = language; }
  PMLanguage CurrentLanguage() const { return _currentLanguage; }
  std::string CurrentLanguageKey() const;

 private:
  PMLanguage _currentLanguage = PMLanguage::English;
};

}  // namespace Kelvo::Lumora::App
