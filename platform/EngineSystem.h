#pragma once
// A subsystem of the engine (physics, input, network, drawing) that takes part in the frame.
// Engine::system<T>() creates one on first use; T needs a constructor taking Engine&.
namespace minicade {

class Engine;
class GameObject;
class Component;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Before anything else of a frame: input, network polls.
    virtual void frameStart() {}
    // One fixed step of `dt` scaled seconds, after the components' physics steps.
    virtual void physicsStep(float /*dt*/) {}
    // After the frame steps, just before the routines resume: steps done for a crowd at once in
    // place of a routine each (projectile movement).
    virtual void beforeRoutines() {}
    // After the late frame steps: cameras following their targets, tweens on unscaled time.
    virtual void lateFrame() {}
    virtual void render() {}
    // A component is about to be destroyed or its object deactivated (colliders leave contacts).
    virtual void componentDisabled(Component&) {}
    virtual void frameEnd() {}
};

}  // namespace minicade
