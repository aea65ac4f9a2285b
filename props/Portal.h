#pragma once
// A portal to another scene: the player's touch saves the run with its whole coin share and starts
// the transition to sceneName. It fires once: its box collider is switched off on the first touch.
#include <string>

#include "core/Colliderable.h"
#include "platform/Ref.h"

namespace minicade {

class BoxCollider;
class SceneTranslate;

class Portal : public Colliderable {
public:
    std::string sceneName;
    // The scene transition; the one among the children unless set.
    Ref<minicade::SceneTranslate> SceneTranslate;

    void OnCollide(Collider& coll) override;
    // For buttons.
    void ChangeSceneTo(const std::string& name);
    void QuitGame();

protected:
    void onStart() override;

private:
    void saveRun();
};

}  // namespace minicade
