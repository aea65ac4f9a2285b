/*
 * Defines the shared receiver pointer, null until a game registers.
 */
#include "online/HintReceiver.h"

namespace minicade {

HintReceiver* HintReceiver::current = nullptr;

}  // namespace minicade
