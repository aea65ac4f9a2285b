#pragma once
// The actors of the tap-to-damage game that react to a Life's defeat: the hero (game over), the
// enemy (removed) and the loot it leaves.
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace minicade {

class Life;

// Listens to a Life's defeat while enabled.
class DefeatListener : public Component {
public:
    Ref<Life> _life;

protected:
    void onActivate() override;
    // A template sets _life after the component was added and activated: listen from here then.
    void onStart() override;
    void onDeactivate() override;
    virtual void onDefeated() = 0;

private:
    void listen();
    void stopListening();

    int listener_ = -1;
    Ref<Life> listening_;
};

class Hero : public DefeatListener {
protected:
    // Opens the game-over scene.
    void onDefeated() override;
};

class Loot : public DefeatListener {
public:
    std::vector<Template> loot;

protected:
    void onDefeated() override;
};

}  // namespace minicade

namespace minicade::Assets::Features::Enemies::Scripts {

// The walking enemy of the tap-to-damage game: destroyed on defeat.
class Enemy : public DefeatListener {
protected:
    void onDefeated() override;
};

}  // namespace minicade::Assets::Features::Enemies::Scripts
