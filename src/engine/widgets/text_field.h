#pragma once

#include <functional>
#include <string>

#include "engine/graphics/text.h"
#include "engine/input/input.h"

namespace Kelvo::Engine {

// A text that the player types, at its end, after tapping it. Its children are "Text", "Placeholder" and "Caret".
//
// Attributes: max-length (characters), multiline.
class TextField final : public HitArea {
 public:
  const std::string& GetText() const { return _value; }
  void SetText(std::string text);
  bool IsFocused() const { return _input->KeyboardFocus() == &GetNode(); }
  void SetFocused(bool focused);
  // Whether a character that the player types may join the text; the others are dropped. None lets all in.
  void SetCharacterFilter(std::function<bool(char32_t)> filter) { _filter = std::move(filter); }

  Event<std::string> Changed;
  // With the text as it stands when the field gains or loses the keyboard.
  Event<std::string> Selected;
  Event<std::string> EditEnded;

 private:
  void Configure(const Attributes& attributes) override;
  void OnAwake() override;
  void OnUpdate() override;
  // Its caret blinks while it has the keyboard: a frame for each blink, and one more while what it shows moves.
  bool IsStill() const override { return !IsFocused(); }
  UpdateDue NextUpdate() const override;
  void OnDisable() override { SetFocused(false); }
  void OnClick() override { SetFocused(true); }
  void OnTyped(const std::string& text);
  void OnComposed(const std::string& text);
  void OnKey(WindowEvents::Key key);
  void Show();

  Inject<Input> _input{this};
  Child<Text> _text{this, "Text"};
  Child<Node> _placeholder{this, "Placeholder"};
  Child<Node> _caret{this, "Caret"};
  std::string _value;
  // What the input method has not confirmed yet.
  std::string _composition;
  std::function<bool(char32_t)> _filter;
  int _maxLength = 0;
  bool _isMultiline = false;
  // Where the caret was put in the last update, and whether it or the text moved then.
  Vec2 _caretAt;
  bool _isMoving = true;
};

}  // namespace Kelvo::Engine
