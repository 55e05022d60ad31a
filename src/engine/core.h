// What nearly every service's header needs: objects, flows, events and dependencies.
// Installers add "engine/runtime/scope.h"; users of clocks and randomness add "engine/runtime/runtime.h".
#pragma once

#include "engine/runtime/event.h"
#include "engine/runtime/geometry.h"
#include "engine/runtime/inject.h"
#include "engine/runtime/names.h"
#include "engine/runtime/object.h"
#include "engine/runtime/task.h"
