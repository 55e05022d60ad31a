// Declares, in Kelvo::Lumora::Wire, the object form `XT` of every table, the `XUnion` of every union and every
// enumeration without its values. For headers; the definitions are in messages.h.
#pragma once

#include "protocol/schemas/declarations_generated.h"
