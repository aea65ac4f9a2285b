#pragma once
// How often a run may bring its dead player back, and how often it has.
namespace minicade {

class Revives {
public:
    int maxReviveTimes = 2;
    int currentReviveTimes = 0;

    int remainingReviveCount() const { return maxReviveTimes - currentReviveTimes; }
};

}  // namespace minicade
