#pragma once

#include "meta/league/view/league_icon_view.h"

namespace Kelvo::Lumora::LadyBug {

// The ladybug league's icon in the town's left column.
class LadyBugLeagueIconView final : public League::LeagueIconViewBase {};

}  // namespace Kelvo::Lumora::LadyBug
