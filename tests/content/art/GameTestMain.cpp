// The main of the suites that play the game: the game's art is stocked first, as minicade does,
// so that every engine a test makes holds it. It stands in for gtest's own main.
#include <gtest/gtest.h>

#include "content/art/GameArt.h"

int main(int argc, char** argv) {
    minicade::content::stockGameArt();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
