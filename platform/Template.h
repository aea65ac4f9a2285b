#pragma once
// A template is a named factory for an object tree: `build` adds components and children to a
// fresh root, which then comes alive where Engine::instantiate puts it.
#include <functional>
#include <string>

namespace minicade {

class GameObject;

struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return bool(build); }
};

}  // namespace minicade
