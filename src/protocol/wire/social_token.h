// The desktop's social network and the server share a key, made in the server's data folder at first use. The network
// names its members by ids of their own for each such folder and signs its tokens with the key; the server believes a
// token only once it has checked the signature and the age.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Kelvo::Lumora::Wire {

using SocialKey = std::string;

inline constexpr char SocialKeyFile[] = "social.key";
// The folder of the game's data in which the server that the game starts itself keeps its own.
inline constexpr char GameServerFolder[] = "server";
// How long a token is believed after it was issued.
inline constexpr std::chrono::days SocialTokenLife{60};

// Reads the folder's key, or makes it, readable by its owner alone. Throws std::runtime_error when it can do neither.
SocialKey LoadOrMakeSocialKey(const std::filesystem::path& folder);

// The id of one of the network's members, the same for every device that shares the key and no other.
std::string SocialMemberId(const SocialKey& key, std::string_view member);

// "<user id>.<issued, Unix seconds>.<signature>".
std::string SignSocialToken(const SocialKey& key, std::string_view userId, std::chrono::seconds issued);

struct SocialClaim {
  std::string userId;
  std::chrono::seconds issued{0};
};

// Nothing unless the token is whole and signed with the key.
std::optional<SocialClaim> ReadSocialToken(const SocialKey& key, std::string_view token);

}  // namespace Kelvo::Lumora::Wire
