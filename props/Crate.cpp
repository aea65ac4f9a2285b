#include "props/Crate.h"

namespace minicade {

void Crate::onStart() {
    // The sprite and colour are still taken, so hits blink the crate.
    reset();
    ImmuneTime = kImmuneTime;
}

}  // namespace minicade
