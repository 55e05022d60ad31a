#pragma once

#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif

namespace Kelvo::Engine {

// Graphics drivers keep some of what they allocate as they start and as they first draw, in their own globals, and free
// none of it: once the driver library is unloaded at exit the leak checker would find it unreachable. While one of
// these lives, what this thread allocates is not checked.
#if __has_feature(address_sanitizer)
using IgnoreDriverLeaks = __lsan::ScopedDisabler;
#else
struct IgnoreDriverLeaks {};
#endif

}  // namespace Kelvo::Engine
