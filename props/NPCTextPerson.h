#pragma once
// A person who speaks to the player: each touch, at most once per coolDown seconds, shows the next
// of its messages above it, cycling for ever. It can turn to face the player.
#include <string>
#include <vector>

#include "core/Colliderable.h"

namespace minicade {

class NPCTextPerson : public Colliderable {
public:
    std::vector<std::string> messages;
    int msgNow = 0;
    float showTime = 2;
    float coolDown = 4;
    double lastShout = 0;
    bool canLookAtPlayer = false;
    float posDelta = 0;

    void OnCollide(Collider& coll) override;

protected:
    // The first touch speaks at once.
    void onStart() override;
    void onFrame() override;
};

}  // namespace minicade
