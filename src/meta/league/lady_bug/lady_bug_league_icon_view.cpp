/*
 * A namespace-scope object registers the ladybug league's icon view as the program loads.
 */
#include "meta/league/lady_bug/lady_bug_league_icon_view.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

const ViewRegistration<LadyBugLeagueIconView> Registration;

}  // namespace
}  // namespace Kelvo::Lumora::LadyBug
