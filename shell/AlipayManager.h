#pragma once

#include "shell/AliPayManagerDelegate.h"

#include <memory>

// Holds the receiver of Alipay's payment results.
class AlipayManager {
public:
    // Created on first call, thread-safely; lives for the whole run.
    static std::shared_ptr<AlipayManager> sharedManager();

    // Not owned; null when none is set or it has gone. Main thread only.
    std::shared_ptr<AliPayManagerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AliPayManagerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

private:
    std::weak_ptr<AliPayManagerDelegate> delegate_;
};
