#include "server/core/names.h"

#include <algorithm>
#include <cstdint>

namespace Kelvo::Server {
namespace {

constexpr char32_t NoCodePoint = 0xFFFFFFFF;

// The next code point of `text` at `at`, which it moves on; NoCodePoint where the bytes are not UTF-8.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<std::uint8_t>(text[at++]);
  if (lead < 0x80) return lead;
  int following = 0;
  char32_t point = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    following = 1, point = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    following = 2, point = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    following = 3, point = lead & 0x07, least = 0x10000;
  } else {
    return NoCodePoint;
  }
  for (; following > 0; --following) {
    if (at >= text.size()) return NoCodePoint;
    const auto next = static_cast<std::uint8_t>(text[at++]);
    if ((next & 0xC0) != 0x80) return NoCodePoint;
    point = (point << 6) | (next & 0x3F);
  }
  const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
  if (point < least || point > 0x10FFFF || surrogate) return NoCodePoint;
  return point;
}

struct Span {
  char32_t first;
  char32_t last;
};

// The format characters, which show nothing themselves and change how the text around them is joined, ordered or
// hidden, and the line and paragraph separators, which break a list's row.
constexpr Span Invisible[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

bool IsControl(char32_t point) {
  const bool controls = point < 0x20 || (point >= 0x7F && point <= 0x9F);
  return controls ||
         std::ranges::any_of(Invisible, [point](Span span) { return point >= span.first && point <= span.last; });
}

}  // namespace

std::optional<std::string> NameFault(std::string_view name) {
  if (name.empty()) return "The name is empty";
  std::size_t units = 0;
  for (std::size_t at = 0; at < name.size();) {
    const char32_t point = NextCodePoint(name, at);
    if (point == NoCodePoint) return "The name is not UTF-8";
    if (IsControl(point)) return "The name holds a control character";
    units += point >= 0x10000 ? 2 : 1;
  }
  if (units > MaxNameUnits) return "The name is longer than twelve characters";
  return std::nullopt;
}

}  // namespace Kelvo::Server
