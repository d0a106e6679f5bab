#pragma once

#include <string>

// The item a list row stands for: the person of its header, the commodity or service and its
// price.
struct QRVBusinessModel {
    std::string ico_str;
    std::string title_str;
    std::string autograph_str;
    std::string commodityIco_str;
    std::string commodityTitle_str;
    std::string price_str;
};
