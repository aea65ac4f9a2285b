#pragma once
// The character page of the in-game menu: skin choice, weapon upgrade, level, hit points, coins
// and experience.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class GameObject;
class Image;
class TextLabel;

class CharacterMenu : public Component {
public:
    Ref<TextLabel> levelTextMenu, hitpointText, pesosText, upgradeCostText, xpText;
    Ref<Image> characterSprite, weaponSprite;
    int currentCharacterSelection = 0;
    Ref<GameObject> xpBar;
    Ref<GameObject> savingTextObject;

    void UpdateMenu();
    void OnArrowClick(bool right);
    void OnSelectionChanged();
    void OnUpgradeClick();
    void ShowSavingText();
    void HideSavingText();

private:
    Routine hideSavingTextLater();
};

}  // namespace minicade
