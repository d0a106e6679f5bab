#pragma once

#include "platform/foundation/ObserverList.h"
#include "platform/foundation/Passkey.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/View.h"
#include "platform/web/WebViewNavigationDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace litehtml {
class context;
class document;
} // namespace litehtml

namespace ui {

class WebDocumentContainer;
class WebDocumentView;

// Shows web pages: loads an http or https address with its style sheets and pictures, lays the
// page out with litehtml at the view's width and draws it in its own scroll view. No scripts are
// run. A tap on a link loads it, or scrolls to its anchor when it leads to the page shown; the
// pages shown make a history to go back through. A new page shows from its top.
//
// Each load tells the navigation delegate, on the main loop, that it started and then that it
// finished (the page and its style sheets are in) or failed, exactly once; a load replaced by a
// new one, or by going back or reloading, tells nothing more. An address that is not http or
// https, or none, loads nothing: the load starts and fails with HttpError::UnsupportedURL.
// stopLoading ends a load with HttpError::Cancelled.
class WebView : public View {
public:
    // A web view with its scroll view in place (a view takes subviews once it is shared).
    static std::shared_ptr<WebView> create();
    explicit WebView(foundation::Passkey<WebView>);
    ~WebView() override;
    std::string className() const override { return "WebView"; }

    std::shared_ptr<WebViewNavigationDelegate> navigationDelegate() const {
        return delegate_.lock();
    }
    void setNavigationDelegate(const std::weak_ptr<WebViewNavigationDelegate>& delegate) {
        delegate_ = delegate;
    }

    void loadRequest(const std::string& url);
    void reload();
    void stopLoading();
    bool isLoading() const { return loading_ != nullptr; }
    bool canGoBack() const { return historyIndex_ > 0; }
    void goBack();

    // The first <title> of the page shown.
    const std::string& title() const { return title_; }
    // The address of the page shown, after redirects.
    const std::string& URL() const { return url_; }

    // From 0 to 1 as the page and its style sheets arrive; 1 once a load finished or failed.
    double estimatedProgress() const { return progress_; }
    // Told each new value of the estimated progress, until removed.
    using ProgressObserver = std::function<void(double progress)>;
    ObserverId addEstimatedProgressObserver(ProgressObserver observer) {
        return progressObservers_.add(std::move(observer));
    }
    void removeEstimatedProgressObserver(ObserverId id) { progressObservers_.remove(id); }

    // The view's scroller; its content size is the page's size at the view's width, known even
    // while the view is 0 high.
    std::shared_ptr<ScrollView> scrollView() const { return scrollView_; }

    void describe(std::string& out) const override;

protected:
    // The page is laid out again when the width changes.
    void boundsSizeDidChange() override;

private:
    enum class HistoryStep { Push, Back, Stay };
    struct Load;

    void start(const std::string& url, HistoryStep step);
    void receivePage(const net::HttpResponse& response);
    void fetchStyleSheets();
    void finishLoad();
    void failLoad(const net::HttpError& error);
    void endLoad();
    // Parses the page with the sheets fetched so far; the sheets it asks for that are missing.
    std::size_t collectStyleSheets();
    void renderDocument();
    // Scrolls to the element of that id, or the <a> of that name.
    void scrollToAnchor(const std::string& name);
    void setProgress(double progress);
    template <typename Call> void tellDelegate(Call call);

    std::weak_ptr<WebViewNavigationDelegate> delegate_;
    std::shared_ptr<ScrollView> scrollView_;
    std::unique_ptr<WebDocumentContainer> container_;
    std::shared_ptr<WebDocumentView> documentView_;
    std::unique_ptr<litehtml::context> context_;
    std::shared_ptr<litehtml::document> document_;
    std::unique_ptr<Load> loading_;
    std::uint64_t loadGeneration_ = 0;
    std::string title_;
    std::string url_;
    std::vector<std::string> history_;
    int historyIndex_ = -1;
    double progress_ = 0;
    int renderedWidth_ = -1;
    bool relayoutPosted_ = false;
    foundation::ObserverList<double> progressObservers_;
    net::HttpClient client_;
};

} // namespace ui
