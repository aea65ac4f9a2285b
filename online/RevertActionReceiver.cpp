/*
 * Defines the shared receiver pointer, null until a game registers.
 */
#include "online/RevertActionReceiver.h"

namespace minicade {

RevertActionReceiver* RevertActionReceiver::current = nullptr;

}  // namespace minicade
