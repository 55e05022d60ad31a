/*
 * Turns SVG text into sprite bitmaps. ExpandVariants works on the text, before any drawing, and
 * makes one SVG of each variant; DrawSprite then parses one, fills in missing root attributes,
 * replaces its <picture> elements, prints the changed document and has librsvg draw it. Faults are
 * thrown as plain runtime errors without a file name, except in ExpandVariants, which knows the
 * art's source and puts it in front.
 */
#include "tools/content/builder/svg.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>

namespace Kelvo::Tools {
namespace {

constexpr int LargestSide = 4096;

pugi::xml_document ParseXml(std::string_view text) {
  pugi::xml_document document;
  const auto result = document.load_buffer(text.data(), text.size());
  if (!result) {
    // The parser gives a byte offset; the line is one more than the number of line breaks before
    // it.
    const auto line = 1 + std::ranges::count(text.substr(0, result.offset), '\n');
    throw std::runtime_error(fmt::format("line {}: {}", line, result.description()));
  }
  return document;
}

std::string Print(const pugi::xml_document& document) {
  std::ostringstream text;
  document.print(text, "", pugi::format_raw);
  return text.str();
}

// Each <picture> becomes a group, which keeps its other attributes (transform, opacity, filter).
void EmbedPictures(pugi::xml_node svg, const PictureSet& pictures) {
  // The matches are collected before the loop changes the tree, so a <picture> inside an inserted
  // fragment is not expanded in turn.
  for (const auto& match : svg.select_nodes("//picture")) {
    pugi::xml_node node = match.node();
    // Without a size the picture takes the width of the whole SVG, which is how the <picture> of
    // PictureArt fills its square.
    const std::string fragment = pictures.Fragment(node.attribute("name").value(), node.attribute("x").as_float(),
                                                   node.attribute("y").as_float(),
                                                   node.attribute("size").as_float(svg.attribute("width").as_float()));
    node.set_name("g");
    node.append_buffer(fragment.data(), fragment.size());
  }
}

// "8" gives all four edges 8, and an empty text leaves the border at its defaults. Two or three
// numbers, or text with no number, are refused.
Engine::SpriteBorder ParseBorder(const char* text, glm::vec2 size) {
  std::istringstream stream(text);
  const std::vector<float> edges{std::istream_iterator<float>(stream), {}};
  Engine::SpriteBorder border;
  if (edges.size() == 1) {
    border = {edges[0], edges[0], edges[0], edges[0]};
  } else if (edges.size() == 4) {
    border = {edges[0], edges[1], edges[2], edges[3]};
  } else if (*text != '\0') {
    throw std::runtime_error("the border must be one number, or four: left top right bottom");
  }
  // Compared in the SVG's own units, not in pixels. Opposite edges may meet, but not overlap: left
  // 16 and right 16 fit a width of 32.
  if (border.left + border.right > size.x || border.top + border.bottom > size.y) {
    throw std::runtime_error("the border is larger than the sprite");
  }
  return border;
}

Engine::Bitmap Rasterise(const std::string& svg, int width, int height) {
  g_autoptr(GError) error = nullptr;
  const std::unique_ptr<RsvgHandle, void (*)(void*)> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
  if (!handle) throw std::runtime_error(error->message);

  auto bitmap = Engine::Bitmap::Blank(width, height);
  // Cairo draws straight into the bitmap's memory, with rows that follow each other without
  // padding. The bitmap must therefore outlive the surface, and the surface is destroyed before
  // the pixels are changed below.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(bitmap.pixels.data(), CAIRO_FORMAT_ARGB32, width,
                                                                 height, width * Engine::Bitmap::BytesPerPixel);
  cairo_t* canvas = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  // The document is scaled to fit the viewport, which is how a density above 1 gives more pixels.
  const bool drawn = rsvg_handle_render_document(handle.get(), canvas, &viewport, &error);
  cairo_destroy(canvas);
  cairo_surface_destroy(surface);
  // Checked after the canvas and the surface are released, so that a failure does not leak them.
  if (!drawn) throw std::runtime_error(error->message);

  // Cairo's pixels are premultiplied already, but have blue first.
  uint8_t* const end = bitmap.pixels.data() + bitmap.pixels.size();
  for (uint8_t* pixel = bitmap.pixels.data(); pixel != end; pixel += Engine::Bitmap::BytesPerPixel) {
    std::swap(pixel[0], pixel[2]);
  }
  return bitmap;
}

}  // namespace

std::vector<SpriteArt> ExpandVariants(const SpriteArt& art) {
  pugi::xml_document document;
  try {
    document = ParseXml(art.svg);
  } catch (const std::exception& error) {
    throw ContentError(fmt::format("{}: {}", art.source, error.what()));
  }
  std::vector<SpriteArt> variants;
  for (const pugi::xml_node variant : document.document_element().children("variant")) {
    std::string svg = art.svg;
    for (const pugi::xml_attribute value : variant.attributes()) {
      // A variant with name="red" and fill="#f00" turns "{name}" into "red" and "{fill}" into
      // "#f00" throughout the text. Values go in by the order of the attributes, so one that holds
      // the placeholder of a later attribute has it filled in as well.
      svg = ReplaceAll(std::move(svg), fmt::format("{{{}}}", value.name()), value.value());
    }
    variants.push_back({variant.attribute("name").value(), std::move(svg), art.source});
  }
  if (variants.empty()) return {art};
  return variants;
}

SpriteArt PictureArt(std::string name, std::string_view picture, float size, std::string source) {
  return {std::move(name), fmt::format(R"(<svg width="{0}" height="{0}"><picture name="{1}"/></svg>)", size, picture),
          std::move(source)};
}

DrawnSprite DrawSprite(std::string name, std::string_view svg, const PictureSet& pictures) {
  const pugi::xml_document document = ParseXml(svg);
  pugi::xml_node root = document.child("svg");
  const glm::vec2 size{root.attribute("width").as_float(), root.attribute("height").as_float()};
  // A width of 33 at density 1.5 gives 49.5, so 50 pixels, while the region's size stays 33.
  const glm::vec2 extent = glm::ceil(size * root.attribute("density").as_float(1));
  // Put as a negation so that NaN fails as well. A missing <svg> root or a missing side reads as 0
  // and ends here too, before a bitmap is allocated.
  if (!(extent.x >= 1 && extent.y >= 1 && extent.x <= LargestSide && extent.y <= LargestSide)) {
    throw std::runtime_error(fmt::format("<svg> needs a width and a height of 1 to {} pixels", LargestSide));
  }

  const auto setDefault = [&](const char* attribute, const std::string& value) {
    if (!root.attribute(attribute)) root.append_attribute(attribute) = value.c_str();
  };
  setDefault("xmlns", "http://www.w3.org/2000/svg");
  // The viewBox keeps the drawing's coordinates in width and height units although the viewport is
  // measured in pixels.
  setDefault("viewBox", fmt::format("0 0 {} {}", size.x, size.y));
  EmbedPictures(root, pictures);
  return {.region = {.name = std::move(name),
                     .extent = extent,
                     .size = size,
                     .border = ParseBorder(root.attribute("border").value(), size)},
          .pixels = Rasterise(Print(document), static_cast<int>(extent.x), static_cast<int>(extent.y))};
}

void CheckXml(std::string_view text) { ParseXml(text); }

}  // namespace Kelvo::Tools
