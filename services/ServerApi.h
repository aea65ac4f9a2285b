#pragma once
// Fire-and-forget reports to the game server. Each call is a routine that its caller starts on
// one of its own components: it sends one GET request, logs the answer, and ends early (the
// request cancelled) when that component goes away. Answers are never read.
#include <optional>
#include <string>
#include <string_view>

#include "services/OrderedStringMap.h"
#include "platform/Routine.h"

namespace minicade {

namespace Util {

// Percent-encodes a query key or value. Unreserved characters and ':' ',' stay as they are, so
// timer texts ("03:25") and identifier lists ("max_hp2,attack_speed1") are sent unchanged.
std::string encodeQueryText(std::string_view text);

// Base address + api + "?id=" + device id, then "&key=value" for each pair in order.
std::string reportUrl(std::string_view api, const OrderedStringMap* params);
// The device registration's address.
std::string initUrl();
// The version record's address: "/version.txt?platform=<store platform>&id=<device id>".
std::string versionUrl();

// The running game's networking switch, handed in by its manager for as long as it exists (null:
// none, as at the start menu and in the training room). While it reads false, callApi (and so
// heartbeat) sends nothing; initApi and the version file do not ask it.
void networkingSwitch(const bool* enabled);
const bool* networkingSwitch();

Routine callApi(std::string api, std::optional<OrderedStringMap> params = std::nullopt);
Routine heartbeat(OrderedStringMap params);
Routine initApi();

}  // namespace Util

}  // namespace minicade
