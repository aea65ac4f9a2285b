// Files the game keeps survive being killed mid-write: a child process writes one of them in a
// loop and is killed with SIGKILL at random moments; after every kill the file reads and holds
// one of the states the child wrote (or a later one than before), never a broken or empty one.
// For the profile (an advert's coins, now and then a talent bought), the map and the saved bag.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <random>
#include <thread>

#include "core/MapFile.h"
#include "services/Save.h"
#include "services/SaveManager.h"
#include "inventory/BagFile.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"
#include "tests/platform/TempDataFolder.h"

using namespace minicade;
namespace fs = std::filesystem;

namespace {

constexpr int kKills = 1000;

// How many writes the child has completed, in memory the parent shares; the writers count each.
std::atomic<int>* writesDone = nullptr;
void wrote() {
    if (writesDone) writesDone->fetch_add(1);
}

// Writes state k, k + 1, ... until killed, calling wrote() after each.
using Writer = std::function<void(int from)>;
// The state index the file holds, or nullopt with the reason when it does not read as a state.
using Reader = std::function<std::optional<int>(std::string& reason)>;

// The kill comes after 0, 1 or 2 of the child's writes have completed and then a random moment
// more, so it lands before the first write, between writes or in the middle of one, however slow
// the machine's start-up of a process or its disk.
void waitForWrites(int count) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (writesDone->load() < count && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::microseconds(20));
}

// Kills a writer kKills times; returns how many kills found the file advanced.
int killDuringWrites(const Writer& write, const Reader& read) {
    void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        ADD_FAILURE() << "no shared memory for the write count";
        return 0;
    }
    writesDone = new (shared) std::atomic<int>(0);
    struct Unmap {
        void* memory;
        ~Unmap() {
            writesDone = nullptr;
            munmap(memory, sizeof(std::atomic<int>));
        }
    } unmap{shared};
    std::mt19937 random(25);
    std::uniform_int_distribution<int> completedWrites(0, 2);
    std::uniform_int_distribution<int> delayUs(0, 1000);
    int last = 0, advanced = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        writesDone->store(0);
        const int after = completedWrites(random);
        pid_t child = fork();
        if (child < 0) ADD_FAILURE() << "fork failed";
        if (child <= 0) {
            if (child == 0) {
                Log::enabled(false);
                write(last + 1);
            }
            _exit(0);
        }
        waitForWrites(after);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::string reason;
        std::optional<int> k = read(reason);
        if (!k) {
            ADD_FAILURE() << "after kill " << kill << ": " << reason;
            return advanced;
        }
        if (*k < last) {
            ADD_FAILURE() << "kill " << kill << " went back from state " << last << " to " << *k;
            return advanced;
        }
        advanced += *k > last;
        last = *k;
    }
    return advanced;
}

// The k-th profile: +50 coins per advert, every fourth step a talent bought for 30.
// `experience` counts the steps, so a loaded profile names the state it claims to be.
Save profileAt(int k) {
    Save s;
    s.experience = k;
    s.pesos = 50 * k - 30 * (k / 4);
    for (int t = 0; t < k / 4; ++t) {
        Skill talent;
        talent.skillName = "talent " + std::to_string(t);
        talent.isTalent = true;
        s.talentSkills.push_back(talent);
    }
    return s;
}

MapData mapAt(int k) {
    MapData map;
    for (int i = 0; i <= k % 7; ++i) map.mapElements.push_back({"arrow", {static_cast<float>(k), 1.5f * i, 0}, 0.5f});
    return map;
}

InventorySystem::ItemRecord bagRecord(int k) {
    auto record = std::make_shared<InventorySystem::ItemData>();
    record->id = 1001;
    record->repeatable = true;
    record->num = k;
    record->maxSum = 99999;
    record->picName = "potion";
    return record;
}

class CrashSafety : public ::testing::Test {
protected:
    void SetUp() override { Settings::reset(); }
    testsupport::TempDataFolder data;
};

}  // namespace

