#include "content/hud/RunOutcome.h"

#include "platform/Component.h"
#include "platform/Engine.h"

namespace minicade::content::hud {

namespace {

class RunOutcomeHolder : public Component {
public:
    RunOutcome outcome;
    bool taken = false;
};

constexpr const char* kHolderName = "RunOutcome";

}  // namespace

void leaveRunOutcome(Engine& engine, RunOutcome outcome) {
    RunOutcomeHolder* holder = engine.findObjectOfType<RunOutcomeHolder>();
    if (!holder || holder->taken) {
        GameObject& o = engine.createObject(kHolderName);
        engine.keepAcrossLoads(o);
        holder = &o.addComponent<RunOutcomeHolder>();
    }
    holder->outcome = std::move(outcome);
    holder->taken = false;
}

// The holder is destroyed at the end of the frame: `taken` keeps a second look in the same
// frame from finding it again.
std::optional<RunOutcome> takeRunOutcome(Engine& engine) {
    RunOutcomeHolder* holder = engine.findObjectOfType<RunOutcomeHolder>();
    if (!holder || holder->taken) return std::nullopt;
    holder->taken = true;
    engine.destroy(holder->gameObject());
    return std::move(holder->outcome);
}

}  // namespace minicade::content::hud
