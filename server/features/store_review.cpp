/*
 * Tells the game whether to ask for a store review and counts how each showing of the popup ended,
 * in two tallies that the first route reads and the second raises.
 */
#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

constexpr char ReviewedTally[] = "reviewed";
constexpr char DismissalsTally[] = "review dismissals";

}  // namespace

void AddStoreReview(const Setup& setup) {
  int fromLevel = 0;
  int maxDismissals = 0;
  setup.ReadTable("configuration", [&](const Json& table) {
    fromLevel = table.at("store_review").at("from_level");
    maxDismissals = table.at("store_review").at("max_dismissals");
  });

  // Captures by value, as the locals are gone when a request arrives. With a maximum of 3, the
  // popup is allowed after two dismissals but not after the third, and never after a review.
  setup.router.On<GetUserStoreReviewStateRequestT>("/user-store-review-state", [=](Call& call, const auto&) {
    return GetUserStoreReviewStateResponseT{
        .min_level = fromLevel,
        .can_see_popup = !call.Tally(ReviewedTally) && call.Tally(DismissalsTally) < maxDismissals};
  });
  setup.router.On<UserSeenStoreReviewPopupRequestT>(
      "/user-seen-store-review-popup",
      [](Call& call, const auto& request) { call.CountUp(request.made_review ? ReviewedTally : DismissalsTally); });
}

}  // namespace Kelvo::Server
