#pragma once

#include <string>
#include <string_view>

namespace Kelvo::Server {

// 256 random bits as hexadecimal text.
std::string NewToken();
// What the database keeps in place of a token or a device id, so that a copy of it logs nobody in.
std::string DigestOf(std::string_view secret);

}  // namespace Kelvo::Server
