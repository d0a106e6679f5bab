#pragma once

#include "commerce/QRVWalletModel.h"

#include <memory>

// Hears a tap on a wallet row, with the row's model (null when it has none).
class WalletClickDelegate {
public:
    virtual ~WalletClickDelegate() = default;
    virtual void clickWalletCellWithId(const std::shared_ptr<QRVWalletModel>& model) = 0;
};
