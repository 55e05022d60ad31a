/*
 * Reads template XML into a tree of elements that own their text, so nothing refers to the
 * parser's document afterwards. Each element records its file and line, which Fail puts in front
 * of every problem it reports. Lookups go through Find, and Set relies on Take to keep attribute
 * names unique.
 */
#include "engine/scene/element.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <pugixml.hpp>

#include "engine/scene/attributes.h"
#include "engine/scene/tree_search.h"

namespace Kelvo::Engine {

namespace {

constexpr int MaxDepth = 64;

int LineAt(std::string_view xml, ptrdiff_t offset) {
  return 1 + static_cast<int>(std::ranges::count(xml.substr(0, std::max<ptrdiff_t>(offset, 0)), '\n'));
}

Element Convert(pugi::xml_node source, std::string_view xml, const std::string& file, int depth) {
  Element element{.tag = source.name(), .file = file, .line = LineAt(xml, source.offset_debug())};
  // The root has depth 0, so 65 levels pass and the next one fails. The limit also bounds this
  // recursion.
  if (depth > MaxDepth) element.Fail("it is nested too deeply");
  for (const pugi::xml_attribute attribute : source.attributes()) element.Set({attribute.name(), attribute.value()});
  for (const pugi::xml_node child : source.children()) {
    if (child.type() == pugi::node_element) element.children.push_back(Convert(child, xml, file, depth + 1));
  }
  return element;
}

}  // namespace

Element Element::Parse(std::string_view xml, const std::string& file) {
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
  if (!result) throw TemplateError(fmt::format("{}:{}: {}.", file, LineAt(xml, result.offset), result.description()));
  return Convert(document.document_element(), xml, file, 0);
}

const Element::Attribute* Element::Find(std::string_view name) const {
  const auto found = std::ranges::find(attributes, name, &Attribute::name);
  return found == attributes.end() ? nullptr : &*found;
}

std::string_view Element::ValueOf(std::string_view name) const {
  const Attribute* attribute = Find(name);
  return attribute ? std::string_view(attribute->value) : std::string_view();
}

void Element::Set(Attribute attribute) {
  // Of two attributes with one name the later wins, and it moves to the end of the list.
  Take(attribute.name);
  attributes.push_back(std::move(attribute));
}

std::string Element::Take(std::string_view name) {
  // Copied before the erasure, which would leave the view dangling. A missing attribute gives an
  // empty string, just as an empty one does.
  std::string value(ValueOf(name));
  std::erase_if(attributes, [name](const Attribute& attribute) { return attribute.name == name; });
  return value;
}

Element* Element::FindNode(std::string_view path) {
  // Data elements offer an empty name, but their children are still searched.
  return FindByPath(
      this, path, [](Element* element) { return element->IsNode() ? element->ValueOf("name") : std::string_view(); },
      [](Element* element, std::vector<Element*>& queue) {
        for (Element& child : element->children) queue.push_back(&child);
      });
}

void Element::Fail(std::string_view problem) const {
  const std::string_view name = ValueOf("name");
  throw TemplateError(
      fmt::format("{}:{}: <{}{}>: {}.", file, line, tag, name.empty() ? "" : fmt::format(" \"{}\"", name), problem));
}

std::vector<std::string> SplitWords(std::string_view text) {
  constexpr std::string_view Separators = " ,\n\t";
  std::vector<std::string> words;
  // A run of separators counts as one, so "1, 2" gives "1" and "2", and blank text gives no words.
  // After the last word `end` is npos, which makes the next search return npos and ends the loop.
  for (size_t start = text.find_first_not_of(Separators); start != text.npos;) {
    const size_t end = text.find_first_of(Separators, start);
    words.emplace_back(text.substr(start, end - start));
    start = text.find_first_not_of(Separators, end);
  }
  return words;
}

uint64_t ElementSerial::Next() {
  // Templates may be read on any thread.
  static std::atomic<uint64_t> last = 0;
  return ++last;
}

}  // namespace Kelvo::Engine
