#pragma once

/// A screen that shows the coin balance and refreshes it when coins arrive from outside (the
/// game scene registers itself as the profile's coin handler and implements this).
class CoinDisplayDelegate {
public:
    virtual ~CoinDisplayDelegate() = default;
    /// Shows UserModel::getCoin() again.
    virtual void updateCoinValue() = 0;
};
