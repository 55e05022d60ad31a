/*
 * Adds the features to the server and holds helpers that several of them share: reading a table,
 * answering with a file, and the counts behind won levels. AddFeatures reads the roster first and
 * passes it on in a copy of the setup. Between calls the helpers keep their state in the player's
 * tallies, so features that share one must agree on its name.
 */
#include "server/features/features.h"

#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/core/accounts.h"
#include "server/core/files.h"

namespace Kelvo::Server {

// Parsing and `read` both run inside the try, so a bad file, a missing key and a rule that `read`
// rejects all come out as a runtime_error that names the file. `read` has finished by the time
// this returns, so it may fill the caller's locals by reference.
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
  // The copy's references still name the same router, database and listeners; only the roster is
  // its own.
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

std::int64_t CountedLevel(const Call& call) {
  const std::int64_t counted = call.Tally(CountedLevelTally);
  return counted > 0 ? counted : LoadPlayer(call).level;
}

bool CanHaveWon(const Call& call, std::string_view feature, std::int64_t round, std::int64_t needed, std::int64_t won,
                std::int64_t practice) {
  // With 12 needed and 9 won, the excess is 3. If the round has already drawn 1, 2 more are
  // wanted; a life tally of 4 and a `practice` of 6 just allow them, leaving the tallies at 3 and
  // 6. Asking again wants 0 more and draws nothing.
  const std::int64_t excess = needed - won;
  const std::string roundTally = fmt::format("{} {} practice levels", feature, round);
  const std::int64_t more = excess - call.Tally(roundTally);
  if (more <= 0) return true;
  const std::string lifeTally = fmt::format("{} practice levels", feature);
  // A refusal comes before either tally is written, so a claim that is too high uses up no
  // practice levels.
  if (call.Tally(lifeTally) + more > practice) return false;
  call.SetTally(roundTally, excess);
  call.SetTally(lifeTally, call.Tally(lifeTally) + more);
  return true;
}

std::int64_t ReadPracticeLevels(const Setup& setup) {
  std::int64_t practice = 0;
  setup.ReadTable("configuration", [&](const Json& table) { practice = table.at("practice_levels"); });
  return practice;
}

std::string PurchasesTally(std::string_view productId) { return fmt::format("purchases of {}", productId); }

std::string AvatarAdsTally(int bundleId) { return fmt::format("ads for avatar bundle {}", bundleId); }

}  // namespace Kelvo::Server