TEST_F(CrashSafety, AKilledProfileWriterLeavesOneOfItsStates) {
    auto save = [](const Save& s) {
        Engine engine;
        return engine.createObject("SaveManager").addComponent<SaveManager>().SaveGame(s);
    };
    ASSERT_TRUE(save(profileAt(0)));
    fs::path file = data.path() / "log.txt";
    int last = 0;
    int advanced = killDuringWrites(
        [](int from) {
            Engine engine;
            auto& saves = engine.createObject("SaveManager").addComponent<SaveManager>();
            for (int k = from;; ++k) {
                saves.SaveGame(profileAt(k));
                wrote();
            }
        },
        [&](std::string& reason) -> std::optional<int> {
            auto text = readFile(file);
            if (!text) return reason = "the profile is gone", std::nullopt;
            auto loaded = decodeSaveFile(*text, true, &reason);
            if (!loaded) return std::nullopt;
            if (toJsonText(*loaded) != toJsonText(profileAt(loaded->experience)))
                return reason = "a profile no writer wrote: " + toJsonText(*loaded), std::nullopt;
            return last = loaded->experience;
        });
    // The kills must have landed while writes went through too, not only before the first.
    EXPECT_GT(advanced, kKills / 10);

    // The killed writers' temporaries do not pile up: once they are old, the next write clears them.
    auto temporaries = [&] {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(data.path()))
            if (entry.path().filename().string().starts_with(".log.txt.tmp-")) found.push_back(entry.path());
        return found;
    };
    for (const fs::path& t : temporaries()) fs::last_write_time(t, fs::file_time_type::clock::now() - std::chrono::minutes(2));
    ASSERT_TRUE(save(profileAt(last + 1)));
    EXPECT_EQ(temporaries().size(), 0u);
}

TEST_F(CrashSafety, AKilledMapWriterLeavesOneOfItsStates) {
    fs::path file = data.path() / "map.json";
    ASSERT_TRUE(saveMapFile(file, mapAt(0)));
    int advanced = killDuringWrites(
        [&](int from) {
            for (int k = from;; ++k) {
                saveMapFile(file, mapAt(k));
                wrote();
            }
        },
        [&](std::string& reason) -> std::optional<int> {
            auto text = readFile(file);
            if (!text) return reason = "the map is gone", std::nullopt;
            MapFileRead read = parseMapText(*text);
            if (!read.map) return reason = read.error, std::nullopt;
            if (read.map->mapElements.empty()) return reason = "an empty map", std::nullopt;
            int k = static_cast<int>(read.map->mapElements[0].position.x);
            if (toJsonText(*read.map) != toJsonText(mapAt(k))) return reason = "a map no writer wrote", std::nullopt;
            return k;
        });
    EXPECT_GT(advanced, kKills / 10);
}

TEST_F(CrashSafety, AKilledBagWriterLeavesOneOfItsStates) {
    using namespace InventorySystem;
    fs::path file = data.path() / "test.xml";
    ASSERT_TRUE(saveBagFile(file, {bagRecord(1)}));
    auto catalogue = [](int id) -> const ItemData* {
        static const ItemRecord known = bagRecord(1);
        return id == known->id ? known.get() : nullptr;
    };
    int advanced = killDuringWrites(
        [&](int from) {
            for (int k = from + 1;; ++k) {
                saveBagFile(file, {bagRecord(k)});
                wrote();
            }
        },
        [&](std::string& reason) -> std::optional<int> {
            if (!fs::exists(file)) return reason = "the bag file is gone", std::nullopt;
            std::vector<ItemRecord> bag = loadBagFile(file, catalogue).records;
            if (bag.size() != 1) return reason = "a bag of " + std::to_string(bag.size()) + " records", std::nullopt;
            return bag[0]->num - 1;
        });
    EXPECT_GT(advanced, kKills / 10);
}
