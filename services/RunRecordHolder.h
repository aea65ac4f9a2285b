#pragma once
// A game run as the save sees it: at its end it hands over what the profile keeps of it (coins,
// experience, weapon level, rage), and at its start it takes those back from the stored profile.
// The arena's manager implements it; the save reads nothing else of a run.
#include "services/Save.h"

namespace minicade {

class RunRecordHolder {
public:
    // The run's own values, in a fresh profile record.
    virtual Save runRecord() const = 0;
    // Puts the stored profile's values into the run; the coin counter only `withCoins`.
    virtual void takeRunRecord(const Save& profile, bool withCoins) = 0;

protected:
    ~RunRecordHolder() = default;
};

}  // namespace minicade
