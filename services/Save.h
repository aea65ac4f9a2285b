#pragma once
// The player's lasting profile, as the save file holds it. Other subsystems change the loaded
// copy in place (SaveManager::Instance->loadedSaveData) and write it back at once.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/services/Json.h"
#include "skills/Skill.h"

namespace minicade {

struct Save {
    int pesos = 0;
    int experience = 0;
    int WeaponLevel = 0;
    // The player's rage, truncated to a whole number.
    int rage = 0;
    // Bought in the training room; added to the player's skills at start.
    std::vector<Skill> talentSkills;
    bool level1Finished = false;
    std::vector<int> levelsFinished;
    // The tap game: seconds survived in the last run and in the best one.
    float tapLastTime = 0;
    float tapBestTime = 0;

    // The file's keys, in the file's order.
    static constexpr auto jsonFields() {
        return std::tuple{
            jsonField("pesos", &Save::pesos),
            jsonField("experience", &Save::experience),
            jsonField("WeaponLevel", &Save::WeaponLevel),
            jsonField("rage", &Save::rage),
            jsonField("talentSkills", &Save::talentSkills),
            jsonField("level1Finished", &Save::level1Finished),
            jsonField("levelsFinished", &Save::levelsFinished),
            jsonField("tapLastTime", &Save::tapLastTime),
            jsonField("tapBestTime", &Save::tapBestTime),
        };
    }
};

// The save file's text: the profile as compact ASCII JSON, enciphered and in Base64 when
// `enciphered`. nullopt (logged) when the cipher settings are unusable.
std::optional<std::string> encodeSaveFile(const Save& save, bool enciphered);

// Each step of reading a save file; on failure nullopt, with the reason in `error`.
// The JSON text held by a save file.
std::optional<std::string> saveFileJson(std::string_view fileText, bool enciphered, std::string* error = nullptr);
// A profile from its JSON text: missing keys keep their defaults, unknown keys are ignored, a
// value of the wrong type rejects the text.
std::optional<Save> parseSave(std::string_view jsonText, std::string* error = nullptr);
std::optional<Save> decodeSaveFile(std::string_view fileText, bool enciphered, std::string* error = nullptr);

}  // namespace minicade
