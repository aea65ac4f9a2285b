/*
 * Keeps two sets of store names, one for the game server and one for players, and prepares the
 * menu when it starts. The contact label's own text serves as the template: onStart reads it,
 * fills the placeholders and writes it back. After that it keeps the advert object across scene
 * loads, provided that object holds the running coordinator.
 */
#include "menu/StartMenu.h"

#include "online/RewardedAdsInitializer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/TextLabel.h"

namespace minicade {

StartMenu* StartMenu::Instance = nullptr;

namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the placeholder
    // is not expanded again and the loop ends. `from` must not be empty.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string_view StartMenu::platformName(Platform p) {
    switch (p) {
        case Platform::TapTap: return "TapTap";
        case Platform::P3839: return "P3839";
        case Platform::P4399: return "P4399";
        case Platform::GuangHuanZhuShou: return "GuangHuanZhuShou";
    }
    return "P4399";
}

std::optional<StartMenu::Platform> StartMenu::parsePlatform(std::string_view name) {
    // Matching goes through platformName, so both directions share one spelling; "taptap" in lower
    // case yields nullopt. A new platform must be added to this list too.
    for (Platform p : {Platform::TapTap, Platform::P3839, Platform::P4399, Platform::GuangHuanZhuShou})
        if (platformName(p) == name) return p;
    return std::nullopt;
}

std::string_view StartMenu::storeDisplayName(Platform p) {
    switch (p) {
        case Platform::TapTap: return "TapTap";
        case Platform::P3839: return "3839";
        case Platform::GuangHuanZhuShou: return "光环助手";
        case Platform::P4399: break;
    }
    return "4399";
}

std::string StartMenu::fillContactText(std::string text, Platform p, std::string_view group) {
    replaceAll(text, "{platform}", storeDisplayName(p));
    replaceAll(text, "{qqGroup}", group);
    return text;
}

void StartMenu::onCreate() { Instance = this; }

void StartMenu::onDestroy() {
    // A newer menu may already have claimed Instance; the older one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void StartMenu::onStart() {
    if (contactText) {
        contactText->text(fillContactText(contactText->text(), platform, qqGroup));
        // Without a group the line would end in an empty "group:".
        if (qqGroup.empty()) contactText->gameObject().setActive(false);
    }
    if (!adsManager) return;
    // A menu loaded again brings a second coordinator, which stays idle: only the running one is kept.
    auto* ads = adsManager->component<RewardedAdsInitializer>();
    // Without the null test, an object lacking the component would match an instance that is null
    // as well.
    if (ads && ads == RewardedAdsInitializer::instance) engine().keepAcrossLoads(*adsManager);
}

}  // namespace minicade
