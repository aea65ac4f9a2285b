#pragma once
// The right-click menu: one entry (RightClickMenuAgent) per ClickMenu value. Opening it gives
// the entries their actions; only entries with actions are shown, stacked from the top, and the
// menu's corner sits at the pointer. A click on an entry runs its actions, clears them and
// hides the menu; a left release elsewhere while no slot is held hides it too.
#include <functional>
#include <map>
#include <vector>

#include "inventory/ItemTypes.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"

namespace minicade::InventorySystem {

class RightClickMenuAgent : public Button {
public:
    using Action = std::function<void()>;
    ClickMenu type = ClickMenu::Use;

    void SetListener(Action action);
    int AddListener(Action action) { return actions_.addListener(std::move(action)); }
    void RemoveListener(int id) { actions_.removeListener(id); }
    void RemoveAllListeners() { actions_.removeAllListeners(); }
    int GetActionsCount() const { return static_cast<int>(actions_.listenerCount()); }
    // Runs the actions, clears them and hides the menu.
    void Submit();

    void onPointerClick(const PointerEvent&) override { if (isInteractive()) Submit(); }

private:
    EventList<> actions_;
};

class RightClickMenuManager : public Component {
public:
    static RightClickMenuManager* Instance;
    static constexpr int kLeftButton = 0;

    std::vector<Ref<RightClickMenuAgent>> agents;
    // The object shown and hidden, holding the entries (its own object when not set).
    Ref<GameObject> panel;
    float entryHeight = 40;  // canvas units per shown entry
    float padding = 6;

    // Opens the menu with its top-left corner at a point of the canvas (canvas units).
    void Show(Vec2 position);
    void Hide();
    bool shown() const;
    void SetListenter(const std::map<ClickMenu, std::vector<RightClickMenuAgent::Action>>& actions);
    void AddListenter(ClickMenu type, RightClickMenuAgent::Action action);
    void RemoveListenter(ClickMenu type);
    void RemoveAllListenters();
    RightClickMenuAgent* GetAgent(ClickMenu type) const;

protected:
    void onCreate() override;
    void onDestroy() override;
    void onFrame() override;

private:
    GameObject& panelObject() const;
    void layOut(const std::vector<RightClickMenuAgent*>& shown);
};

}  // namespace minicade::InventorySystem
