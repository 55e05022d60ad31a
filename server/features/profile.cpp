#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "protocol/messages.h"
#include "server/core/accounts.h"
#include "server/core/names.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// Every player's name reaches the others' leaderboards, so what could not be shown, or would disturb what is shown
// around it, never gets stored.
void SetName(PlayerT& player, const std::string& name) {
  if (const std::optional<std::string> fault = NameFault(name)) throw Refusal::Invalid(*fault);
  player.user->name = name;
}

// How many avatars each bundle holds, by its id.
using BundleSizes = std::map<int, int>;

// Avatar 0 of bundle 0 stands for the social picture, which only a linked player has; any other avatar is one of a
// bundle that the player owns. The others see what is stored here.
void SetAvatar(const Call& call, const BundleSizes& sizes, PlayerT& player, int avatarId, int bundleId) {
  if (bundleId == 0) {
    if (avatarId != 0 || !LinkedSocialId(call)) throw Refusal::Invalid("The player has no social picture");
  } else {
    const auto size = sizes.find(bundleId);
    if (size == sizes.end() || avatarId < 0 || avatarId >= size->second ||
        std::ranges::count(player.avatar_bundle_ids, bundleId) == 0) {
      throw Refusal::Invalid("The player does not own this avatar");
    }
  }
  *player.user->avatar = {.avatar_id = avatarId, .avatar_bundle_id = bundleId};
}

constexpr char NameChangesTally[] = "name changes";

// The name chosen at set-up may be changed so many times; the last change locks it, and every later reply and login
// says so, so that the game neither offers nor sends another.
void ChangeStoredName(Call& call, int allowedChanges, PlayerT& player, const std::string& name) {
  if (!player.user->can_change_name) throw Refusal::Invalid("The name can no longer be changed");
  SetName(player, name);
  call.CountUp(NameChangesTally);
  player.user->can_change_name = call.Tally(NameChangesTally) < allowedChanges;
}

SetupUserProfileResponseT SetUpProfile(Call& call, const BundleSizes& sizes, int allowedChanges,
                                       const SetupUserProfileRequestT& request) {
  PlayerT player = LoadPlayer(call);
  // A second set-up, such as one sent again after its reply was lost, keeps the name or changes it as a change would.
  if (player.user->profile_is_setup && player.user->name != request.user_name) {
    ChangeStoredName(call, allowedChanges, player, request.user_name);
  } else {
    SetName(player, request.user_name);
  }
  SetAvatar(call, sizes, player, request.avatar_id, request.avatar_bundle_id);
  player.user->profile_is_setup = true;
  StorePlayer(call, player);

  SetupUserProfileResponseT response;
  response.user_profile = Boxed(UserProfileT{.user_id = call.session.playerId,
                                             .name = request.user_name,
                                             .user_selected_avatar = request.avatar_id,
                                             .user_selected_avatar_bundle = request.avatar_bundle_id,
                                             .user_owned_avatar_bundles = player.avatar_bundle_ids});
  return response;
}

ChangeNameResponseT ChangeName(Call& call, int allowedChanges, const ChangeNameRequestT& request) {
  PlayerT player = LoadPlayer(call);
  ChangeStoredName(call, allowedChanges, player, request.name);
  StorePlayer(call, player);
  return {.can_change_name = player.user->can_change_name};
}

ChangeAvatarResponseT ChangeAvatar(Call& call, const BundleSizes& sizes, const ChangeAvatarRequestT& request) {
  PlayerT player = LoadPlayer(call);
  SetAvatar(call, sizes, player, request.avatar_id, request.avatar_bundle_id);
  StorePlayer(call, player);
  return {};
}

}  // namespace

// Every login overwrites the game's name and avatar and no sync carries them, so they are stored from these calls.
void AddProfile(const Setup& setup) {
  BundleSizes sizes;
  setup.ReadTable("avatars", [&](const Json& table) {
    for (const Json& bundle : table.at("bundles")) sizes[bundle.at("id")] = ReadPositive(bundle, "avatars");
  });
  int allowedChanges = 0;
  setup.ReadTable("profile", [&](const Json& table) { allowedChanges = ReadPositive(table, "name_changes"); });
  setup.router.On<SetupUserProfileRequestT>("/setup-profile", [sizes, allowedChanges](Call& call, const auto& request) {
    return SetUpProfile(call, sizes, allowedChanges, request);
  });
  setup.router.On<ChangeNameRequestT>("/change-name", [allowedChanges](Call& call, const auto& request) {
    return ChangeName(call, allowedChanges, request);
  });
  setup.router.On<ChangeAvatarRequestT>(
      "/change-avatar", [sizes](Call& call, const auto& request) { return ChangeAvatar(call, sizes, request); });
}

}  // namespace Kelvo::Server
