#include "core/Health.h"

#include <algorithm>

namespace minicade {

void Health::value(int v) {
    // A negative maximum holds the counter at 0 rather than inverting the bounds.
    _value = std::clamp(v, 0, std::max(0, maxValue));
    OnUIChange.invoke();
    HealthChanged.invoke();
}

void Health::onStart() { value(maxValue); }

}  // namespace minicade
