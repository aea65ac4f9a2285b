#pragma once
// The editor's list of building items: at its start it makes one button per template of the
// game manager's building items, 40 units apart from the top, each titled with the template's name.
#include <functional>

#include "platform/Component.h"
#include "platform/Template.h"

namespace minicade {

class ChooseBuildingButton;

class BuildingItemsListView : public Component {
public:
    Template chooseBuildingButtonPrefab;
    // Gives each new button the rest of its look (icon, description) for its item.
    std::function<void(ChooseBuildingButton&, const Template&)> dressButton;

protected:
    void onStart() override;
};

}  // namespace minicade
