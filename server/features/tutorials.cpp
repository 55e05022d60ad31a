/*
 * Remembers the tutorials that the game reports as seen, one tally for each, and answers with
 * those still unseen.
 */
#include "protocol/messages.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// The game counts every tutorial that the reply leaves out as completed.
FeatureTutorialSyncResponseT SyncTutorials(Call& call, const FeatureTutorialSyncRequestT& request) {
  FeatureTutorialSyncResponseT response;
  for (const FeatureTutorial tutorial : EnumValuesFeatureTutorial()) {
    const std::string seen = fmt::format("seen tutorial {}", EnumNameFeatureTutorial(tutorial));
    // Marked before the check below, so a tutorial reported in this very request is already left
    // out of the reply. Duplicates in the request change nothing.
    if (std::ranges::count(request.seen_tutorials, tutorial) > 0) call.SetTally(seen, 1);
    if (!call.Tally(seen)) response.tutorials.push_back(tutorial);
  }
  return response;
}

}  // namespace

void AddTutorials(const Setup& setup) {
  setup.router.On<FeatureTutorialSyncRequestT>("/feature-tutorial-sync", SyncTutorials);
}

}  // namespace Kelvo::Server
