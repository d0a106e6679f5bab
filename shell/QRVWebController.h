#pragma once

#include "platform/ui/controllers/BarButtonItem.h"
#include "platform/ui/views/Button.h"
#include "platform/web/WebView.h"
#include "shell/XQNavController.h"
#include "shell/widgets/WebLoadingBar.h"

#include <memory>
#include <string>

// The web page screen: one page in a web view under the navigation bar, a thin green loading bar,
// the page's title as the screen's, and a back item that walks back through the page history
// before it leaves. Only http and https addresses load; the bar hides when a load fails too.
class QRVWebController : public XQNavController, public web::WebViewNavigationDelegate {
public:
    std::shared_ptr<web::WebView> myWkWeb();
    std::shared_ptr<WebLoadingBar> progressView();
    std::shared_ptr<ui::BarButtonItem> closeItem();
    std::shared_ptr<ui::BarButtonItem> backItem();

    const std::string& urlStr() const { return urlStr_; }
    // Set before the screen's view loads: the web view loads it when it is made.
    void setUrlStr(std::string url) { urlStr_ = std::move(url); }

    void layoutConstraints() override;
    void bindReactive() override;
    void addLeftButton();
    void backNative();
    void closeNative();

    void didStartProvisionalNavigation(web::WebView& webView) override;
    void didFinishNavigation(web::WebView& webView) override;
    void didFailNavigation(web::WebView& webView, const net::HttpError& error) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<web::WebView> myWkWeb_;
    std::shared_ptr<WebLoadingBar> progressView_;
    std::shared_ptr<ui::BarButtonItem> closeItem_;
    std::shared_ptr<ui::BarButtonItem> backItem_;
    std::string urlStr_;
};
