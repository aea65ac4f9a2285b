/*
 * Points MINICADE_DATA_DIR at a new temporary directory for the lifetime of one object, which must
 * therefore exist before an engine is built; a separate function adds the camera.
 */
#include "app/ToolScene.h"

#include <cstdlib>
#include <system_error>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"

namespace minicade::app {

namespace fs = std::filesystem;

ToolDataFolder::ToolDataFolder() {
    if (const char* v = std::getenv("MINICADE_DATA_DIR")) previous_ = v;
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "minicade-tool-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern then holds the real name.
    if (ec || !mkdtemp(pattern.data())) {
        Log::error("no temporary data folder for the preview could be made under {0}", pattern);
        return;
    }
    path_ = pattern;
    setenv("MINICADE_DATA_DIR", path_.c_str(), 1);
}

ToolDataFolder::~ToolDataFolder() {
    // An empty path means the constructor left the variable alone, so there is nothing to restore.
    if (path_.empty()) return;
    if (previous_) setenv("MINICADE_DATA_DIR", previous_->c_str(), 1);
    else unsetenv("MINICADE_DATA_DIR");
    std::error_code ec;
    fs::remove_all(path_, ec);
    if (ec) Log::warning("the preview's temporary data folder {0} was not removed: {1}", path_.string(), ec.message());
}

void addToolCamera(Engine& engine) {
    GameObject& camera = engine.createObject("Main Camera");
    camera.tag("MainCamera");
    camera.transform().position({0, 0, -10});
    camera.addComponent<Camera>();
}

}  // namespace minicade::app
