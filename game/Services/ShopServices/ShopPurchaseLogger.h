#pragma once

namespace Services::ShopServices {

// Remembers whether anything was bought for coins since the last reset.
class ShopPurchaseLogger {
public:
    void LogBuy() { _isBuy = true; }
    void Reset() { _isBuy = false; }
    [[nodiscard]] bool IsBuySomething() const { return _isBuy; }

private:
    bool _isBuy = false;
};

} // namespace Services::ShopServices
