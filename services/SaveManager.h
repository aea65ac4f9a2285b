#pragma once
// Reads the player's profile from the save file, hands it to a run and writes it back. The file is replaced atomically, so a crash mid-write leaves the old profile readable;
// a file that cannot be read is kept aside and replaced by a fresh profile, never lost.
#include <filesystem>
#include <string>

#include "services/RunRecordHolder.h"
#include "services/Save.h"
#include "platform/Component.h"

namespace minicade {

class SaveManager : public Component {
public:
    // The newest save manager; cleared when that one is destroyed.
    static SaveManager* Instance;

    // The profile as last loaded; other subsystems change it in place and write it back.
    Save loadedSaveData;
    bool saveExp = true;
    // A run's save adds its share of coins to the stored balance and keeps the rest of the
    // profile (talents, finished levels). Off, a run writes a fresh profile from its own values,
    // which drops the talents bought in the training room; so it is on unless a game opts out.
    bool incrementCoin = true;
    // Loading puts the stored balance into the run's coin counter. Off wherever incrementCoin is
    // on: the run's counter then holds only the run's own coins, the share that is credited.
    bool setLoadedCoin = false;
    bool enableEncryption = true;
    std::string filename = "log.txt";

    // Reads the profile (creating a fresh file when there is none), stores it in loadedSaveData
    // and puts it into `run`, when there is one.
    Save LoadGame(RunRecordHolder* run = nullptr);
    // The end of a run: its share of coins credited to the profile (or, without incrementCoin,
    // its record written over it). False, logged, when there is no run or nothing was written.
    bool SaveGame(const RunRecordHolder* run, float rewardRatio);
    bool SaveGame(const Save& save);
    bool NewGame();

    std::filesystem::path savePath() const;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    Save readOrCreate(const std::filesystem::path& path);
    Save replaceUnreadable(const std::filesystem::path& path, const std::string& reason);

    bool loaded_ = false;
};

}  // namespace minicade
