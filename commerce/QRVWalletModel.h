#pragma once

#include <string>

// One money movement of the wallet: title, details, time and amount.
struct QRVWalletModel {
    std::string messageCell_title;
    std::string messageCell_details;
    std::string messageCell_times;
    std::string messageCell_price;
};
