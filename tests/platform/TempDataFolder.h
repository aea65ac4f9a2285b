#pragma once
// Points the data folder at a fresh temporary folder for one test and restores it afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace minicade::testsupport {

class TempDataFolder {
public:
    TempDataFolder() {
        if (const char* v = std::getenv("MINICADE_DATA_DIR")) previous_ = v;
        std::string pattern = (std::filesystem::temp_directory_path() / "minicade-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        setenv("MINICADE_DATA_DIR", path_.c_str(), 1);
    }
    ~TempDataFolder() {
        if (previous_.empty()) unsetenv("MINICADE_DATA_DIR");
        else setenv("MINICADE_DATA_DIR", previous_.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::string previous_;
};

}  // namespace minicade::testsupport
