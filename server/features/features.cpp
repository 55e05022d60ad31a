#include "server/features/features.h"

#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/core/files.h"

namespace Kelvo::Server {

void Setup::ReadTable(std::string_view name, const std::function<void(const Json&)>& read) const {
  const std::filesystem::path file = options.tablesFolder / fmt::format("{}.json", name);
  try {
    const std::optional<std::string> text = ReadWhole(file);
    if (!text) throw std::runtime_error("cannot be read");
    read(Json::parse(*text));
  } catch (const std::exception& error) {
    throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
  }
}

void AddFeatures(const Setup& setup) {
  Setup withRoster = setup;
  setup.ReadTable("roster", [&](const Json& table) { withRoster.roster = std::make_shared<const Roster>(table); });
  // One a line, so that a new feature is one line of its own.
  // clang-format off
  for (const auto add : {AddAds,
                         AddAvatarBundles,
                         AddCarRace,
                         AddCardPacks,
                         AddConfiguration,
                         AddFeedback,
                         AddHosting,
                         AddInstantDuel,
                         AddJourney,
                         AddKnightsChallenge,
                         AddLadyBug,
                         AddLeagues,
                         AddLiveEvents,
                         AddLogin,
                         AddLuckySpin,
                         AddMatchmaking,
                         AddProfile,
                         AddRealtimeUpdates,
                         AddReports,
                         AddShop,
                         AddSocial,
                         AddStarsLeaderboard,
                         AddStoreReview,
                         AddSync,
                         AddTutorials,
                         AddVideoMeter}) {
    // clang-format on
    add(withRoster);
  }
}

Reply FileReply(const std::filesystem::path& file, std::string contentType) {
  std::optional<std::string> content = ReadWhole(file);
  if (!content) throw Refusal::NotFound();
  return {.contentType = std::move(contentType), .body = std::move(*content)};
}

std::string PurchasesTally(std::string_view productId) { return fmt::format("purchases of {}", productId); }

std::string AvatarAdsTally(int bundleId) { return fmt::format("ads for avatar bundle {}", bundleId); }

}  // namespace Kelvo::Server
