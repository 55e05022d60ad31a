/*
 * Checks digests against known values, Base64 in both directions, and that encrypted data opens
 * only with its key and unchanged.
 */
#include "engine/storage/crypto.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

TEST(Crypto, DigestsMatchThePublishedVectors) {
  EXPECT_EQ(ToHex(Md5(AsBytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(ToHex(Sha256(AsBytes("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, Base64KeepsEveryLengthAndRefusesOtherText) {
  // Lengths 0 to 3 cover each padding. The last case gives its length, as its zero bytes would
  // otherwise end the text.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {{"\xff\xfe\0\0", 4}, "//4AAA=="}};
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(ToBase64(AsBytes(plain)), encoded);
    EXPECT_EQ(AsText(FromBase64(encoded).value()), plain);
  }
  for (const char* text : {"Zg", "Z===", "Zg==Zg==", "Zm9*", "    Zm9v", "===="})
    EXPECT_FALSE(FromBase64(text)) << text;
}

TEST(Crypto, OnlyTheRightKeyOpensUnalteredData) {
  const Bytes key = SecureRandomBytes(EncryptionKeySize);
  const Bytes sealed = Encrypt(key, AsBytes("500 coins"));
  EXPECT_EQ(AsText(Decrypt(key, sealed).value()), "500 coins");
  EXPECT_NE(Encrypt(key, AsBytes("500 coins")), sealed);
  // Empty data is a valid result, distinct from the empty optional of a failure.
  EXPECT_EQ(Decrypt(key, Encrypt(key, {})), Bytes{});

  EXPECT_FALSE(Decrypt(SecureRandomBytes(EncryptionKeySize), sealed));
  // Flips one bit in each byte in turn, and cuts the data at each length from 0 to one byte short.
  for (std::size_t i = 0; i < sealed.size(); ++i) {
    Bytes altered = sealed;
    altered[i] ^= 1;
    EXPECT_FALSE(Decrypt(key, altered)) << i;
    EXPECT_FALSE(Decrypt(key, ByteSpan(sealed).first(i))) << i;
  }
}

}  // namespace
}  // namespace Kelvo
