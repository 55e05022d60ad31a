/*
 * Loads named SVG pictures from a JSON file on first use and wraps a requested one in a nested svg
 * element, with ids of its own.
 */
#include "tools/content/builder/picture_set.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/assets/files.h"
#include "tools/content/builder/source_text.h"

namespace Kelvo::Tools {

std::string PictureSet::Fragment(std::string_view name, float x, float y, float size) const {
  const std::scoped_lock lock(_mutex);
  // The lock covers the read and the lookup, so threads that ask together do not fill the map
  // twice.
  if (_pictures.empty()) Read();
  const auto found = _pictures.find(name);
  if (found == _pictures.end()) throw std::runtime_error(fmt::format("there is no picture named '{}'", name));

  // Pictures reuse one another's ids, and several may share a document.
  std::string body = found->second.body;
  // In a picture named sun, id="a" becomes id="picture-sun-a" and url(#a) becomes
  // url(#picture-sun-a), so references still meet their ids.
  for (const std::string_view mention : {" id=\"", "url(#", "href=\"#"}) {
    body = ReplaceAll(std::move(body), mention, fmt::format("{}picture-{}-", mention, name));
  }
  return fmt::format(R"(<svg xmlns:xlink="http://www.w3.org/1999/xlink" x="{0}" y="{1}" width="{2}" height="{2}" )"
                     R"(viewBox="{3}">{4}</svg>)",
                     x, y, size, found->second.viewBox, body);
}

void PictureSet::Read() const {
  const auto set = nlohmann::json::parse(Engine::ReadAssetFile(_file));
  const float width = set.at("width");
  const float height = set.at("height");
  for (const auto& [name, icon] : set.at("icons").items()) {
    _pictures[name] = {fmt::format("{} {} {} {}", icon.value("left", 0.f), icon.value("top", 0.f),
                                   icon.value("width", width), icon.value("height", height)),
                       icon.at("body")};
  }
  // An alias gets a copy of its parent. One whose parent is not found is left out, and Fragment
  // then throws for it.
  for (const auto& [name, alias] : set.at("aliases").items()) {
    const auto parent = _pictures.find(alias.at("parent").get<std::string>());
    if (parent != _pictures.end()) _pictures[name] = parent->second;
  }
}

}  // namespace Kelvo::Tools
