// The settings file and `--set` values. The input is written as a settings file and loaded;
// each of its lines is then applied as a command-line override. A key that was set reads back
// its value, and no secret's value reaches the description.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "platform/Text.h"
#include "platform/services/Settings.h"

using namespace minicade;

namespace {

std::filesystem::path scratchFile() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("minicade-settings-fuzz-" + std::to_string(::getpid()) + ".conf");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    Settings::reset();
    std::string_view input = fuzz::text(data, size);
    {
        std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    fuzz::require(Settings::loadFile(scratchFile()), "a written settings file that cannot be read");
    for (std::string_view line : split(input, '\n')) {
        if (!Settings::applyOverride(line)) continue;
        std::string_view key = trim(line.substr(0, line.find('=')));
        std::string value(trim(line.substr(line.find('=') + 1)));
        fuzz::require(Settings::get(key) == value, "an override that does not read back");
        if (Settings::isSecret(key) && !value.empty() && value != "(set)" && value != "(empty)")
            fuzz::require(Settings::describe().find(std::string(key) + " = " + value + "\n") == std::string::npos,
                          "a secret's value in the description");
    }
    (void)Settings::describe();
    return 0;
}
