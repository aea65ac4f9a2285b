#pragma once
// Room in a list kept from frame to frame for n elements and half as many again (and a few), so
// that a list whose length varies from frame to frame settles at a size it keeps rather than
// growing again at each new peak.
#include <cstddef>
#include <vector>

namespace minicade::window {

template <class T>
void growFor(std::vector<T>& v, size_t n) {
    if (n > v.capacity()) v.reserve(n + n / 2 + 16);
}

}  // namespace minicade::window
