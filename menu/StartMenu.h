#pragma once
// The start menu: it knows the build's store platform, fills the store's name and the players'
// contact group into the contact line (hidden when the build names no group), and keeps the
// advert coordinator alive for as long as the game runs.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class GameObject;
class TextLabel;

class StartMenu : public Component {
public:
    enum class Platform { TapTap = 0, P3839 = 1, P4399 = 2, GuangHuanZhuShou = 3 };

    // The start menu most recently created; cleared when that one is destroyed.
    static StartMenu* Instance;

    Platform platform = Platform::TapTap;
    std::string qqGroup;
    Ref<TextLabel> contactText;
    Ref<GameObject> adsManager;

    // "TapTap", "P3839", ...: the name the game server receives.
    static std::string_view platformName(Platform p);
    static std::optional<Platform> parsePlatform(std::string_view name);
    // The store's name as players know it; the P4399 store's short name for an unknown value.
    static std::string_view storeDisplayName(Platform p);
    // `text` with every "{platform}" and "{qqGroup}" filled in.
    static std::string fillContactText(std::string text, Platform p, std::string_view group);

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
};

}  // namespace minicade
