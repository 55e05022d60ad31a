#pragma once

#include <string>

#include "engine/view.h"

namespace Kelvo::Engine {
class Terms;
class TextField;
}  // namespace Kelvo::Engine
namespace Kelvo::Lumora::Ui {
class SimpleTextTooltip;
}

namespace Kelvo::Lumora::Profile {

// What a player's name may be made of: Latin letters, digits, kana and kanji.
namespace PlayerNameValidator {

// Letters and decimal digits of any script: Unicode's Lu, Ll, Lo and Nd.
bool IsValid(char32_t character);
// In UTF-16 units, as names are limited.
int Length(std::string_view text);

}  // namespace PlayerNameValidator

// The name field of both profile popups: it drops the characters a name may not hold as they are typed, checks the
// whole name on saving, and says why in a tooltip. Its template is "InputNameView".
class InputNameView final : public Component {
 public:
  static constexpr int MinCharLimit = 3;
  static constexpr int MaxCharLimit = 12;

  // The whole text is admitted characters, at least one: hiragana, katakana, the CJK ideographs, their compatibility
  // forms and radicals, ASCII letters and digits.
  static bool IsRegexMatch(std::string_view text);
  // What a whole name must be; the same test.
  static bool IsMatchingProperPattern(std::string_view name) { return IsRegexMatch(name); }
  // A letter or digit that the pattern admits, for one character typed.
  static bool ValidateAddedChar(char32_t character);

  const std::string& Text() const;
  void SetText(std::string text);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  void ActivateInputField();

  // The owning popup calls these as it starts and stops taking input; only in between are characters filtered and
  // the events raised.
  void OnEnableInteraction();
  void OnDisableInteraction();

  // Explains a refusal in the tooltip, and may clear the field.
  bool IsNameValid();
  void ShowTooltip(std::string message);
  void ShowFailTooltip();
  void ShowSaveFailedTooltip();
  void ShowNameChangePermissionTooltip();

  Event<> OnTextChangedEvent;
  Event<std::string> OnEditEndEvent;
  Event<std::string> OnSelectEvent;

 private:
  Inject<Terms> _terms{this};
  Child<TextField> _nameInputField{this, "Field"};
  Child<Ui::SimpleTextTooltip> _nameChangeInfoTooltip{this, "NameTooltip"};
  bool _interactable = true;
  bool _isConnected = false;
};

}  // namespace Kelvo::Lumora::Profile
