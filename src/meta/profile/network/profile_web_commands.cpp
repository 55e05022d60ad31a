/*
 * Sends the profile's requests and applies each successful reply to the player or avatar model
 * before returning it. Because the command does this itself, a reply takes effect even when the
 * task that awaited it has given up. A failed call goes back to the caller with the models
 * unchanged. Unlocking also leaves a note in the persistence before the request, so that the coins
 * are taken once for an unlock.
 */
#include "meta/profile/network/profile_web_commands.h"

#include <charconv>

#include "app/player/player_model.h"
#include "app/shop/model/pm_purchase_model.h"
#include "meta/profile/model/avatar_model.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Profile {
namespace {

// A bundle's product is sold on its own, so the store's product is wrapped when no package of the catalogue holds it.
AvatarModel::ProductLookup LookUpIn(const Shop::PMPurchaseModel& catalogue) {
  // Holds the catalogue by reference, so the function must not outlive it. Here it is used up
  // within `SetShopAvatarBundle`.
  return [&catalogue](const std::string& productId) -> std::shared_ptr<Shop::PMPurchaseItem> {
    if (auto item = catalogue.ItemByProductId(productId)) return item;
    const Services::PurchaseItem* product = catalogue.ProductBySku(productId);
    if (!product) return nullptr;
    auto item = std::make_shared<Shop::PMPurchaseItem>();
    // The product is copied, so the item does not depend on the catalogue keeping its entry.
    item->product = *product;
    return item;
  };
}

// The note is the bundle id, one space and the coins to take: "7 250" is bundle 7 for 250 coins.
// There is a single key, so a new unlock replaces the note of the one before.
constexpr const char* UnlockUnderwayKey = "AvatarBundleUnlockUnderway";

}  // namespace

Task<Network::WebResult> ProfileUpdateWebCommand::Send(std::string userName, int avatarId, int bundleId) {
  KelvoLogger::Info("[ProfileUpdateWebCommand] start");
  Wire::SetupUserProfileRequestT request;
  request.user_name = userName;
  request.avatar_id = avatarId;
  request.avatar_bundle_id = bundleId;
  const auto reply = co_await Post<Wire::SetupUserProfileResponseT>("/setup-profile", request);
  if (!reply) {
    KelvoLogger::Error("[ProfileUpdateWebCommand] failed: {0}", reply.Failure().ToString());
    co_return reply;
  }
  // A reply without the profile sets nothing up, so it must not pass for a set-up that has reached the server.
  const auto& profile = reply->user_profile;
  if (!profile) {
    KelvoLogger::Error("[ProfileUpdateWebCommand] failed userProfile = null");
    co_return Incomplete("user profile");
  }
  KelvoLogger::Info("[ProfileUpdateWebCommand] success");
  // Applies the name and avatar from the reply rather than those sent, so the player model follows
  // what the server recorded.
  _player->SetupProfile(profile->name, profile->user_selected_avatar, profile->user_selected_avatar_bundle);
  co_return reply;
}

Task<Network::WebResult> ChangeNameCommand::Send(std::string name) {
  KelvoLogger::Info("[ChangeNameCommand] start");
  Wire::ChangeNameRequestT request;
  request.name = name;
  const auto reply = co_await Post<Wire::ChangeNameResponseT>("/change-name", request);
  if (!reply) {
    KelvoLogger::Info("[ChangeNameCommand] Command failed with error: {0}", reply.Failure().ToString());
    co_return reply;
  }
  // The name applied is the one sent. The request got a copy, which leaves `name` intact for use
  // after the await.
  _player->UpdateNameWithServer(name, "", reply->can_change_name);
  KelvoLogger::Info("[ChangeNameCommand] Success");
  co_return reply;
}

Task<Network::WebResult> ChangeAvatarWebCommand::Send(int avatarId, int bundleId) {
  // A reference into the player model, read only before the request: after the await it could
  // already show another avatar.
  const Player::PlayerAvatarData& old = _player->AvatarData();
  KelvoLogger::Info("[ChangeAvatarWebCommand] start old avatar/bundle {0}/{1} new avatar/bundle {2}/{3}", old.avatarId,
                    old.bundleId, avatarId, bundleId);
  Wire::ChangeAvatarRequestT request;
  request.avatar_id = avatarId;
  request.avatar_bundle_id = bundleId;
  const auto reply = co_await Post<Wire::ChangeAvatarResponseT>("/change-avatar", request);
  if (!reply) {
    KelvoLogger::Error("[ChangeAvatarWebCommand] failed");
    co_return reply;
  }
  KelvoLogger::Info("[ChangeAvatarWebCommand] success Avatar/Bundle {0}/{1} ", avatarId, bundleId);
  // The player's avatar changes only once the server has agreed, so a refusal needs no rollback.
  _player->UpdateAvatar(avatarId, bundleId);
  co_return reply;
}

