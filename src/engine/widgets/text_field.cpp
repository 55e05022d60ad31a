/*
 * Edits one value at its end and shows it with a caret behind it. The input handlers act only
 * while the field has the keyboard, and each change of the value goes through `SetText`, which
 * cleans, shortens and shows it. An unconfirmed composition is shown after the value but never
 * stored in it. `Show` marks the field as moving, `OnUpdate` then slides the text and places the
 * caret, and `NextUpdate` works out when the caret next blinks.
 */
#include "engine/widgets/text_field.h"

#include "engine/runtime/runtime.h"

namespace Kelvo::Engine {
namespace {

constexpr int DefaultMaxLength = 2000;
constexpr double BlinkPeriod = 1;
// A frame asked for at a blink may come a hair early on the clock: it shows the blink all the same.
constexpr double BlinkTolerance = 1e-3;

// In UTF-8 the bytes after a character's first have 10 as their top bits, so counting the other
// bytes counts characters without decoding.
bool StartsCharacter(char byte) { return (byte & 0xc0) != 0x80; }

// Calls `visit` with each character and its bytes; a broken sequence stands for itself, byte by byte.
template <class Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // The length is checked first: `substr` would quietly shorten a cut-off tail, and the decoding
    // loop would then read past the end.
    if (at + length > text.size() || (length > 1 && !std::ranges::all_of(text.substr(at + 1, length - 1),
                                                                         [](char b) { return (b & 0xc0) == 0x80; }))) {
      visit(0xFFFD, text.substr(at, 1));
      ++at;
      continue;
    }
    // The mask keeps the lead byte's payload bits. For 0xC3 0xA9 it leaves 3, and 3 << 6 | 0x29
    // gives 0xE9.
    char32_t character = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) character = character << 6 | (text[at + i] & 0x3F);
    visit(character, text.substr(at, length));
    at += length;
  }
}

int CountCharacters(std::string_view text) { return static_cast<int>(std::ranges::count_if(text, StartsCharacter)); }

std::string FirstCharacters(std::string text, int count) {
  // Stops at the first byte of the character after the last one kept, so no character is split.
  // With a count of 2, "abc" is cut at "c".
  const auto end = std::ranges::find_if(text, [&count](char byte) { return StartsCharacter(byte) && --count < 0; });
  text.erase(end, text.end());
  return text;
}

// A text that has outgrown its rectangle slides left or up, so that the player sees what they type.
void SlideEndIntoView(Text& text) {
  constexpr Vec2 RoomInEms{0.2f, 0.3f};
  const Vec2 room = RoomInEms * text.FontSize();
  const Vec2 end = text.EndPosition();
  const Rect box = text.GetNode().LocalRect();
  // With the box's right edge at 100, a font size of 20 and the text's end at 130, x becomes 100 -
  // 4 - 130 = -34. A text that fits stays at 0.
  text.GetNode().SetAnchoredPosition(
      {std::min(0.f, box.max.x - room.x - end.x), std::max(0.f, box.min.y + room.y - end.y)});
}

}  // namespace

void TextField::Configure(const Attributes& attributes) {
  HitArea::Configure(attributes);
  _maxLength = attributes.GetInt("max-length", DefaultMaxLength);
  _isMultiline = attributes.GetBool("multiline");
}

void TextField::OnAwake() {
  _input->PointerDown.Subscribe(this, [this](Vec2 position) {
    if (!Contains(position)) SetFocused(false);
  });
  _input->TextTyped.Subscribe(this, &TextField::OnTyped);
  _input->TextComposed.Subscribe(this, &TextField::OnComposed);
  _input->KeyPressed.Subscribe(this, &TextField::OnKey);
}

// The byte is taken as unsigned because a signed one from 0x80 up would compare below a space, and
// characters outside ASCII would be erased. Control bytes go before the cut, so they don't use up
// the maximum length.
void TextField::SetText(std::string text) {
  // Pasted text may hold tabs and carriage returns, which would be sent without ever being seen.
  std::erase_if(text, [this](unsigned char byte) { return byte < ' ' && !(_isMultiline && byte == '\n'); });
  const std::string former = std::exchange(_value, FirstCharacters(std::move(text), _maxLength));
  _composition.clear();
  Show();
  if (_value != former) Changed.Raise(_value);
}

void TextField::SetFocused(bool focused) {
  // Also keeps a field without focus, when disabled or when the pointer goes down elsewhere, from
  // taking the keyboard away from another field.
  if (focused == IsFocused()) return;
  _input->SetKeyboardFocus(focused ? &GetNode() : nullptr);
  _composition.clear();
  Show();
  (focused ? Selected : EditEnded).Raise(_value);
}

void TextField::OnTyped(const std::string& text) {
  if (!IsFocused()) return;
  // The filter applies to typed text only, not to what callers pass to `SetText`. Either way
  // `SetText` clears the composition, which the typed text replaces.
  if (!_filter) return SetText(_value + text);
  std::string accepted;
  ForEachCharacter(text, [&](char32_t character, std::string_view bytes) {
    if (_filter(character)) accepted += bytes;
  });
  SetText(_value + accepted);
}

void TextField::OnComposed(const std::string& text) {
  if (!IsFocused()) return;
  _composition = text;
  Show();
}

void TextField::OnKey(WindowEvents::Key key) {
  // During a composition, keys must not edit the confirmed value or end the editing.
  if (!IsFocused() || !_composition.empty()) return;
  if (key == WindowEvents::Key::Backspace) {
    SetText(FirstCharacters(_value, CountCharacters(_value) - 1));
  } else if (key == WindowEvents::Key::Enter && _isMultiline) {
    SetText(_value + '\n');
  } else {
    SetFocused(false);
  }
}

void TextField::Show() {
  _text->SetText(_value + _composition);
  _placeholder->SetActive(_text->GetText().empty());
  _isMoving = true;
}

void TextField::OnUpdate() {
  const double now = GetRuntime().Time(Clock::Unscaled) + BlinkTolerance;
  _caret->SetVisible(IsFocused() && std::fmod(now, BlinkPeriod) < BlinkPeriod / 2);
  const Vec2 slidFrom = _text->GetNode().AnchoredPosition();
  // Slides before the caret's world position is taken, as that depends on where the text's node
  // now lies.
  SlideEndIntoView(*_text);
  const Vec2 caretAt = _text->GetNode().ToWorld(_text->EndPosition());
  if (IsFocused()) _caret->SetWorldPosition(caretAt);
  _isMoving = caretAt != std::exchange(_caretAt, caretAt) || _text->GetNode().AnchoredPosition() != slidFrom;
}

UpdateDue TextField::NextUpdate() const {
  if (_isMoving) return {};
  // The caret shows or hides at the next half period of the unscaled clock.
  const float timeScale = GetRuntime().TimeScale();
  if (timeScale <= 0) return {};
  const double half = BlinkPeriod / 2;
  // At 3.2 s the remainder is 0.201, so the next blink is 0.299 s away.
  const double untilBlink = half - std::fmod(GetRuntime().Time(Clock::Unscaled) + BlinkTolerance, half);
  // Converts the wait to scaled time: at a time scale of 2 it becomes 0.598. A stopped clock has
  // no such conversion, hence the earlier return.
  return {static_cast<float>(untilBlink * static_cast<double>(timeScale)), true};
}

}  // namespace Kelvo::Engine
