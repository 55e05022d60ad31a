/*
 * Carries one claim at a time from its saved record, through the server's reply, to the save that
 * pays it. Free cells, chests and repeats all go through Claim, which saves the record and then
 * waits a limited time for Send. Send compares the reply's claim with the record before Grant pays
 * it, so a record already crossed off stops a second payment. The key holds a single record, which
 * a new claim replaces, and _isSending keeps a second request from going out meanwhile.
 */
#include "meta/offers/controller/endless_offer_claims.h"

#include <cctype>
#include <sstream>

#include "analytics/i_endless_offer_analytics.h"
#include "app/player/auth_model.h"
#include "app/player/i_player_reward_applier.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/header/i_infinite_life_controller.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "meta/offers/network/buy_free_endless_offer_command.h"
#include "meta/offers/network/endless_offer_claim_chest_command.h"
#include "meta/offers/tasks/endless_offer_tasks.h"
#include "protocol/commands/auth_command_response_signal.h"

namespace Kelvo::Lumora::Offers {
namespace {

// The server refused the claim: asking again would change nothing.
bool IsRefusal(const Network::FlatWebFailure& failure) { return failure.statusCode >= 400 && failure.statusCode < 500; }

}  // namespace

std::string EndlessOfferClaims::Pending::ToString() const {
  // Keys with blanks in them would not read back; the report then goes without the art.
  const bool hasArt =
      !templateKey.empty() && !artKey.empty() &&
      std::ranges::none_of(templateKey + artKey, [](unsigned char letter) { return std::isspace(letter) != 0; });
  // The same text is saved and logged, and ReadPending reads the fields back in this order. Free
  // cell 3 of offer 42 becomes "42 3 -1 -1".
  return hasArt ? fmt::format("{0} {1} {2} {3} {4} {5}", offerId, cell, chest, step, templateKey, artKey)
                : fmt::format("{0} {1} {2} {3}", offerId, cell, chest, step);
}

EndlessOfferClaims::Pending EndlessOfferClaims::ChestOf(const EndlessOfferModel& offer, int chestIndex, int step) {
  // The cell stays at -1, so a chest's record never equals that of a free cell of the same offer.
  Pending chest{.offerId = offer.offerId, .chest = chestIndex, .step = step};
  if (offer.offerAssetConfig) {
    chest.templateKey = offer.offerAssetConfig->templateKey;
    chest.artKey = offer.offerAssetConfig->artKey;
  }
  return chest;
}

void EndlessOfferClaims::Initialize() {
  if (!_signals || !_auth) return;
  _signals->On<Network::AuthCommandResponseSignal>().Subscribe(
      this, [this](const Network::AuthCommandResponseSignal&) { SettlePending().RunSilent(); });
  // A login that came before the subscription raises no signal here, so a player already logged in
  // is settled at once.
  if (_auth->IsAuthenticated()) SettlePending().RunSilent();
}

Task<std::optional<Shop::RewardList>> EndlessOfferClaims::ClaimFreeCell(const EndlessOfferModel& offer,
                                                                        std::optional<int> reachedChest) {
  const int cell = offer.currentCount;
  std::optional<Pending> next;
  // With a count of 4 the claim is for cell 4, and the chest is noted with step 5, the count once
  // that cell is granted.
  if (reachedChest) next = ChestOf(offer, *reachedChest, cell + 1);
  return Claim({.offerId = offer.offerId, .cell = cell}, BuyFreeEndlessOfferTask::Timeout, next);
}

void EndlessOfferClaims::ExpectChest(const EndlessOfferModel& offer, int chestIndex, int step) {
  // While a request is out, its record must stay as it is: Send drops a reply whose claim no
  // longer matches the record.
  if (_isSending) return;
  WritePending(ChestOf(offer, chestIndex, step));
  _persistence->Persist();
}

Task<std::optional<Shop::RewardList>> EndlessOfferClaims::ClaimChest(const EndlessOfferModel& offer, int chestIndex) {
  return Claim(ChestOf(offer, chestIndex, offer.currentCount), EndlessOfferOpenChestTask::Timeout);
}

void EndlessOfferClaims::ForgetExpectedChest(int64_t offerId, int chestIndex) {
  // Equality looks at offer, cell and chest only, so this bare value matches the record whatever
  // its step and art. With nothing pending, or another claim, the record is left alone.
  if (_isSending || ReadPending() != Pending{.offerId = offerId, .chest = chestIndex}) return;
  WritePending(std::nullopt);
  _persistence->Persist();
}

Task<EndlessOfferClaims::Settlement> EndlessOfferClaims::SettlePending() {
  const std::optional<Pending> pending = ReadPending();
  if (!pending) co_return Settlement{.isClear = true};
  // The earlier request may still be answered, so the result is not clear and the caller must not
  // claim yet.
  if (_isSending) co_return Settlement{};
  KelvoLogger::Info("[EndlessOfferClaims] Asking again for the claim {0}", pending->ToString());
  const std::optional<Shop::RewardList> rewards = co_await Claim(
      *pending, pending->chest < 0 ? BuyFreeEndlessOfferTask::Timeout : EndlessOfferOpenChestTask::Timeout);
  // Read again after the claim: a grant or a refusal has removed the record, a time-out or a
  // server error has left it. A refusal therefore gives a clear settlement with nothing settled.
  Settlement settlement{.isClear = !ReadPending()};
  if (rewards) {
    settlement.settled = Settled{.offerId = pending->offerId,
                                 .cell = pending->chest < 0 ? pending->cell : -1,
                                 .chest = pending->chest,
                                 .rewards = *rewards};
  }
  co_return settlement;
}

Task<std::optional<Shop::RewardList>> EndlessOfferClaims::Claim(Pending claim, float timeout,
                                                                std::optional<Pending> next) {
  if (_isSending) co_return std::nullopt;
  WritePending(claim);
  _persistence->Persist();
  // Shared because Send goes on after the time-out. The flag set below tells it that nobody is
  // waiting for the rewards any more; the record stays saved until the reply settles it.
  const auto outcome = std::make_shared<Outcome>();
  if (!co_await EndsWithin(Send(claim, next, outcome), timeout)) {
    KelvoLogger::Warn("[EndlessOfferClaims] The claim {0} got no answer in time", claim.ToString());
    outcome->isLate = true;
    co_return std::nullopt;
  }
  co_return outcome->rewards;
}

Task<> EndlessOfferClaims::Send(Pending claim, std::optional<Pending> next, std::shared_ptr<Outcome> outcome) {
  // Stays set beyond the caller's time-out, until the reply arrives, so a retry in between returns
  // without sending.
  _isSending = true;
  const Network::WebReply<Shop::RewardList> reply = claim.chest < 0
                                                        ? co_await _freeCommand->Send(claim.offerId, claim.cell)
                                                        : co_await _chestCommand->Send(claim.chest, claim.offerId);
  _isSending = false;
  if (!reply) {
    // A 404 drops the record, while a 500 keeps it to be sent again. The comparison spares a
    // record that has since come to hold another claim.
    if (IsRefusal(reply.Failure()) && ReadPending() == claim) {
      KelvoLogger::Warn("[EndlessOfferClaims] The claim {0} is refused", claim.ToString());
      WritePending(std::nullopt);
      _persistence->Persist();
    }
    co_return;
  }
  // Granted already, by an answer to the same claim sent again.
  if (ReadPending() != claim) co_return;
  if (outcome->isLate) {
    KelvoLogger::Info("[EndlessOfferClaims] A late answer to {0} is granted: {1} rewards", claim.ToString(),
                      reply->size());
  }
  // MissedChest asks for this, so that a model still showing the chest as unopened does not have
  // it claimed again.
  if (claim.chest >= 0) _paidChests.emplace(claim.offerId, claim.chest);
  Grant(*reply, next);
  if (claim.chest >= 0) ReportChest(claim, *reply);
  outcome->rewards = *reply;
  // Raised last, when the rewards are already applied and saved, so subscribers only need to
  // report them.
  if (outcome->isLate) {
    OnLateGrant.Raise(Settled{
        .offerId = claim.offerId, .cell = claim.chest < 0 ? claim.cell : -1, .chest = claim.chest, .rewards = *reply});
  }
}

void EndlessOfferClaims::Grant(const Shop::RewardList& rewards, const std::optional<Pending>& next) {
  // Crossed off in the save that pays it.
  WritePending(next);
  _rewardApplier->ApplyRewardsList(rewards);
  // One save covers the record and the rewards. A kill before it leaves the old claim to be sent
  // again; after it, only the chest in `next`, if there is one, is still owed.
  _persistence->Persist();
  if (_header) _header->UpdateCoin(/*animate=*/false).RunSilent();
  if (_infiniteLife && _infiniteLife->IsInfiniteLifeActive()) _infiniteLife->UpdateHeader();
}

void EndlessOfferClaims::ReportChest(const Pending& chest, const Shop::RewardList& rewards) {
  // Without a known step the win cannot be tied to a count, so the chest is paid but not reported.
  if (!_analytics || chest.step < 0) return;
  // The offer as it stood when the chest was reached, which no catalogue may list any more.
  EndlessOfferModel offer;
  offer.offerId = chest.offerId;
  offer.currentCount = static_cast<int16_t>(chest.step);
  if (!chest.templateKey.empty()) offer.offerAssetConfig.emplace("", chest.templateKey, chest.artKey);
  _analytics->LogChestWin(chest.chest, offer, rewards);
  _analytics->LogChestOpen(rewards);
}

std::optional<int> EndlessOfferClaims::UnpaidChest(int64_t offerId) const {
  const std::optional<Pending> pending = ReadPending();
  // A pending free cell, or a chest of another offer, does not count as this offer's unpaid chest.
  if (!pending || pending->offerId != offerId || pending->chest < 0) return std::nullopt;
  return pending->chest;
}

std::optional<EndlessOfferClaims::Pending> EndlessOfferClaims::ReadPending() const {
  const std::string text = _persistence->GetString(PendingKey);
  Pending claim;
  std::istringstream fields(text);
  // Offer, cell and chest are required; a text without these three numbers counts as no claim.
  if (!(fields >> claim.offerId >> claim.cell >> claim.chest)) return std::nullopt;
  // A claim written down by an earlier version of the game does not say what it reports.
  if (!(fields >> claim.step)) claim.step = -1;
  // The art is kept as a pair or not at all. A stream that failed on the step fails here too, so a
  // record of three numbers ends with step -1 and no art.
  if (!(fields >> claim.templateKey >> claim.artKey)) {
    claim.templateKey.clear();
    claim.artKey.clear();
  }
  return claim;
}

void EndlessOfferClaims::WritePending(const std::optional<Pending>& claim) {
  // The player's own: it goes with the account.
  _persistence->SetString(PendingKey, claim ? claim->ToString() : "", /*addToDeletionList=*/true);
}

}  // namespace Kelvo::Lumora::Offers
