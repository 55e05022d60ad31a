#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Kelvo::Engine {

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
};

// Splits at spaces and commas.
std::vector<std::string> SplitWords(std::string_view text);

}  // namespace Kelvo::Engine
