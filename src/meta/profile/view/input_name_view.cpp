/*
 * Runs the name field: filters typed characters, passes the field's events on to the popup, and
 * judges the whole name when it is to be saved. Typing is checked one character at a time, while
 * length is checked only on the whole text, so a name may be too short or too long until then. The
 * filter and events work between OnEnableInteraction and OnDisableInteraction. Each refusal ends
 * in the one shared tooltip, with texts taken from the terms.
 */
#include "meta/profile/view/input_name_view.h"

#include <re2/re2.h>

#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "engine/widgets/text_field.h"
#include "foundation/log/kelvo_logger.h"
#include "ui/widgets/tooltips.h"

namespace Kelvo::Lumora::Profile {
namespace {

const ViewRegistration<InputNameView> Registration;

constexpr const char* WrongLengthMoreTextKey = "Popup/change_name_warning_length_more";
constexpr const char* WrongLengthLessTextKey = "Popup/change_name_warning_length_less";
constexpr const char* NameChangeTooltipKey = "Popup/name_change_tooltip_text";
constexpr const char* FailedTextKey = "Popup/failed";
constexpr const char* SaveFailedTextKey = "Popup/save_failed";

// Hiragana, katakana, the CJK ideographs, their compatibility forms and radicals, and ASCII letters and digits.
const RE2& NamePattern() {
  // Compiled on the first call and kept for later ones. The trailing + makes an empty text fail.
  static const RE2 pattern(
      "[\\x{3041}-\\x{3096}\\x{30A0}-\\x{30FF}\\x{3400}-\\x{4DB5}\\x{4E00}-\\x{9FCB}\\x{F900}-\\x{FA6A}"
      "\\x{2E80}-\\x{2FD5}a-zA-Z0-9]+");
  return pattern;
}

const RE2& LetterOrDigit() {
  static const RE2 pattern("[\\p{Lu}\\p{Ll}\\p{Lo}\\p{Nd}]");
  return pattern;
}

// RE2 reads UTF-8, so a typed code point is encoded first. U+3042 takes the three-byte branch and
// becomes E3 81 82. The caller keeps the code within 0x10FFFF.
std::string Utf8(char32_t code) {
  std::string text;
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | code >> 6);
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | code >> 12);
    text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | code >> 18);
    text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
  return text;
}

}  // namespace

namespace PlayerNameValidator {

bool IsValid(char32_t character) {
  return character != 0 && character <= 0x10FFFF && RE2::FullMatch(Utf8(character), LetterOrDigit());
}

int Length(std::string_view text) {
  int units = 0;
  for (const char byte : text) {
    // As a plain char, which may be signed, bytes from 0x80 up could be negative and the
    // comparison with 0xF0 would fail.
    const auto value = static_cast<unsigned char>(byte);
    // Continuation bytes are not counted, so each character counts once at its lead byte. A lead
    // byte from 0xF0 up starts a character beyond U+FFFF, which takes two UTF-16 units: one ASCII
    // letter, one kana and one emoji make 1 + 1 + 2 = 4.
    if ((value & 0xC0) != 0x80) ++units;
    if (value >= 0xF0) ++units;
  }
  return units;
}

}  // namespace PlayerNameValidator

bool InputNameView::IsRegexMatch(std::string_view text) { return RE2::FullMatch(text, NamePattern()); }

bool InputNameView::ValidateAddedChar(char32_t character) {
  // Both tests are needed. The katakana middle dot U+30FB lies within the pattern's ranges but is
  // neither letter nor digit; a Cyrillic letter passes the first test and fails the pattern.
  return PlayerNameValidator::IsValid(character) && IsRegexMatch(Utf8(character));
}

const std::string& InputNameView::Text() const { return _nameInputField->GetText(); }

void InputNameView::SetText(std::string text) { _nameInputField->SetText(std::move(text)); }

void InputNameView::SetInteractable(bool interactable) {
  _interactable = interactable;
  _nameInputField->SetEnabled(interactable);
}

void InputNameView::ActivateInputField() {
  if (_interactable) _nameInputField->SetFocused(true);
}

void InputNameView::OnEnableInteraction() {
  // A repeated call changes nothing, so the handlers are not subscribed twice.
  if (std::exchange(_isConnected, true)) return;
  _nameInputField->Changed.Subscribe(this, [this](const std::string&) { OnTextChangedEvent.Raise(); });
  _nameInputField->EditEnded.Subscribe(this, [this](const std::string& text) {
    OnEditEndEvent.Raise(text);
    KelvoLogger::Info("EditEnd the text {0}", text);
  });
  _nameInputField->Selected.Subscribe(this, [this](const std::string& text) { OnSelectEvent.Raise(text); });
  _nameInputField->SetCharacterFilter(&InputNameView::ValidateAddedChar);
}

void InputNameView::OnDisableInteraction() {
  if (!std::exchange(_isConnected, false)) return;
  _nameInputField->Changed.Unsubscribe(this);
  _nameInputField->EditEnded.Unsubscribe(this);
  _nameInputField->Selected.Unsubscribe(this);
  _nameInputField->SetCharacterFilter({});
}

bool InputNameView::IsNameValid() {
  const int length = PlayerNameValidator::Length(Text());
  if (length < MinCharLimit) {
    // Lengths 3 to 12 are accepted. The texts get the nearest refused length, 2 here and 13 below.
    // They are known only at run time, hence fmt::runtime; a missing term gives an empty tooltip.
    ShowTooltip(fmt::format(fmt::runtime(_terms->Find(WrongLengthMoreTextKey).value_or("")), MinCharLimit - 1));
    return false;
  }
  if (length > MaxCharLimit) {
    ShowTooltip(fmt::format(fmt::runtime(_terms->Find(WrongLengthLessTextKey).value_or("")), MaxCharLimit + 1));
    return false;
  }
  if (IsMatchingProperPattern(Text())) return true;
  // A name with refused characters is cleared and the field focused for a new try, whereas one of
  // the wrong length stays for the player to correct.
  SetText("");
  ActivateInputField();
  ShowFailTooltip();
  return false;
}

void InputNameView::ShowTooltip(std::string message) {
  _nameChangeInfoTooltip->SetText(std::move(message));
  _nameChangeInfoTooltip->ToggleTooltip(true);
}

void InputNameView::ShowFailTooltip() { ShowTooltip(_terms->Find(FailedTextKey).value_or("")); }

void InputNameView::ShowSaveFailedTooltip() { ShowTooltip(_terms->Find(SaveFailedTextKey).value_or("")); }

void InputNameView::ShowNameChangePermissionTooltip() { ShowTooltip(_terms->Find(NameChangeTooltipKey).value_or("")); }

}  // namespace Kelvo::Lumora::Profile
