#pragma once
// A loaded scene: its name and build index. The engine owns the objects; each names its scene.
#include <functional>
#include <memory>
#include <string>

namespace minicade {

class Engine;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

private:
    std::string name_;
    int buildIndex_;
};

// Creates a scene's objects; run when the scene loads.
using SceneBuilder = std::function<void(Engine&)>;

// Progress of a scene load started with Engine::loadSceneAsync. Progress climbs to 0.9 and holds
// there until `allowSceneActivation` is true; the scene then replaces the old one at the end of
// that frame, and progress becomes 1 and done true.
struct SceneLoadProgress {
    float progress = 0;
    bool done = false;
    bool allowSceneActivation = true;
    std::string sceneName;
};

}  // namespace minicade
