#include <optional>
#include <string>

#include "protocol/messages.h"
#include "server/core/accounts.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// As the game counts it: in UTF-16 units.
constexpr int MaxNameUnits = 12;

// Marks that turn the text around them, and so the lists in which other players see the name.
bool IsDirectionControl(char32_t code) {
  return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// The characters of well-formed UTF-8, or nothing: no overlong forms, no surrogates, nothing beyond U+10FFFF.
std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string codes;
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size()) return std::nullopt;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      code = code << 6 | (next & 0x3F);
    }
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < Smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    codes.push_back(code);
    at += length;
  }
  return codes;
}

// Every player's name reaches the others' leaderboards, so what could not be shown, or would disturb what is shown
// around it, never gets stored.
void SetName(PlayerT& player, const std::string& name) {
  const std::optional<std::u32string> codes = DecodeUtf8(name);
  if (!codes) throw Refusal::Invalid("The name is not UTF-8");
  if (codes->empty()) throw Refusal::Invalid("The name is empty");
  if (std::ranges::any_of(*codes, [](char32_t code) { return IsControl(code) || IsDirectionControl(code); })) {
    throw Refusal::Invalid("The name holds a control character");
  }
  const auto units = codes->size() + std::ranges::count_if(*codes, [](char32_t code) { return code > 0xFFFF; });
  if (units > static_cast<size_t>(MaxNameUnits)) throw Refusal::Invalid("The name is longer than twelve characters");
  player.user->name = name;
}

// Bundle 0 stands for the social picture.
void SetAvatar(PlayerT& player, int avatarId, int bundleId) {
  if (avatarId < 0 || (bundleId != 0 && std::ranges::count(player.avatar_bundle_ids, bundleId) == 0)) {
    throw Refusal::Invalid("The player does not own this avatar");
  }
  *player.user->avatar = {.avatar_id = avatarId, .avatar_bundle_id = bundleId};
}

SetupUserProfileResponseT SetUpProfile(Call& call, const SetupUserProfileRequestT& request) {
  PlayerT player = LoadPlayer(call);
  SetName(player, request.user_name);
  SetAvatar(player, request.avatar_id, request.avatar_bundle_id);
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

ChangeNameResponseT ChangeName(Call& call, const ChangeNameRequestT& request) {
  PlayerT player = LoadPlayer(call);
  SetName(player, request.name);
  StorePlayer(call, player);
  return {.can_change_name = true};
}

ChangeAvatarResponseT ChangeAvatar(Call& call, const ChangeAvatarRequestT& request) {
  PlayerT player = LoadPlayer(call);
  SetAvatar(player, request.avatar_id, request.avatar_bundle_id);
  StorePlayer(call, player);
  return {};
}

}  // namespace

// Every login overwrites the game's name and avatar and no sync carries them, so they are stored from these calls.
void AddProfile(const Setup& setup) {
  setup.router.On<SetupUserProfileRequestT>("/setup-profile", SetUpProfile);
  setup.router.On<ChangeNameRequestT>("/change-name", ChangeName);
  setup.router.On<ChangeAvatarRequestT>("/change-avatar", ChangeAvatar);
}

}  // namespace Kelvo::Server
