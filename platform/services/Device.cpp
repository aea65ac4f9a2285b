/*
 * Gathers the machine's description on the first call of deviceInfo and keeps it for the rest of
 * the process. The id comes from a small file in the data folder, made there if needed; the other
 * facts come from the kernel and the settings, with fixed fallbacks when a source fails. A setting
 * changed later shows only after the cache is reset.
 */
#include "platform/services/Device.h"

#include <openssl/rand.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>
#include <random>

#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"

namespace minicade {

namespace {

constexpr size_t kIdBytes = 16;

// Either letter case passes, although randomHex writes lower case.
bool isInstallId(std::string_view s) {
    return s.size() == kIdBytes * 2 &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string randomHex(size_t count) {
    std::string raw(count, '\0');
    // Only 1 means success; otherwise each byte is the low eight bits of its own random_device
    // draw.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(count)) != 1) {
        std::random_device device;
        for (auto& b : raw) b = static_cast<char>(device());
    }
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : raw) {
        hex += digits[b >> 4];
        hex += digits[b & 0x0f];
    }
    return hex;
}

std::string installId() {
    auto path = dataFolder() / "device-id";
    if (auto text = readFile(path, fileKinds::deviceRecord)) {
        std::string_view id = trim(*text);
        if (isInstallId(id)) return std::string(id);
        Log::warning("device id file {0} is damaged; a new id is made", path.string());
    }
    std::string id = randomHex(kIdBytes);
    // Without a kept file the id still serves this run; the next run makes another.
    if (!writeFileAtomic(path, id + "\n")) Log::error("the device id could not be kept");
    return id;
}

std::string productName() {
    auto text = readFile("/sys/devices/virtual/dmi/id/product_name", fileKinds::deviceRecord);
    // A view into `text`, so the result is copied out before that string goes.
    std::string_view name = text ? trim(*text) : std::string_view{};
    return name.empty() ? "PC" : std::string(name);
}

// The name the user gave the device: the setting "device.name", else the host name.
std::string deviceName() {
    std::string set = Settings::get("device.name");
    if (!set.empty()) return set;
    // Zeroed and one byte longer than the call may fill, because a truncated host name need not be
    // terminated.
    char buf[HOST_NAME_MAX + 1] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0) return "localhost";
    return buf;
}

std::string systemDescription() {
    struct utsname u {};
    if (::uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

std::optional<DeviceInfo>& cached() {
    static std::optional<DeviceInfo> info;
    return info;
}

}  // namespace

const DeviceInfo& deviceInfo() {
    auto& info = cached();
    // Filled by position: the values must follow the field order of DeviceInfo, and as all are
    // strings a swap would still compile.
    if (!info) info = DeviceInfo{installId(), productName(), deviceName(), "Desktop", systemDescription()};
    return *info;
}

// References handed out earlier must not be used after this.
void resetDeviceInfoForTests() { cached().reset(); }

}  // namespace minicade
