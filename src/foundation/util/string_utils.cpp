#include "foundation/util/string_utils.h"

#include <re2/re2.h>

namespace Kelvo::KelvoLib::inline Util::StringUtils {

bool IsValidEmail(std::string_view email) {
  static const RE2 matchEmailPattern(fmt::format(
      R"((({word}+\.)+{word}+|[a-zA-Z]|{word}{{2,}})@(({octet}\.){{3}}{octet}|([a-zA-Z]+{word}+\.)+[a-zA-Z]{{2,4}}))",
      // Letters and digits of any script, the underscore and the hyphen.
      fmt::arg("word", R"([\pL\p{Mn}\p{Nd}\p{Pc}-])"), fmt::arg("octet", "([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])")));
  return RE2::FullMatch(email, matchEmailPattern);
}

}  // namespace Kelvo::KelvoLib::inline Util::StringUtils
