#pragma once

#include <nlohmann/json.hpp>

// Receives Alipay's payment results.
class AliPayManagerDelegate {
public:
    virtual ~AliPayManagerDelegate() = default;

    // The Alipay kit's result dictionary, unchanged.
    virtual void AlipayPayResponse(const nlohmann::ordered_json& resultDic) = 0;
};
