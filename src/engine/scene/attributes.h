#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/geometry.h"
#include "engine/runtime/names.h"

namespace Kelvo::Engine {

struct Element;
struct Sprite;
class Templates;

// A fault in a template. Its message names the file and the node.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a template says about one node, for its components to read in `Configure`. Each getter returns `fallback` for
// an absent attribute and throws for a malformed one. An attribute that no component reads is an error too.
class Attributes {
 public:
  Attributes(const Element& element, Templates& templates) : _element(&element), _templates(&templates) {}

  bool Has(std::string_view name) const;
  std::string GetText(std::string_view name, std::string_view fallback = {}) const;
  // Separated by spaces or commas.
  std::vector<std::string> GetWords(std::string_view name) const;
  std::vector<float> GetNumbers(std::string_view name) const;
  float GetFloat(std::string_view name, float fallback = 0) const;
  int GetInt(std::string_view name, int fallback = 0) const;
  bool GetBool(std::string_view name, bool fallback = false) const;
  // "x y", or one number for both.
  Vec2 GetVec2(std::string_view name, Vec2 fallback = {0, 0}) const;
  // "x y" as fractions, or a place: center, top, bottom, left, right, top-left, top-right, bottom-left, bottom-right.
  Vec2 GetPlace(std::string_view name, Vec2 fallback = {0.5f, 0.5f}) const;
  // "#rrggbb", "#rrggbbaa" or a name from the palette.
  Color GetColor(std::string_view name, Color fallback = {}) const;
  // No sprite for an absent or empty attribute.
  Sprite GetSprite(std::string_view name) const;
  template <class E>
  E GetEnum(std::string_view name, E fallback = {}) const {
    if (!Has(name)) return fallback;
    const std::optional<E> value = ParseEnum<E>(GetText(name));
    if (!value) Fail(std::string(name) + " is no " + std::string(TypeName<E>()));
    return *value;
  }

  // The data elements inside this one; their tags are in lower case, such as <clip>.
  std::vector<Attributes> GetChildren(std::string_view tag) const;

  // For values inside a longer text.
  Color ParseColor(std::string_view text) const;
  Sprite ParseSprite(std::string_view spriteName) const;

  // The same for all instances of a template's node, for caching what has been parsed, and never that of another
  // element, such as one of a template read again where a freed one lay.
  uint64_t Identity() const;
  [[noreturn]] void Fail(std::string_view problem) const;

 private:
  const std::string* Find(std::string_view name) const;

  const Element* _element;
  Templates* _templates;
};

}  // namespace Kelvo::Engine
