#include "protocol/wire/social_token.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace Kelvo::Lumora::Wire {
namespace {

using namespace std::chrono_literals;

// The game's social network and the server it starts share the key by the folder alone, so a second reader gets the
// first one's key, which nobody else may read, and members of another folder are other people.
TEST(SocialToken, TheFoldersKeyIsMadeOnceAndNamesItsOwnMembers) {
  const TempFolder folder;
  const SocialKey key = LoadOrMakeSocialKey(folder.Path() / "server");
  EXPECT_EQ(LoadOrMakeSocialKey(folder.Path() / "server"), key);
  const auto permissions = std::filesystem::status(folder.Path() / "server" / SocialKeyFile).permissions();
  EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);

  const SocialKey other = LoadOrMakeSocialKey(folder.Path() / "elsewhere");
  EXPECT_NE(other, key);
  EXPECT_EQ(SocialMemberId(key, "alex"), SocialMemberId(key, "alex"));
  EXPECT_NE(SocialMemberId(key, "alex"), SocialMemberId(other, "alex"));
  EXPECT_NE(SocialMemberId(key, "alex"), SocialMemberId(key, "sam"));

  const std::string token = SignSocialToken(key, SocialMemberId(key, "alex"), 1'800'000'000s);
  const std::optional<SocialClaim> claim = ReadSocialToken(key, token);
  ASSERT_TRUE(claim);
  EXPECT_EQ(claim->userId, SocialMemberId(key, "alex"));
  EXPECT_EQ(claim->issued, 1'800'000'000s);
  EXPECT_FALSE(ReadSocialToken(other, token)) << "signed with another folder's key";
  EXPECT_FALSE(ReadSocialToken(key, "sam" + token.substr(4))) << "another id under the signature";
}

}  // namespace
}  // namespace Kelvo::Lumora::Wire
