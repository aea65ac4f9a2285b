/*
 * Checks AES-256-CBC and Base64 against fixed answers, by round trips and with input that must be
 * refused. The two meet in the first test, where ciphertext is compared as Base64 text with what
 * the openssl command line gives. Refused input yields an empty optional and a log line, and for
 * decryption that line must not show the key.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/services/Crypto.h"

namespace minicade {
namespace {

// The key is the 32 characters themselves, one byte each, not the 16 bytes their hex digits would
// spell; the 16 characters of kIv are used the same way.
const std::string kKey = "7C3E19D04B8F2A65E0D1C9B3F4A87E26";
const std::string kIv = "5093718246602857";
// The expected ciphertext below belongs to exactly these bytes: a change of spacing or field order
// here means running the openssl command again.
const std::string kEmptyProfile =
    R"({"pesos":0,"experience":0,"WeaponLevel":0,"rage":0,"talentSkills":[],"level1Finished":false,"levelsFinished":[]})";
// openssl enc -aes-256-cbc -K <hex of kKey> -iv <hex of kIv> -base64 -A, fed kEmptyProfile.
const std::string kEmptyProfileCipher =
    "C/P9Yyv/ECI5cafEypAYYZ30vdwLXDEHEcORHfC/pcMmDE6V7J1qubxVK8Z1OVERonNR25cXOjwJjZUdkyy2UyWxZeu6FHbdU3ILBS6FN21UFDnd"
    "Ri1RblD5Kz/3JAodoFkf5me3dGQc1uPNtRwuhHUp49n+D3Byul9ADyryphk=";

TEST(Crypto, MatchesTheOpensslCommandLine) {
    auto cipher = aes256CbcEncrypt(kEmptyProfile, kKey, kIv);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(base64Encode(*cipher), kEmptyProfileCipher);
    EXPECT_EQ(base64Encode(*aes256CbcEncrypt("", kKey, kIv)), "WIi/+vUvnPvIpNd9L+RW/w==");

    auto plain = aes256CbcDecrypt(*base64Decode(kEmptyProfileCipher), kKey, kIv);
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, kEmptyProfile);
}

TEST(Crypto, RoundTripsEveryLengthAroundABlock) {
    std::string plain;
    for (int n = 0; n <= 33; ++n) {
        auto cipher = aes256CbcEncrypt(plain, kKey, kIv);
        ASSERT_TRUE(cipher);
        // Padding always adds 1 to 16 bytes, so whole blocks grow by one more: 15 bytes give 16,
        // 16 give 32 and 33 give 48.
        EXPECT_EQ(cipher->size(), (plain.size() / 16 + 1) * 16);
        EXPECT_EQ(aes256CbcDecrypt(*cipher, kKey, kIv), plain);
        plain += static_cast<char>(n * 37);  // includes NUL and high bytes
    }
}

TEST(Crypto, RefusesBadKeysAndDamagedDataWithoutLoggingTheKey) {
    std::string cipher = *aes256CbcEncrypt(kEmptyProfile, kKey, kIv);
    std::string damagedTail = cipher;
    // Changing one byte garbles the whole last block once decrypted, so its padding no longer
    // fits. The inputs are fixed, which makes the outcome the same on every run.
    damagedTail.back() ^= 0x5a;
    std::string wrongKey = kKey;
    // The length stays right, so this key passes the length check and is refused only for what
    // decryption yields.
    wrongKey[0] = '8';
    struct Case {
        const char* what;
        std::string data, key, iv;
    };
    const Case cases[] = {
        {"short key", cipher, kKey.substr(0, 31), kIv},
        {"long key", cipher, kKey + "X", kIv},
        {"short iv", cipher, kKey, kIv.substr(0, 15)},
        {"wrong key", cipher, wrongKey, kIv},
        {"damaged last block", damagedTail, kKey, kIv},
        {"not whole blocks", cipher.substr(0, cipher.size() - 1), kKey, kIv},
        {"empty", "", kKey, kIv},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(aes256CbcDecrypt(c.data, c.key, c.iv)) << c.what;
        EXPECT_FALSE(log.lines().empty()) << c.what;
        // Eight characters are enough to catch a key that is logged only in part.
        EXPECT_FALSE(log.contains(kKey.substr(0, 8))) << c.what;
        EXPECT_FALSE(log.contains(wrongKey.substr(0, 8))) << c.what;
    }
    LogCapture log;
    EXPECT_FALSE(aes256CbcEncrypt("x", "short", kIv));
    EXPECT_TRUE(log.contains("32 bytes"));
}

TEST(Base64, EncodesTheStandardAlphabetWithPadding) {
    struct Case {
        std::string bytes, text;
    };
    // The last row reaches both symbols of the alphabet: its 24 bits split into 62, 63, 62, 63,
    // which are + / + /.
    const Case cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                          {"foo", "Zm9v"},  {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xbf", "+/+/"}};
    for (const auto& c : cases) {
        EXPECT_EQ(base64Encode(c.bytes), c.text);
        EXPECT_EQ(base64Decode(c.text), c.bytes) << c.text;
    }
    std::string big(100'000, '\x7f');
    EXPECT_EQ(base64Decode(base64Encode(big)), big);
}

TEST(Base64, DecodingIsStrict) {
    EXPECT_EQ(base64Decode("  Zm9v\r\n"), "foo");  // a file's trailing line end
    EXPECT_EQ(base64Decode("Zm8=\n"), "fo");
    // Among these, "Zh==" and "Zm9=" have the right shape but set bits that belong to no byte: h
    // is 33, which leaves a 1 in the four spare bits, where g, 32, leaves none.
    for (const char* bad : {"Zm9", "Zm9vY", "Zm 9v", "Zm9v\nYmFy", "Zm-v", "Zm_v", "Zg=", "Z===", "====",
                            "Zm=v", "Zg==Zg==", "Zh==", "Zm9=", "Zm9v\xc3\xa9\x41\x41"}) {
        LogCapture log;
        EXPECT_FALSE(base64Decode(bad)) << bad;
        EXPECT_TRUE(log.contains("Base64")) << bad;
    }
}

}  // namespace
}  // namespace minicade
