/*
 * Turns a layer name into its position in a fixed list, which serves as the sort key, and falls
 * back to one known layer for other names.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "platform/Log.h"

namespace minicade {

const std::vector<std::string>& sortingLayerNames() {
    static const std::vector<std::string> names = {"Background", "Floor",   "Shadow",  "Default",
                                                   "Item",       "Enemy",   "Player",  "Weapon",
                                                   "Effects",    "Foreground", "UI"};
    return names;
}

int sortingLayerIndex(std::string_view name) {
    const auto& names = sortingLayerNames();
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    // Guards reported, which is shared by callers on all threads.
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    {
        std::lock_guard lock(mutex);
        if (reported.insert(std::string(name)).second)
            Log::warning("sorting layer '{0}' is unknown; sorting it as Default", name);
    }
    // This call ends at the lookup above because the list holds "Default", at index 3; without
    // that entry it would recurse without end.
    return sortingLayerIndex("Default");
}

}  // namespace minicade
