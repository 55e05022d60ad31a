#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "protocol/wire/social_token.h"
#include "server/core/accounts.h"
#include "server/core/tokens.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

constexpr Milliseconds SwitchOfferLife = std::chrono::hours(1);
constexpr char LinkRewardTally[] = "social link rewarded";

// A token issued a little ahead of the server's clock is still believed: the two clocks need not agree to the second.
constexpr Milliseconds IssuedAheadAllowance = std::chrono::minutes(5);

// The game's stand-in for the social network signs its tokens with the key that it shares with the server alone.
std::string SocialIdIn(const Call& call, const Wire::SocialKey& key, const std::string& token) {
  const std::optional<Wire::SocialClaim> claim = ReadSocialToken(key, token);
  if (!claim || claim->userId.empty()) throw Refusal::Invalid("The social network does not know this token");
  const Milliseconds issued = claim->issued;
  if (issued > call.now + IssuedAheadAllowance || call.now - issued > Wire::SocialTokenLife) {
    throw Refusal::Invalid("The social token has expired");
  }
  return claim->userId;
}

std::optional<std::int64_t> OwnerOf(const Call& call, const std::string& socialId) {
  const auto row = call.database.First("SELECT id FROM players WHERE social_id = ?", {socialId});
  return row ? std::optional(row->Integer(0)) : std::nullopt;
}

// The game puts the width and the height that it wants into the address.
std::string PictureUrl(const Call& call) { return call.request.origin + "/pictures/{0}x{1}.png"; }

// A linked player shows their picture in place of an avatar.
void Link(const Call& call, std::int64_t playerId, const std::string& socialId) {
  call.database.Run("UPDATE players SET social_id = ? WHERE id = ?", {socialId, playerId});
  const PlayerT player = FindPlayer(call.database, playerId, call.now).value();
  *player.user->avatar = {};
  StorePlayer(call, player);
}

class Social {
 public:
  explicit Social(const Json& table)
      : _reward(ReadGoods(table.at("link_reward"))), _offerBelowLevel(table.at("offer_link_below_level")) {}

  FbUserStateResponseT State(const Call& call) const {
    FbUserStateResponseT response;
    response.max_level_to_show_pop_up = _offerBelowLevel;
    if (const std::optional<std::string> socialId = LinkedSocialId(call)) {
      response.facebook_id = *socialId;
      response.picture_url = PictureUrl(call);
    } else {
      response.reward = BoxedAll(_reward);
    }
    return response;
  }

  LinkResponseT LinkOrOfferSwitch(const Call& call, const std::string& socialId, bool repeat) const {
    const std::optional<std::int64_t> owner = OwnerOf(call, socialId);
    const bool wasLinked = LinkedSocialId(call).has_value();
    LinkResponseT response;
    response.picture_url = PictureUrl(call);
    if (owner == call.session.playerId || (!owner && !wasLinked)) {
      Link(call, call.session.playerId, socialId);
      if (!wasLinked) {
        response.reward = BoxedAll(_reward);
        call.SetTally(LinkRewardTally, 1);
      } else if (repeat && call.Tally(LinkRewardTally) > 0) {
        // The game lost the answer to its own link, so it is answered alike; the game pays the reward once.
        response.reward = BoxedAll(_reward);
      }
      return response;
    }

    response.switch_info =
        Boxed(SwitchInfoT{.token = NewToken(),
                          .name = owner ? FindPlayer(call.database, *owner, call.now).value().user->name : socialId,
                          .user_will_be_lost = !wasLinked,
                          .new_user = !owner});
    call.database.Run(
        "REPLACE INTO switch_offers VALUES (?, ?, ?, ?)",
        {call.session.device, DigestOf(response.switch_info->token), socialId, (call.now + SwitchOfferLife).count()});
    return response;
  }

  // The offer stays valid, so that the game can ask again when the reply is lost.
  SwitchResponseT Switch(const Call& call, const std::string& token) const {
    const auto offer =
        call.database.First("SELECT social_id FROM switch_offers WHERE device = ? AND token = ? AND expiry > ?",
                            {call.session.device, DigestOf(token), call.now.count()});
    if (!offer) throw Refusal::Invalid("Unknown switch token");

    SwitchResponseT response;
    std::optional<std::int64_t> target = OwnerOf(call, offer->Text(0));
    if (!target) {
      target = CreatePlayer(call);
      Link(call, *target, offer->Text(0));
      // A reward is how the game learns that it starts afresh.
      response.reward = BoxedAll(_reward);
    }
    call.database.Run("UPDATE devices SET player = ?, identity = NULL, state = ? WHERE device = ?",
                      {*target, Behind, call.session.device});
    return response;
  }

 private:
  Goods _reward;
  int _offerBelowLevel;
};

void CheckCredentials(const Call& call, const Wire::SocialKey& key, const FbTokenRequestT& request) {
  if (SocialIdIn(call, key, request.fb_token) != request.fb_uid) throw Refusal::Invalid("The token is another user's");
}

}  // namespace

void AddSocial(const Setup& setup) {
  setup.database.Run(R"(CREATE TABLE IF NOT EXISTS switch_offers (
      device TEXT PRIMARY KEY, token TEXT, social_id TEXT, expiry INTEGER))");
  std::shared_ptr<const Social> social;
  setup.ReadTable("social", [&](const Json& table) { social = std::make_shared<Social>(table); });

  const Wire::SocialKey key = Wire::LoadOrMakeSocialKey(setup.options.dataFolder);

  Router& router = setup.router;
  router.On<FbUserStateRequestT>("/fb-state", [social](Call& call, const auto&) { return social->State(call); });
  router.On<FbTokenRequestT>("/fb-token",
                             [key](Call& call, const auto& request) { CheckCredentials(call, key, request); });
  router.On<LinkRequestT>("/fb-link", [social, key](Call& call, const auto& request) {
    return social->LinkOrOfferSwitch(call, SocialIdIn(call, key, request.fb_token), request.repeat);
  });
  router.On<SwitchRequestT>(
      "/switch-user", [social](Call& call, const auto& request) { return social->Switch(call, request.switch_token); });
  router.Add({.method = "GET",
              .path = "/pictures/",
              .access = Access::Anyone,
              .handler = [file = setup.options.tablesFolder / "social_picture.png"](Call&) {
                return FileReply(file, "image/png");
              }});
}

}  // namespace Kelvo::Server
