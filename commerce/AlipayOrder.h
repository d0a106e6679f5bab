#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// One Alipay payment order; its description is the order string handed to the payment service.
class AlipayOrder {
public:
    using Text = std::optional<std::string>;

    const Text& partner() const { return partner_; }
    void setPartner(Text value) { partner_ = std::move(value); }
    const Text& sellerID() const { return sellerID_; }
    void setSellerID(Text value) { sellerID_ = std::move(value); }
    const Text& outTradeNO() const { return outTradeNO_; }
    void setOutTradeNO(Text value) { outTradeNO_ = std::move(value); }
    const Text& totalFee() const { return totalFee_; }
    void setTotalFee(Text value) { totalFee_ = std::move(value); }
    const Text& subject() const { return subject_; }
    void setSubject(Text value) { subject_ = std::move(value); }
    const Text& body() const { return body_; }
    void setBody(Text value) { body_ = std::move(value); }
    const Text& service() const { return service_; }
    void setService(Text value) { service_ = std::move(value); }
    const Text& inputCharset() const { return inputCharset_; }
    void setInputCharset(Text value) { inputCharset_ = std::move(value); }
    const Text& notifyURL() const { return notifyURL_; }
    void setNotifyURL(Text value) { notifyURL_ = std::move(value); }
    const Text& paymentType() const { return paymentType_; }
    void setPaymentType(Text value) { paymentType_ = std::move(value); }
    const Text& goodsType() const { return goodsType_; }
    void setGoodsType(Text value) { goodsType_ = std::move(value); }
    const Text& rnCheck() const { return rnCheck_; }
    void setRnCheck(Text value) { rnCheck_ = std::move(value); }
    const Text& appID() const { return appID_; }
    void setAppID(Text value) { appID_ = std::move(value); }
    const Text& appenv() const { return appenv_; }
    void setAppenv(Text value) { appenv_ = std::move(value); }
    const Text& itBPay() const { return itBPay_; }
    void setItBPay(Text value) { itBPay_ = std::move(value); }
    const Text& showURL() const { return showURL_; }
    void setShowURL(Text value) { showURL_ = std::move(value); }
    // Extra parameters, a JSON object in key order; shared with the caller, who may still change
    // it.
    const std::shared_ptr<nlohmann::ordered_json>& outContext() const { return outContext_; }
    void setOutContext(std::shared_ptr<nlohmann::ordered_json> value) {
        outContext_ = std::move(value);
    }

    // key="value" pairs joined by "&": the set properties in the payment service's order, then
    // the extra parameters. Nothing when a value holds a double quote, "&", CR or LF, or an extra
    // key is not made of ASCII letters, digits and "_" or names a field already given (each
    // would let one field add or override another), or when outContext is not an object of
    // texts, numbers and booleans.
    std::optional<std::string> description() const;

private:
    Text partner_;
    Text sellerID_;
    Text outTradeNO_;
    Text totalFee_;
    Text subject_;
    Text body_;
    Text service_;
    Text inputCharset_;
    Text notifyURL_;
    Text paymentType_;
    Text goodsType_;
    Text rnCheck_;
    Text appID_;
    Text appenv_;
    Text itBPay_;
    Text showURL_;
    std::shared_ptr<nlohmann::ordered_json> outContext_;
};
