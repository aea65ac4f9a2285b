/*
 * Connects the panel's buttons to its animator and to two configured pages. The animator is looked
 * up at creation through the object named "Panel"; while there is none, the OK button does
 * nothing.
 */
#include "ui/SceneHandler.h"

#include "platform/Engine.h"
#include "platform/render/Animator.h"
#include "platform/services/Application.h"

namespace minicade {

void SceneHandler::onCreate() {
    if (GameObject* panel = engine().find("Panel")) panelAnimator = panel->component<Animator>();
}

void SceneHandler::OnOKButtonClicked() {
    if (panelAnimator) panelAnimator->setTrigger("Close");
}

void SceneHandler::OnPrivacyPolicyClicked() { openUrl(PRIVACY_POLICY_URL); }
void SceneHandler::OnTermsAndConditionsClicked() { openUrl(TERMS_AND_CONDITIONS_URL); }

}  // namespace minicade
