/*
 * Builds the payment order string from the order's fields and its extra parameters. Set fields
 * come first, in a fixed order, then each outContext entry in its key order. The result is nothing
 * if outContext is present but not an object, if an extra can't be rendered, has a bad key or
 * repeats a key already present, or if any value is unsafe. For example, partner "2088" and
 * total_fee "0.01" alone give partner="2088"&total_fee="0.01".
 */
#include "commerce/AlipayOrder.h"

#include "shell/ValueText.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Each value is wrapped in double quotes and pairs are joined by "&", so these four characters
// could end a value early or start a new pair.
bool isSafeValue(const std::string& value) {
    return value.find_first_of("\"&\r\n") == std::string::npos;
}

// An empty key fails. Only ASCII letters, digits and "_" pass, so a key can't carry "=", "&" or
// quotes.
bool isSafeKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

} // namespace

std::optional<std::string> AlipayOrder::description() const {
    // The first prefix has no separator, so an order without a partner starts with "&".
    const std::pair<const char*, const Text*> fields[]{{"partner", &partner_},
                                                       {"&seller_id", &sellerID_},
                                                       {"&out_trade_no", &outTradeNO_},
                                                       {"&subject", &subject_},
                                                       {"&body", &body_},
                                                       {"&total_fee", &totalFee_},
                                                       {"&notify_url", &notifyURL_},
                                                       {"&service", &service_},
                                                       {"&payment_type", &paymentType_},
                                                       {"&_input_charset", &inputCharset_},
                                                       {"&it_b_pay", &itBPay_},
                                                       {"&show_url", &showURL_},
                                                       {"&app_id", &appID_}};
    // Each prefix keeps its own "&", so the pairs can be concatenated without a separator.
    std::vector<std::pair<std::string, std::string>> segments;
    for (const auto& [prefix, value] : fields) {
        if (*value) {
            segments.emplace_back(prefix, **value);
        }
    }
    // A null outContext adds no extras.
    if (outContext_) {
        if (!outContext_->is_object()) {
            return std::nullopt;
        }
        for (const auto& [key, value] : outContext_->items()) {
            auto text = ValueText::of(value);
            // Keys are checked against both prefix forms: "partner" matches the unprefixed first
            // field, "seller_id" matches "&seller_id". Extras already appended count too, so a
            // repeated extra key also fails.
            const bool given = std::any_of(segments.begin(), segments.end(), [&](const auto& s) {
                return s.first == key || s.first == "&" + key;
            });
            if (!text || !isSafeKey(key) || given) {
                return std::nullopt;
            }
            segments.emplace_back("&" + key, *text);
        }
    }
    std::string order;
    for (const auto& [prefix, value] : segments) {
        // Values are checked only here, after all pairs are gathered. So one unsafe value, from a
        // field or an extra, discards the whole order.
        if (!isSafeValue(value)) {
            return std::nullopt;
        }
        order += prefix + "=\"" + value + "\"";
    }
    return order;
}
