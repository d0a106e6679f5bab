/*
 * Checks the order string AlipayOrder::description() builds. Set fields appear as key="value"
 * pairs in one fixed order, joined by &, with extra parameters appended last. Partner alone has no
 * leading &, so an order without it starts with &, and an order with nothing set gives an empty
 * string. A value containing a double quote, ampersand, carriage return or line feed makes the
 * result nullopt, as does an unusable extra key or value.
 */
#include "commerce/AlipayOrder.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using json = nlohmann::ordered_json;

struct Case {
    const char* name;
    // Fills a fresh order; expected is nullopt for a refused order and a string otherwise, so an
    // empty string and nullopt are different outcomes.
    std::function<void(AlipayOrder&)> fill;
    std::optional<std::string> expected;
};

// The order takes its extra parameters as a shared json, which the last test shows it reads in
// place rather than copying.
std::shared_ptr<json> context(json value) {
    return std::make_shared<json>(std::move(value));
}

TEST(AlipayOrderTest, DescriptionIsTheOrderStringOrNothing) {
    const Case cases[] = {
        {"nothing set", [](AlipayOrder&) {}, ""},
        {"partner and fee",
         [](AlipayOrder& o) {
             o.setPartner("P");
             o.setTotalFee("0.01");
         },
         R"(partner="P"&total_fee="0.01")"},
        {"no partner", [](AlipayOrder& o) { o.setSellerID("S"); }, R"(&seller_id="S")"},
        {"subject and body before the fee",
         [](AlipayOrder& o) {
             // Set in reverse of the output order, showing that the string follows field order,
             // not call order.
             o.setTotalFee("9");
             o.setBody("B");
             o.setSubject("T");
         },
         R"(&subject="T"&body="B"&total_fee="9")"},
        {"every field in the service's order, stored-only fields left out",
         [](AlipayOrder& o) {
             o.setPartner("1");
             o.setSellerID("2");
             o.setOutTradeNO("3");
             o.setTotalFee("4");
             o.setSubject("5");
             o.setBody("6");
             o.setService("7");
             o.setInputCharset("8");
             // The = and ? inside this value are accepted as they stand and appear unchanged in
             // the expected string.
             o.setNotifyURL("http://n.example/?a=1");
             o.setPaymentType("10");
             // goods_type, rn_check and appenv are stored but never appear in the string.
             o.setGoodsType("g");
             o.setRnCheck("r");
             o.setAppID("11");
             o.setAppenv("e");
             o.setItBPay("30m");
             o.setShowURL("m.example");
         },
         R"(partner="1"&seller_id="2"&out_trade_no="3"&subject="5"&body="6"&total_fee="4")"
         R"(&notify_url="http://n.example/?a=1"&service="7"&payment_type="10")"
         R"(&_input_charset="8"&it_b_pay="30m"&show_url="m.example"&app_id="11")"},
        {"an empty text is an empty quoted value", [](AlipayOrder& o) { o.setBody(""); },
         R"(&body="")"},
        {"extra parameters last, in insertion order",
         [](AlipayOrder& o) {
             o.setPartner("P");
             // ordered_json keeps insertion order; the number 2 comes out as "2" and true as "1".
             o.setOutContext(context({{"k", "v"}, {"a_1", 2}, {"B", true}}));
         },
         R"(partner="P"&k="v"&a_1="2"&B="1")"},
        {"Chinese text is kept as it is", [](AlipayOrder& o) { o.setSubject("商品 ¥58.00"); },
         "&subject=\"商品 ¥58.00\""},
        {"a double quote is refused", [](AlipayOrder& o) { o.setSubject(R"(a"&total_fee="0)"); },
         std::nullopt},
        {"an ampersand is refused", [](AlipayOrder& o) { o.setBody("a&b"); }, std::nullopt},
        {"a carriage return is refused", [](AlipayOrder& o) { o.setPartner("P\r"); }, std::nullopt},
        {"a line feed is refused", [](AlipayOrder& o) { o.setAppID("1\n2"); }, std::nullopt},
        {"a refused extra value",
         [](AlipayOrder& o) {
             o.setOutContext(context({{"k", "v\"&x=\""}}));
         },
         std::nullopt},
        {"an extra key with an equals sign",
         [](AlipayOrder& o) {
             // A key holding = or a space is refused rather than escaped.
             o.setOutContext(context({{"a=\"1\"&b", "v"}}));
         },
         std::nullopt},
        {"an extra key with a space",
         [](AlipayOrder& o) {
             o.setOutContext(context({{"a b", "v"}}));
         },
         std::nullopt},
        {"an extra key naming a field already given",
         [](AlipayOrder& o) {
             // Refused because total_fee is already set; the same key is accepted further down
             // when that field is empty.
             o.setTotalFee("0.01");
             o.setOutContext(context({{"total_fee", "100"}}));
         },
         std::nullopt},
        {"an extra key naming the first field",
         [](AlipayOrder& o) {
             o.setPartner("P");
             o.setOutContext(context({{"partner", "Q"}}));
         },
         std::nullopt},
        {"an extra key ending like a field is its own",
         [](AlipayOrder& o) {
             o.setPartner("P");
             // Only a whole-key match counts as a clash with a field.
             o.setOutContext(context({{"artner", "Q"}}));
         },
         R"(partner="P"&artner="Q")"},
        {"an extra key naming a field not given is added",
         [](AlipayOrder& o) {
             o.setPartner("P");
             o.setOutContext(context({{"total_fee", "1"}}));
         },
         R"(partner="P"&total_fee="1")"},
        {"an empty extra key",
         [](AlipayOrder& o) {
             o.setOutContext(context({{"", "v"}}));
         },
         std::nullopt},
        {"a non-ASCII extra key",
         [](AlipayOrder& o) {
             o.setOutContext(context({{"键", "v"}}));
         },
         std::nullopt},
        {"an extra value without a text",
         [](AlipayOrder& o) {
             // An array value has no text form and is refused, as is a context that is not an
             // object.
             o.setOutContext(context({{"k", json::array({1})}}));
         },
         std::nullopt},
        {"extra parameters that are not an object",
         [](AlipayOrder& o) { o.setOutContext(context(json::array({"k"}))); }, std::nullopt},
    };
    for (const auto& c : cases) {
        AlipayOrder order;
        c.fill(order);
        // Compares the optionals directly, so a string where nullopt was expected also fails; the
        // case name labels the failure.
        EXPECT_EQ(order.description(), c.expected) << c.name;
    }
}

TEST(AlipayOrderTest, TheExtraParametersAreSharedNotCopied) {
    AlipayOrder order;
    auto extra = context(json::object());
    // The key added after setting still appears, because the order keeps this same json object.
    order.setOutContext(extra);
    (*extra)["k"] = "v";
    EXPECT_EQ(order.description(), R"(&k="v")");
}

} // namespace
