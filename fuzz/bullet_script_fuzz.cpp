// The bullet script's text forms: lines, stages and random groups, commands, and every value
// form read from every command's value. A number that reads must be finite and within range.
#include <cmath>

#include "FuzzInput.h"
#include "weapons/BulletScript.h"

using namespace minicade;
namespace bs = bullet_script;

namespace {

void requireScriptNumber(float v) {
    fuzz::require(std::isfinite(v) && std::fabs(v) <= bs::kLargestNumber, "a script number out of range");
}

void readEveryForm(std::string_view value) {
    if (auto n = bs::number(value)) requireScriptNumber(*n);
    (void)bs::integer(value);
    (void)bs::boolean(value);
    if (auto list = bs::numberList(value))
        for (float v : *list) requireScriptNumber(v);
    (void)bs::integerList(value);
    if (auto index = bs::bulletReference(value)) fuzz::require(*index >= 0, "a negative bullet reference");
    if (auto p = bs::position(value)) {
        for (const bs::Axis& a : {p->x, p->y}) {
            requireScriptNumber(a.number);
            requireScriptNumber(a.offset);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    std::string_view script = fuzz::text(data, size);
    (void)bs::stageLines(script);
    (void)bs::sampleGroups(script);
    for (const std::string& line : bs::fullModeLines(script))
        for (const bs::Command& command : bs::parseLine(line)) readEveryForm(command.value);
    return 0;
}