Task<Network::WebResult> GetShopBundlesWebCommand::Send() {
  KelvoLogger::Info("[GetShopBundlesWebCommand] start");
  const auto reply = co_await Post<Wire::GetUnlockableAvatarBundlesResponseT>(
      "/get-unlock-able-avatar-bundles", Wire::GetUnlockableAvatarBundlesRequestT());
  if (!reply) {
    KelvoLogger::Error("[GetShopBundlesWebCommand] failed");
    co_return reply;
  }
  std::string entries;
  for (const auto& bundle : reply->avatar_bundles) {
    // An entry may come without a cost. It is logged as "none" here, and the model then drops it.
    const char* kind = bundle->cost ? Wire::EnumNameCostType(bundle->cost->cost_type) : "none";
    entries += fmt::format(" Bundle Id:{0}, CostType: {1}", bundle->bundle_id, kind);
  }
  KelvoLogger::Info("[GetShopBundlesWebCommand] success bundle count {0} {1}", reply->avatar_bundles.size(), entries);
  // This raises the model's event, so its listeners run before the awaiting task learns of the
  // success.
  _avatars->SetShopAvatarBundle(reply->avatar_bundles, LookUpIn(*_catalogue));
  co_return reply;
}

Task<Network::WebResult> UnlockAvatarBundleWebCommand::Send(int bundleId, Shop::CostBaseModel cost) {
  KelvoLogger::Info("[UnlockAvatarBundleWebCommand] start bundle id {0} {1}", bundleId, cost.ToString());
  // Purchases and ads are noted too, with 0 coins, as only a coin price is taken from the balance.
  const int64_t coins = cost.type == Shop::CostType::Coin ? cost.amount : 0;
  // Written before the request goes out: if the app is killed while waiting, the note is still
  // there at the next start.
  _persistence->SetString(UnlockUnderwayKey, fmt::format("{0} {1}", bundleId, coins), true);
  _persistence->Persist();
  Wire::UnlockAvatarBundleRequestT request;
  request.bundle_id = bundleId;
  const auto reply = co_await Post<Wire::UnlockAvatarBundleResponseT>("/unlock-avatar-bundle", request);
  if (!reply) {
    KelvoLogger::Error("[UnlockAvatarBundleWebCommand] failed");
    // A refusal unlocked nothing; without an answer the server may have, and the note stays for the next try.
    if (reply.Failure().statusCode != 0) ClearUnderway();
    co_return reply;
  }
  const std::vector<int>& unlocked = reply->unlocked_avatar_bundles;
  KelvoLogger::Info("[UnlockAvatarBundleWebCommand] success unlocked bundle ids {0}",
                    fmt::format("{}", fmt::join(unlocked, ",")));
  // Every player owns the free bundle, so an empty list is a broken reply and would take every avatar away.
  if (unlocked.empty()) {
    constexpr const char* NoBundles = "[UnlockAvatarBundleWebCommand] unlocked bundle id count = 0 !!!";
    KelvoLogger::Error(NoBundles);
    // Returned as a failure before either model is touched, and the note stays in place.
    co_return Network::FlatWebFailure(NoBundles);
  }
  // The reply carries the offers that remain, and they replace the whole shop list. It is set
  // before the player's bundles are updated.
  _avatars->SetShopAvatarBundle(reply->unlockable_avatar_bundles, LookUpIn(*_catalogue));
  _player->UpdateBundlesWithNetwork(unlocked);
  // The note leaves in the save that takes the coins; a second answer to the same unlock finds none.
  if (Underway()) {
    _persistence->SetString(UnlockUnderwayKey, "", true);
    if (coins > 0) {
      // The amount is the one fixed when this call began, so the new shop list cannot alter it: a
      // price of 250 adds -250. The note decides only whether to take it.
      _player->Update({.coinToAdd = -coins});
    } else {
      // No coin update follows for a purchase or an ad, so the removal of the note has to be saved
      // here.
      _persistence->Persist();
    }
  }
  co_return reply;
}

// Gives the note only if the whole text fits the format. "7 250" is read as bundle 7 and 250
// coins, while "7", "7 250x" and "0 250" give nothing, so a damaged note counts as no unlock
// underway.
std::optional<UnlockUnderway> UnlockAvatarBundleWebCommand::Underway() const {
  const std::string stored = _persistence->GetString(UnlockUnderwayKey, "");
  UnlockUnderway underway;
  const char* const last = stored.data() + stored.size();
  const auto [space, bundleError] = std::from_chars(stored.data(), last, underway.bundleId);
  // The end is tested before `*space` is read, since a text with the id alone leaves the pointer
  // just past the last character.
  if (bundleError != std::errc() || space == last || *space != ' ') return std::nullopt;
  const auto [end, coinError] = std::from_chars(space + 1, last, underway.coins);
  // `end` must reach the end of the text, which rejects trailing characters. Zero coins are valid,
  // as for an ad or a purchase.
  if (coinError != std::errc() || end != last || underway.bundleId <= 0 || underway.coins < 0) return std::nullopt;
  return underway;
}

// For a refusal, where no coins move, so it saves at once. A success removes the note in `Send`
// instead, to share the save with the coins.
void UnlockAvatarBundleWebCommand::ClearUnderway() {
  _persistence->SetString(UnlockUnderwayKey, "", true);
  _persistence->Persist();
}

}  // namespace Kelvo::Lumora::Profile
