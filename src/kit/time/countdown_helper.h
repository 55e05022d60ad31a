#pragma once

#include <cstdint>
#include <string>

namespace Kelvo::Lumora::MainScene::CountdownHelper {

// Seconds as "04:05", and from one hour on as "01:04:05".
std::string GetRemaining(int64_t duration);

}  // namespace Kelvo::Lumora::MainScene::CountdownHelper
