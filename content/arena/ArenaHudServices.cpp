// The presentation services beside the canvas: the audio manager with the arena's clips and
// music, and the heal icon.
#include <array>

#include "content/arena/ArenaHudParts.h"
#include "platform/Engine.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "ui/AudioManager.h"
#include "ui/FloatingTextManager.h"
#include "ui/UIManager.h"

namespace minicade::content::hud {

namespace {

// Sounds the arena always has; a missing one is logged.
constexpr std::array kClips{"hit", "shoot", "pickup", "levelup", "death", "click", "music"};
// Sounds the arena art may add; taken when present.
constexpr std::array kOptionalClips{"enemy_die", "boss_roar", "coin", "sword", "heal", "dodge"};
constexpr int kHealIconOrder = 1000;

}  // namespace

void buildAudioManager(GameObject& root, Slider& volume) {
    auto& library = root.engine().system<AudioLibrary>();
    std::vector<AudioClipPtr> clips;
    for (const char* name : kClips)
        if (auto clip = library.get(name)) clips.push_back(clip);
    for (const char* name : kOptionalClips)
        if (auto clip = library.find(name)) clips.push_back(clip);
    // The clip table and the slider are read when the manager is created, so both are set by its
    // template.
    Slider* slider = &volume;
    Template manager{"AudioManager", [clips, slider](GameObject& o) {
                         auto& audio = o.addComponent<AudioManager>();
                         audio.AudioClipArray = clips;
                         audio.volumeSlider = slider;
                         auto& music = o.addComponent<SoundOnShow>();
                         music.clip = "music";
                         music.music = true;
                     }};
    auto& audio = *root.engine().instantiate(manager, root).component<AudioManager>();
    Ref<AudioManager> follower(&audio);
    volume.onValueChanged.addListener([follower](float) {
        if (follower) follower->SetVolume();
    });
}

void setHealIcon(UIManager& ui) {
    ui.healIcon = {"HealIcon", [](GameObject& o) {
                       o.transform().localScale({0.5f, 0.5f, 1});
                       auto& sprite = o.addComponent<SpriteRenderer>(o.engine().system<SpriteLibrary>().get("heart"));
                       sprite.sortingOrder(kHealIconOrder);
                   }};
}

}  // namespace minicade::content::hud
