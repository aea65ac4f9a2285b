#pragma once
// What the program reports about the machine it runs on.
#include <string>

namespace minicade {

struct DeviceInfo {
    std::string id;     // random install id, 32 hex digits, kept in the data folder
    std::string model;  // the machine's product name, or "PC"
    std::string name;   // setting "device.name", else the host name
    std::string type;   // "Desktop"
    std::string os;     // "Linux 6.1.0 x86_64"
};

// Read once; the install id is created on the first run and kept from then on.
const DeviceInfo& deviceInfo();
void resetDeviceInfoForTests();

}  // namespace minicade
