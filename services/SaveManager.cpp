#include "services/SaveManager.h"

#include <climits>
#include <cmath>
#include <ctime>
#include <system_error>

#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/services/Files.h"

namespace minicade {

namespace fs = std::filesystem;

SaveManager* SaveManager::Instance = nullptr;

namespace {

// The credit is computed in float, as the run's coin share always was: 10 coins at a ratio of
// 0.1 credit 1 coin, where double arithmetic would round 1.0000000149 up to 2.
int creditedBalance(int stored, int runCoins, float rewardRatio) {
    float credit = std::ceil(static_cast<float>(runCoins) * rewardRatio);
    if (!std::isfinite(credit)) {
        Log::warning("reward ratio {0} gives no coin share; the balance stays {1}", rewardRatio, stored);
        return stored;
    }
    return clampedInt(static_cast<double>(stored) + credit);
}

std::string utcTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// "log.txt.corrupt-20250101T120000Z", with "-2", "-3", ... when that name is taken.
std::optional<fs::path> asideName(const fs::path& path) {
    std::string base = path.string() + ".corrupt-" + utcTimestamp();
    std::error_code ec;
    for (int n = 1; n <= 100; ++n) {
        fs::path candidate = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        if (!fs::exists(candidate, ec) && !ec) return candidate;
    }
    return std::nullopt;
}

}  // namespace

void SaveManager::onCreate() { Instance = this; }

void SaveManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

fs::path SaveManager::savePath() const { return fs::path(dataFolder().string() + "/" + filename); }

Save SaveManager::LoadGame(RunRecordHolder* run) {
    Save save = readOrCreate(savePath());
    // Stored before it reaches the run, so anything the run does with it sees the new profile.
    loadedSaveData = save;
    loaded_ = true;
    if (run) {
        run->takeRunRecord(save, setLoadedCoin);
        Log::info("Game Loaded");
    }
    return save;
}

Save SaveManager::readOrCreate(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        Log::info("save file not found at {0}", path.string());
        // One attempt only: a folder that cannot be written would otherwise keep this spinning.
        if (!NewGame()) {
            Log::error("no save file could be created at {0}; a fresh profile is used and not stored", path.string());
            return Save{};
        }
    }
    Log::info("found save file at {0}", path.string());
    FileRead read = readBoundedFile(path, fileKinds::profile);
    // Not a profile at all (a pipe, a device, far too large): kept aside like a damaged one.
    if (read.refused) return replaceUnreadable(path, read.error);
    if (!read.error.empty()) Log::error("{0}", read.error);
    auto& text = read.bytes;
    if (!text) {
        // Unreadable for the system (not for its content): leave the file alone.
        Log::error("the save file at {0} cannot be read; a fresh profile is used and the file is left as it is",
                   path.string());
        return Save{};
    }
    std::string reason;
    if (auto save = decodeSaveFile(*text, enableEncryption, &reason)) return *save;
    return replaceUnreadable(path, reason);
}

Save SaveManager::replaceUnreadable(const fs::path& path, const std::string& reason) {
    auto aside = asideName(path);
    std::error_code ec;
    if (aside) fs::rename(path, *aside, ec);
    if (!aside || ec) {
        Log::error("the save file at {0} is unreadable ({1}) and cannot be moved aside; a fresh profile is used "
                   "and the file is left as it is",
                   path.string(), reason);
        return Save{};
    }
    Log::error("the save file at {0} is unreadable ({1}); it is kept as {2} and a fresh profile is used",
               path.string(), reason, aside->filename().string());
    NewGame();
    return Save{};
}

bool SaveManager::SaveGame(const RunRecordHolder* run, float rewardRatio) {
    if (!run) {
        Log::error("no arena run to save; the save file is left as it was");
        return false;
    }
    if (!incrementCoin) {
        Save record = run->runRecord();
        if (!saveExp) record.experience = 0;
        return SaveGame(record);
    }
    // Crediting an unloaded profile would write its defaults over the stored one.
    if (!loaded_) LoadGame();
    Log::info("increment coin on: {0}", loadedSaveData.pesos);
    loadedSaveData.pesos = creditedBalance(loadedSaveData.pesos, run->runRecord().pesos, rewardRatio);
    return SaveGame(loadedSaveData);
}

bool SaveManager::SaveGame(const Save& save) {
    auto text = encodeSaveFile(save, enableEncryption);
    if (!text) {
        Log::error("the profile cannot be enciphered; the save file is left as it was");
        return false;
    }
    if (!writeFileAtomic(savePath(), *text)) return false;
    Log::info("Saves");
    return true;
}

bool SaveManager::NewGame() { return SaveGame(Save{}); }

}  // namespace minicade
