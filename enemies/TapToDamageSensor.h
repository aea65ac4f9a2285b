#pragma once
// A source of input signals for the tap-to-damage game (a double tap, a pointer going down or
// entering, a trigger entered). Which events feed a sensor is up to the scene: whoever sees one
// calls signal().
#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/EventList.h"

namespace minicade {

struct SensorSignal {
    // The pointer in screen pixels, when a pointer caused the signal.
    std::optional<Vec2> pointer;
};

class Sensor : public Component {
public:
    EventList<const SensorSignal&> SensorTriggered;

    void signal(const SensorSignal& s) { SensorTriggered.invoke(s); }
};

class DoubleTapSensor : public Sensor {};
class PointerDownSensor : public Sensor {};
class PointerEnterSensor : public Sensor {};
class TriggerEnter2DSensor : public Sensor {};

}  // namespace minicade
