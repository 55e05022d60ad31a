// What nearly every view's header needs. Its .cpp file adds "engine/scene/templates.h" to register the view.
#pragma once

#include "engine/graphics/image.h"
#include "engine/graphics/text.h"
#include "engine/scene/component.h"
#include "engine/widgets/button.h"
