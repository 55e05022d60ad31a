/*
 * Turns the text of a template node's attributes into typed values. The getters reach an attribute
 * through Find, which marks it as read, and then parse it. Malformed text ends in Fail, which does
 * not return, so the code after a check may rely on it. Names of colours and sprites are looked up
 * in the Templates given at construction. An Attributes only points at its Element and Templates,
 * so both must outlive it.
 */
#include "engine/scene/attributes.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/assets/sprite.h"
#include "engine/scene/element.h"
#include "engine/scene/templates.h"

namespace Kelvo::Engine {
namespace {

// Fractions of width and height, with y growing upwards: the top is 1 and the bottom 0.
constexpr std::pair<std::string_view, Vec2> Places[] = {
    {"center", {0.5f, 0.5f}}, {"top", {0.5f, 1}},      {"bottom", {0.5f, 0}},
    {"left", {0, 0.5f}},      {"right", {1, 0.5f}},    {"top-left", {0, 1}},
    {"top-right", {1, 1}},    {"bottom-left", {0, 0}}, {"bottom-right", {1, 0}},
};

// Far beyond any screen, and small enough for every later conversion.
constexpr float LargestNumber = 1e9f;

// Succeeds only if the number takes up the whole text, so 12 passes and 12px does not.
template <class T, class... Base>
bool ParseWhole(std::string_view text, T& value, Base... base) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

const std::string* Attributes::Find(std::string_view name) const {
  const Element::Attribute* attribute = _element->Find(name);
  if (!attribute) return nullptr;
  attribute->isRead = true;
  return &attribute->value;
}

// Asking counts as reading too, since Find sets the mark.
bool Attributes::Has(std::string_view name) const { return Find(name) != nullptr; }

std::string Attributes::GetText(std::string_view name, std::string_view fallback) const {
  const std::string* value = Find(name);
  return value ? *value : std::string(fallback);
}

std::vector<std::string> Attributes::GetWords(std::string_view name) const { return SplitWords(GetText(name)); }

std::vector<float> Attributes::GetNumbers(std::string_view name) const {
  std::vector<float> numbers;
  for (const std::string& word : GetWords(name)) {
    float& number = numbers.emplace_back();
    // The comparison is negated so that NaN, which from_chars accepts and which compares false
    // with everything, is refused as well.
    if (!ParseWhole(word, number) || !(std::abs(number) <= LargestNumber)) {
      Fail(fmt::format("\"{}\" in {} is no number", word, name));
    }
  }
  return numbers;
}

float Attributes::GetFloat(std::string_view name, float fallback) const {
  if (!Has(name)) return fallback;
  const std::vector<float> numbers = GetNumbers(name);
  if (numbers.size() != 1) Fail(fmt::format("{} needs one number", name));
  return numbers.front();
}

int Attributes::GetInt(std::string_view name, int fallback) const {
  const std::string* value = Find(name);
  // Parses straight into `fallback`, which keeps the caller's value if the attribute is absent.
  if (value && !ParseWhole(*value, fallback)) Fail(fmt::format("{} needs a whole number", name));
  return fallback;
}

bool Attributes::GetBool(std::string_view name, bool fallback) const {
  const std::string* value = Find(name);
  if (!value) return fallback;
  if (*value != "true" && *value != "false") Fail(fmt::format("{} needs true or false", name));
  return *value == "true";
}

Vec2 Attributes::GetVec2(std::string_view name, Vec2 fallback) const {
  if (!Has(name)) return fallback;
  const std::vector<float> numbers = GetNumbers(name);
  if (numbers.empty() || numbers.size() > 2) Fail(fmt::format("{} needs one or two numbers", name));
  // With one number, front and back are the same element: "2" gives {2, 2} and "2 3" gives {2, 3}.
  return {numbers.front(), numbers.back()};
}

Vec2 Attributes::GetPlace(std::string_view name, Vec2 fallback) const {
  const std::string value = GetText(name);
  for (const auto& [word, place] : Places) {
    if (value == word) return place;
  }
  // An absent attribute gives an empty text that matches no place, so it also ends up here and
  // receives the fallback.
  return GetVec2(name, fallback);
}

Color Attributes::GetColor(std::string_view name, Color fallback) const {
  const std::string* value = Find(name);
  return value ? ParseColor(*value) : fallback;
}

Sprite Attributes::GetSprite(std::string_view name) const { return ParseSprite(GetText(name)); }

Color Attributes::ParseColor(std::string_view text) const {
  if (const std::optional<Color> named = _templates->FindColor(text)) return *named;
  uint32_t hex = 0;
  if (text.starts_with('#') && ParseWhole(text.substr(1), hex, 16)) {
    // The length includes the #, so a short form such as #fff parses as a number but still fails
    // below.
    if (text.size() == 7) return Color::Rgb(hex);
    // For #ff800080 the shift leaves ff8000 as the colour, and the last two digits give an alpha
    // of 128 / 255, about 0.5.
    if (text.size() == 9) return Color::Rgb(hex >> 8, (hex & 255) / 255.f);
  }
  Fail(fmt::format("\"{}\" is no colour", text));
}

Sprite Attributes::ParseSprite(std::string_view spriteName) const {
  if (spriteName.empty()) return {};
  Sprite sprite = _templates->FindSprite(spriteName);
  if (!sprite) Fail(fmt::format("there is no sprite \"{}\"", spriteName));
  return sprite;
}

std::vector<Attributes> Attributes::GetChildren(std::string_view tag) const {
  std::vector<Attributes> children;
  for (const Element& child : _element->children) {
    if (child.tag != tag) continue;
    // Only children with the requested tag are marked as read; the others keep their mark as it
    // was.
    child.isRead = true;
    children.emplace_back(child, *_templates);
  }
  return children;
}

uint64_t Attributes::Identity() const { return _element->serial.Value(); }

void Attributes::Fail(std::string_view problem) const { _element->Fail(problem); }

}  // namespace Kelvo::Engine
