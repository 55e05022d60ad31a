#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvo::Engine {

// A number that no other element of the run has had: it goes with an element that moves, and a copy gets one of its
// own. What is kept for an element is found by it, where an address could be that of an element freed before.
class ElementSerial {
 public:
  ElementSerial() : _value(Next()) {}
  ElementSerial(const ElementSerial&) : _value(Next()) {}
  ElementSerial(ElementSerial&&) noexcept = default;
  ElementSerial& operator=(const ElementSerial&) {
    _value = Next();
    return *this;
  }
  ElementSerial& operator=(ElementSerial&&) noexcept = default;
  ~ElementSerial() = default;

  uint64_t Value() const { return _value; }

 private:
  static uint64_t Next();

  uint64_t _value;
};

// One element of a template file: a node if its tag starts with a capital, otherwise data for that node's components.
struct Element {
  struct Attribute {
    std::string name;
    std::string value;
    mutable bool isRead = false;
  };

  // Throws TemplateError.
  static Element Parse(std::string_view xml, const std::string& file);

  bool IsNode() const { return tag.front() >= 'A' && tag.front() <= 'Z'; }
  const Attribute* Find(std::string_view name) const;
  std::string_view ValueOf(std::string_view name) const;
  void Set(Attribute attribute);
  // Removes the attribute and returns its value.
  std::string Take(std::string_view name);
  // The nearest node of that name below this one; "A/B" is the nearest B below the nearest A.
  Element* FindNode(std::string_view path);
  [[noreturn]] void Fail(std::string_view problem) const;

  std::string tag;
  std::string file;
  int line = 0;
  std::vector<Attribute> attributes;
  std::vector<Element> children;
  mutable bool isRead = false;
  ElementSerial serial;
};

// Splits at spaces and commas.
std::vector<std::string> SplitWords(std::string_view text);

}  // namespace Kelvo::Engine
