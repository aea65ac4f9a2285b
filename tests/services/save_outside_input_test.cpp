// Save files handed to the tools from outside: nesting that would exhaust the stack is refused
// with a reason, enciphered or not, and the game's own reading of such a file fails cleanly.
#include <gtest/gtest.h>

#include <string>

#include "services/Save.h"
#include "services/SaveCipher.h"
#include "services/Util.h"
#include "platform/services/Json.h"

namespace minicade {
namespace {

TEST(SaveOutsideInput, DeeplyNestedJsonIsRefusedPlainAndEnciphered) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    auto enciphered = Util::AESEncryption(deep);
    ASSERT_TRUE(enciphered);
    for (bool cipher : {false, true}) {
        std::string reason;
        auto json = saveFileJson(cipher ? *enciphered : deep, cipher, &reason);
        ASSERT_TRUE(json) << reason;
        EXPECT_FALSE(parseOutsideJson(*json, &reason));
        EXPECT_NE(reason.find("deeper than"), std::string::npos) << reason;
        EXPECT_FALSE(decodeSaveFile(cipher ? *enciphered : deep, cipher, &reason));
    }
}

}  // namespace
}  // namespace minicade
