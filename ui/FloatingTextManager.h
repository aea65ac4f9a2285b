#pragma once
// The pool of floating texts: damage numbers, item names, speech. The pool grows on demand and
// never shrinks; texts stand still and do not expire while the game is paused.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "ui/FloatingText.h"

namespace minicade {

class FloatingTextManager : public Component {
public:
    Ref<GameObject> textContainer;
    // One text object; it needs a TextLabel (a plain world text is built when this is empty).
    Template textPrefab;
    std::vector<std::unique_ptr<FloatingText>> floatingTexts;

    FloatingText* Show(const std::string& msg, int fontSize, Color color, Vec3 position, Vec3 motion,
                       float duration);
    FloatingText* GetFloatingText();

protected:
    void onFrame() override;
};

}  // namespace minicade
