#pragma once

#include "platform/kits/WXApiDelegate.h"
#include "shell/WXApiManagerDelegate.h"

#include <memory>

// The WeChat kit's delegate: forwards each request and response, by kind, to its own delegate.
class WXApiManager : public kits::WXApiDelegate {
public:
    // Created on first call, thread-safely; lives for the whole run.
    static std::shared_ptr<WXApiManager> sharedManager();

    // Not owned; null when none is set or it has gone.
    std::shared_ptr<WXApiManagerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WXApiManagerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // The first kind that matches, in the order the delegate lists them; nothing for other kinds
    // or without a delegate.
    void onReq(const kits::BaseReq& request) override;
    void onResp(const kits::BaseResp& response) override;

private:
    std::weak_ptr<WXApiManagerDelegate> delegate_;
};
