/*
 * Fills the linked account's data from two sources, the login and the game server. The id is the
 * one field both overloads write, so the later call decides it.
 */
#include "app/services/social/facebook_model.h"

#include "foundation/util/join_texts.h"

namespace Kelvo::Lumora::Services {

void FacebookModel::Update(std::optional<std::string> id, std::optional<std::string> accessToken) {
  facebookId = std::move(id);
  facebookAccessToken = std::move(accessToken);
}

void FacebookModel::Update(const std::string& id, std::string url, int64_t levelLimit,
                           Shop::RewardList previewRewards) {
  // An empty id becomes nullopt, so a server answer without a link also clears an id set by a
  // login. The access token and the claimed rewards stay as they were.
  facebookId = id.empty() ? std::nullopt : std::optional(id);
  pictureUrl = std::move(url);
  levelLimits = levelLimit;
  previewConnectRewards = std::move(previewRewards);
}

std::string FacebookModel::ToString() const {
  return fmt::format(
      "FacebookId: {0}, PictureUrl: {1}, LevelLimits: {2}, PreviewConnectRewards: {3}, ClaimedConnectRewards: {4}",
      facebookId.value_or(""), pictureUrl, levelLimits, KelvoLib::JoinTexts(previewConnectRewards, ","),
      KelvoLib::JoinTexts(claimedConnectRewards, ","));
}

}  // namespace Kelvo::Lumora::Services
