#pragma once
// What the script previewers run their headless scene in: a data folder of their own, so a
// preview never reads or writes the player's files, and the main camera that the arena's
// components look for, so the only warnings printed are the script's.
#include <filesystem>
#include <optional>
#include <string>

namespace minicade {
class Engine;
}

namespace minicade::app {

// A fresh temporary folder that is the data folder while this lives; removed afterwards, with
// the data folder setting put back as it was.
class ToolDataFolder {
public:
    ToolDataFolder();
    ~ToolDataFolder();
    ToolDataFolder(const ToolDataFolder&) = delete;
    ToolDataFolder& operator=(const ToolDataFolder&) = delete;

    // Empty when no temporary folder could be made (logged); the tool then must not run.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::optional<std::string> previous_;
};

// The tagged main camera, looking at the origin.
void addToolCamera(Engine& engine);

}  // namespace minicade::app
