#pragma once
// The privacy and terms panel of the start scene.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class Animator;

class SceneHandler : public Component {
public:
    std::string PRIVACY_POLICY_URL;
    std::string TERMS_AND_CONDITIONS_URL;
    Ref<Animator> panelAnimator;

    void OnOKButtonClicked();
    void OnPrivacyPolicyClicked();
    void OnTermsAndConditionsClicked();

protected:
    void onCreate() override;
};

}  // namespace minicade
