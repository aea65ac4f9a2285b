#pragma once
// The arena run an engine is playing, for the components that belong to it and are not handed it
// by an owner: the game manager joins at its creation step and leaves at its destroy step, and the
// map editor, when the arena is being edited, does the same. One per engine, found in O(1).
#include "platform/Engine.h"
#include "platform/EngineSystem.h"

namespace minicade {

class GameManager;
class MapEditorView;
class Player;

class RunContext : public EngineSystem {
public:
    explicit RunContext(Engine&) {}

    GameManager* game() const { return game_; }
    // The editor of the arena's map; null while the arena is played.
    MapEditorView* mapEditor() const { return mapEditor_; }

    void join(GameManager& game) { game_ = &game; }
    void leave(const GameManager& game) {
        if (game_ == &game) game_ = nullptr;
    }
    void join(MapEditorView& editor) { mapEditor_ = &editor; }
    void leave(const MapEditorView& editor) {
        if (mapEditor_ == &editor) mapEditor_ = nullptr;
    }

    // The run `engine` plays, or null when it plays none.
    static GameManager* gameOf(Engine& engine) {
        RunContext* run = engine.findSystem<RunContext>();
        return run ? run->game_ : nullptr;
    }
    // The run's player, or null without a run or a player.
    static Player* playerOf(Engine& engine);
    static MapEditorView* mapEditorOf(Engine& engine) {
        RunContext* run = engine.findSystem<RunContext>();
        return run ? run->mapEditor_ : nullptr;
    }

private:
    GameManager* game_ = nullptr;
    MapEditorView* mapEditor_ = nullptr;
};

}  // namespace minicade
