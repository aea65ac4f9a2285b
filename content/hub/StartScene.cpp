/*
 * Assembles the start scene: the save manager, the advert coordinator, the menu canvas with the
 * hub, the training room and the upgrade check. The helper functions create widgets and store
 * pointers to them in the components that drive them, so most of the behaviour lies in those
 * components. The training room is built hidden and shown by a hub button that exists before the
 * page does, through a shared reference filled in later. Both the hub and the training room work
 * on the profile, and the adverts can be started from the training room.
 */
#include "content/hub/StartScene.h"

#include <memory>

#include "content/art/ArenaArt.h"
#include "content/hub/StartHub.h"
#include "services/SaveManager.h"
#include "menu/StartMenu.h"
#include "menu/TalentTable.h"
#include "menu/UpgradeItem.h"
#include "menu/UpgradePage.h"
#include "online/AutoUpgrader.h"
#include "online/Main.h"
#include "online/RewardedAdsInitializer.h"
#include "online/UpgradeConfirmDialog.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"
#include "ui/ConfirmDialog.h"

namespace minicade::content {

namespace {

const Color kGold = Color::rgba8(255, 210, 122);

// The training room's three talents, by skill id; their icons are the skill icons of the same id.
constexpr const char* kTalents[] = {"max_hp", "attack_speed", "move_speed_percent"};

// Makes the outlined label type that the price and coin fields of the training room's components
// take, in place of the plain text that createText gives.
TextMeshLabel& meshText(GameObject& parent, std::string name, int fontSize, Vec2 position, Vec2 size, Color color) {
    GameObject& o = createRect(parent, std::move(name), position, size).gameObject();
    auto& label = o.addComponent<TextMeshLabel>();
    label.fontSize(fontSize);
    label.color(color);
    label.outlineWidth(1.5f);
    label.raycastTarget(false);
    return label;
}

// The coordinator on its own object, its dialogs under a canvas of that object, so all of it
// lives on when the coordinator is kept across scene loads.
GameObject& buildAdsManager(Engine& engine) {
    GameObject& manager = engine.createObject("AdsManager");
    auto& ads = manager.addComponent<RewardedAdsInitializer>();
    GameObject& canvas = createCanvas(engine, "AdsDialogs", 900);
    // createCanvas makes a separate object, so it has to be moved under the coordinator to share
    // its lifetime.
    canvas.transform().setParent(&manager.transform());
    GameObject& loading = createImage(canvas, "AdsLoadingDialog", "ui_panel", {}, {520, 160}).gameObject();
    createText(loading, "Text", "广告加载中，请稍候……", 30, {}, {480, 120});
    // Built complete and then hidden; the coordinator gets the pointer below.
    loading.setActive(false);
    ConfirmDialog& notWorking =
        createConfirmDialog(canvas, "AdsNotWorkingConfirmDialog", {.message = "暂时没有可以观看的广告，请稍后再试。", .confirmLabel = "确定", .cancelLabel = ""});
    ads.adsLoadingDialog = &loading;
    ads.adsNotWorkingConfirmDialog = &notWorking.gameObject();
    return manager;
}

// Builds one talent's card around an UpgradeItem, which gets pointers to the widgets it has to
// update. The dialog for too few coins is passed in, as one is shared by the cards.
void buildTalentItem(GameObject& page, const char* skillName, float x, GameObject& notEnoughCoinDialog) {
    GameObject& card = createImage(page, std::string("Item_") + skillName, "ui_panel", {x, -20}, {340, 380}).gameObject();
    auto& item = card.addComponent<UpgradeItem>();
    item.skillName = skillName;
    item.skillImage = &createImage(card, "Icon", "", {0, 120}, {96, 96});
    item.skillNameText = &createText(card, "Name", skillName, 28, {0, 50}, {320, 40}, kGold);
    item.skillDescriptionText = &createText(card, "Description", "", 20, {0, -10}, {310, 70});
    item.neededCoinText = &meshText(card, "Price", 26, {0, -70}, {300, 36}, kGold);
    // The component sits on the card that is the button's parent, so the captured reference lives
    // as long as the button.
    createButton(card, "Learn", "学习", {0, -140}, {200, 60}, [&item] { item.learn(); });
    // The flash and the panel for the maximum level are created after the other widgets so that
    // they cover them. The flash lets pointer hits through, so the Learn button stays usable under
    // it.
    GameObject& flash = createImage(card, "FlashPanel", "", {}, {340, 380}, Color{1, 1, 1, 0.5f}).gameObject();
    flash.component<Image>()->raycastTarget(false);
    flash.setActive(false);
    GameObject& maxLevel = createImage(card, "MaxLevelPanel", "", {}, {340, 380}, Color{0, 0, 0, 0.7f}).gameObject();
    createText(maxLevel, "Text", "已满级", 40, {}, {300, 80}, kGold);
    maxLevel.setActive(false);
    item.flashPanel = &flash;
    item.maxLevelPanel = &maxLevel;
    item.notEnoughCoinDialog = &notEnoughCoinDialog;
}

// The training room: a page over the menu, hidden until its button is pressed.
GameObject& buildTrainingRoom(GameObject& canvas) {
    RectTransform& root = createRect(canvas, "TrainingRoom", {}, {});
    root.stretchToParent();
    GameObject& page = root.gameObject();
    // Fully opaque, so the menu under the page does not show through.
    Image& backdrop = createImage(page, "Backdrop", "", {}, {}, Color{0.06f, 0.07f, 0.12f, 1});
    backdrop.gameObject().component<RectTransform>()->stretchToParent();
    createText(page, "Title", "训练室", 48, {0, 290}, {600, 70}, kGold);
    auto& upgradePage = page.addComponent<UpgradePage>();
    createText(page, "CoinLabel", "金币", 28, {-120, 225}, {120, 40});
    upgradePage.coinText = &meshText(page, "CoinText", 32, {0, 225}, {160, 40}, kGold);
    // Placed on the canvas after the page's root, not inside the page, so it draws above the page
    // and is not hidden along with it.
    ConfirmDialog& notEnough = createConfirmDialog(canvas, "NotEnoughCoinDialog", {.message = "金币不足，去看广告领取金币吧。", .confirmLabel = "确定", .cancelLabel = ""});
    // The index becomes a float before 1 is taken off, as an unsigned 0 - 1 would wrap. The cards
    // land at x = -370, 0 and 370, and with a width of 340 they are 30 units apart.
    for (size_t i = 0; i < std::size(kTalents); ++i)
        buildTalentItem(page, kTalents[i], (static_cast<float>(i) - 1.f) * 370.f, notEnough.gameObject());
    createButton(page, "WatchAdsForCoins", "看广告 +50金币", {-160, -290}, {280, 64}, [] {
        // The coordinator is looked up at the press, not when the page is built, so one that is
        // absent by then gives a log line instead of a null call.
        if (RewardedAdsInitializer::instance) RewardedAdsInitializer::instance->tryFetchCoin();
        else Log::warning("no advert coordinator; no coin advert");
    });
    // Leaving only hides the page; its widgets stay for the next opening.
    createButton(page, "Back", "返回", {160, -290}, {200, 64}, [&page] { page.setActive(false); });
    page.setActive(false);
    return page;
}

// Turns the setting into a platform. An unknown name does not stop the menu: it logs a warning,
// with the name cut to 40 characters, and takes the fallback.
StartMenu::Platform buildPlatform() {
    std::string name = Settings::get("platform");
    if (auto p = StartMenu::parsePlatform(name)) return *p;
    Log::warning("the setting platform '{0}' is not a known store platform; P4399 is used", name.substr(0, 40));
    return StartMenu::Platform::P4399;
}

}  // namespace

void buildStartScene(Engine& engine) {
    // The talents' icons are the arena's skill icons.
    registerArenaArt(engine);
    // Created ahead of the hub, whose coin balance loads and reads the profile through the save
    // manager.
    engine.createObject("SaveManager").addComponent<SaveManager>();
    GameObject& adsManager = buildAdsManager(engine);

    GameObject& canvas = createCanvas(engine, "StartMenu");
    auto& menu = canvas.addComponent<StartMenu>();
    menu.platform = buildPlatform();
    menu.qqGroup = Settings::get("contact.group");
    menu.adsManager = &adsManager;
    // The hub's button needs the page before it exists, so its action shares this holder, which is
    // filled at the end. While the holder is empty, a press does nothing.
    auto trainingRoom = std::make_shared<Ref<GameObject>>();
    buildHub(engine, canvas, [trainingRoom] {
        if (*trainingRoom) (*trainingRoom)->setActive(true);
    });
    menu.contactText = &createText(canvas, "ContactText", Settings::get("contact.text"), 22, {0, -300}, {900, 36});
    // Built after the menu's widgets, so the page covers them.
    *trainingRoom = &buildTrainingRoom(canvas);

    // Made before the dialog, which takes a reference to it.
    auto& upgrader = engine.createObject("AutoUpgrader").addComponent<AutoUpgrader>();
    createUpgradeConfirmDialog(canvas, upgrader);
    engine.createObject("Main").addComponent<Main>();
}

}  // namespace minicade::content
