#include "ui/UIManager.h"

#include "platform/GameObject.h"
#include "ui/FloatingTextManager.h"

namespace minicade {

void UIManager::show(const Ref<GameObject>& screen, bool on) {
    if (screen) screen->setActive(on);
}

void UIManager::UIUpdate() { ++refreshCount_; }

void UIManager::toggleMenu() {
    if (pauseMenu) pauseMenu->setActive(!pauseMenu->activeSelf());
}

void UIManager::ShowLevelFinishedAnimation() { show(levelFinishedMenu, true); }
void UIManager::ShowDeathAnimation() { show(deathMenu, true); }
void UIManager::HideDeathAnimation() { show(deathMenu, false); }

FloatingText* UIManager::ShowText(const std::string& msg, int fontSize, Color color, Vec3 position, Vec3 motion,
                                  float duration) {
    if (!floatingTextManager) return nullptr;
    return floatingTextManager->Show(msg, fontSize, color, position, motion, duration);
}

void UIManager::showBottomHpBar(Fighter*) {}
void UIManager::hideBottomHpBar() {}

}  // namespace minicade
