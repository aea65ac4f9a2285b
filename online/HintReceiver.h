#pragma once
// The game that a hint advert pays for. The tile game registers itself here while its manager
// lives; the advert coordinator asks it for the hint when the reward comes.
namespace minicade {

class HintReceiver {
public:
    // The receiver alive now, or null.
    static HintReceiver* current;

    virtual void showHint() = 0;

protected:
    ~HintReceiver() = default;
};

}  // namespace minicade
