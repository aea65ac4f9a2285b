#include "ui/UIManager.h"

#include "platform/GameObject.h"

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

FloatingText* UIManager::ShowText(const std::string&, int, Color, Vec3, Vec3, float) { return nullptr; }

void UIManager::showBottomHpBar(Fighter*) {}
void UIManager::hideBottomHpBar() {}

}  // namespace minicade
