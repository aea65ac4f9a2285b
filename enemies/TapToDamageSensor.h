#pragma once
// A source of input signals for the tap-to-damage game. The kinds are fed by the event they are
// named after: a double tap, a pointer going down or entering over their object's collider, a
// collider entering their object's trigger. A plain Sensor is fed by whoever calls signal() (a
// button's click, a key).
#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/EventList.h"
#include "platform/ui/PointerHandler.h"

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

class DoubleTapSensor : public Sensor, public PointerHandler {
public:
    unsigned pointerEvents() const override { return DoubleTap; }
    void onDoubleTap(const PointerEvent& e) override { signal({e.position}); }
};

class PointerDownSensor : public Sensor, public PointerHandler {
public:
    unsigned pointerEvents() const override { return Down; }
    void onPointerDown(const PointerEvent& e) override { signal({e.position}); }
};

class PointerEnterSensor : public Sensor, public PointerHandler {
public:
    unsigned pointerEvents() const override { return Enter; }
    void onPointerEnter(const PointerEvent& e) override { signal({e.position}); }
};

class TriggerEnter2DSensor : public Sensor {
public:
    void onContactEnter(Collider&) override { signal({}); }
};

}  // namespace minicade
