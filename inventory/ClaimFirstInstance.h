#pragma once
// The inventory's singletons keep the first instance created: a later one is destroyed as soon
// as it is created, and the slot is cleared when the kept one goes.
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace minicade::InventorySystem {

// True when `self` is (now) the instance; otherwise `self` is destroyed and false returned.
template <class T>
bool claimFirstInstance(T*& slot, T* self, const char* what) {
    if (slot && slot != self) {
        Log::warning("{0}: there is one already; the new one is removed", what);
        self->engine().destroy(*self);
        return false;
    }
    slot = self;
    return true;
}

template <class T>
void releaseInstance(T*& slot, T* self) {
    if (slot == self) slot = nullptr;
}

}  // namespace minicade::InventorySystem
