#pragma once
// A pickup that belongs to one of the map's nine regions (a stone pad): the chest the manager
// scatters in a region tells the pickup it drops which region that is.
namespace minicade {

class RegionalPickup {
public:
    virtual ~RegionalPickup() = default;

    virtual void region(int index) = 0;
};

}  // namespace minicade
