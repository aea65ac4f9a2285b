/*
 * Keeps a list of actions per menu entry and turns those lists into the visible menu. Callers fill
 * the lists through SetListenter or AddListenter and then call Show, which decides from the list
 * sizes what appears; filling a list later does not add its entry to an open menu. A click ends in
 * Submit, which empties that entry's list, while Hide leaves the lists alone, so SetListenter
 * clears leftovers before filling.
 */
#include "inventory/RightClickMenuManager.h"

#include "inventory/ClaimFirstInstance.h"
#include "inventory/InventoryManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace minicade::InventorySystem {

RightClickMenuManager* RightClickMenuManager::Instance = nullptr;

void RightClickMenuAgent::SetListener(Action action) {
    actions_.removeAllListeners();
    actions_.addListener(std::move(action));
}

void RightClickMenuAgent::Submit() {
    // Runs a copy after emptying the list, so an action can register listeners for the next
    // opening without having them wiped here.
    EventList<> run = actions_;
    actions_.removeAllListeners();
    run.invoke();
    if (RightClickMenuManager* menu = RightClickMenuManager::Instance) menu->Hide();
}

GameObject& RightClickMenuManager::panelObject() const { return panel ? *panel.get() : gameObject(); }

void RightClickMenuManager::onCreate() { claimFirstInstance(Instance, this, "RightClickMenuManager"); }
void RightClickMenuManager::onDestroy() { releaseInstance(Instance, this); }

RightClickMenuAgent* RightClickMenuManager::GetAgent(ClickMenu type) const {
    for (const auto& a : agents)
        if (RightClickMenuAgent* agent = a.get(); agent && agent->type == type) return agent;
    return nullptr;
}

void RightClickMenuManager::SetListenter(const std::map<ClickMenu, std::vector<RightClickMenuAgent::Action>>& actions) {
    RemoveAllListenters();
    for (const auto& [type, list] : actions)
        for (const auto& action : list) AddListenter(type, action);
}

void RightClickMenuManager::AddListenter(ClickMenu type, RightClickMenuAgent::Action action) {
    // Without an agent of this type the action is dropped silently.
    if (RightClickMenuAgent* agent = GetAgent(type)) agent->AddListener(std::move(action));
}

void RightClickMenuManager::RemoveListenter(ClickMenu type) {
    if (RightClickMenuAgent* agent = GetAgent(type)) agent->RemoveAllListeners();
}

void RightClickMenuManager::RemoveAllListenters() {
    for (const auto& a : agents)
        if (RightClickMenuAgent* agent = a.get()) agent->RemoveAllListeners();
}

void RightClickMenuManager::Show(Vec2 position) {
    std::vector<RightClickMenuAgent*> shown;
    for (const auto& a : agents)
        if (RightClickMenuAgent* agent = a.get()) {
            bool on = agent->GetActionsCount() > 0;
            agent->gameObject().setActive(on);
            if (on) shown.push_back(agent);
        }
    // Layout goes first because it sets the panel's height, which the placement below reads
    // through sizeDelta().
    layOut(shown);
    if (auto* rect = panelObject().component<RectTransform>()) {
        rect->anchors({0, 0}, {0, 0});
        rect->anchoredPosition(InventoryManager::GetPositionByRoughEdge(position, rect->sizeDelta(), RoughEdge::RightBottom));
    }
    panelObject().setActive(!shown.empty());
}

void RightClickMenuManager::layOut(const std::vector<RightClickMenuAgent*>& shown) {
    auto* box = panelObject().component<RectTransform>();
    if (!box) return;
    // Three entries at the default sizes give 3 * 40 + 2 * 6 = 132 units, and their offsets from
    // the top edge are -26, -66 and -106.
    const float height = static_cast<float>(shown.size()) * entryHeight + 2 * padding;
    box->sizeDelta({box->sizeDelta().x, height});
    for (size_t i = 0; i < shown.size(); ++i)
        if (auto* rect = shown[i]->gameObject().component<RectTransform>()) {
            rect->anchors({0.5f, 1}, {0.5f, 1});
            rect->anchoredPosition({0, -padding - entryHeight * (static_cast<float>(i) + 0.5f)});
        }
}

void RightClickMenuManager::Hide() { panelObject().setActive(false); }

// Asks for the whole hierarchy, so a menu under an inactive parent counts as closed.
bool RightClickMenuManager::shown() const { return panelObject().activeInHierarchy(); }

void RightClickMenuManager::onFrame() {
    // A left release while a slot is held belongs to that slot and must not close the menu.
    const bool held = InventoryManager::Instance && InventoryManager::Instance->held();
    if (shown() && !held && engine().system<Input>().mouseButtonUp(kLeftButton)) Hide();
}

}  // namespace minicade::InventorySystem
