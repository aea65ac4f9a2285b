#pragma once
// A page that shows the profile's coin balance (the training room's): after an advert paid coins,
// the advert coordinator has the page shown last draw the balance again.
namespace minicade {

class CoinBalancePage {
public:
    inline static CoinBalancePage* shown = nullptr;

    virtual ~CoinBalancePage() = default;
    virtual void UpdateUI() = 0;
};

}  // namespace minicade
