#pragma once

#include "platform/foundation/Disposable.h"
#include "platform/foundation/ObserverList.h"
#include "platform/foundation/Passkey.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/View.h"
#include "platform/web/WebViewNavigationDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace web {

class PageSource;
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
//
// Pages are parsed and laid out on the web worker, the main loop free meanwhile: while the page
// shown is laid out again (a new width, a picture arrived) it is not drawn and takes no taps.
// Leaving a page, or the view going away, drops the work on it without waiting for the worker.
class WebView : public ui::View {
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
    std::shared_ptr<ui::ScrollView> scrollView() const { return scrollView_; }

    void describe(std::string& out) const override;

protected:
    // The page is laid out again when the width changes.
    void boundsSizeDidChange() override;

private:
    enum class HistoryStep { Push, Back, Stay };
    struct Page;
    struct Load;

    void start(const std::string& url, HistoryStep step);
    void receivePage(const net::HttpResponse& response);
    void sourceParsed(std::shared_ptr<PageSource> source);
    // Fetches a sheet, `depth` imports from the page, unless it was asked for or is past the
    // bounds.
    void requestStyleSheet(const std::string& url, int depth);
    void styleSheetArrived(const std::string& url, int depth, std::string text);
    void buildDocument();
    void finishLoad(int width);
    void failLoad(const net::HttpError& error);
    void endLoad();
    // Lays the page shown out again at the view's width, on the worker.
    void relayout();
    void showLayout(int width);
    // The part of the page that is shown, the top of the page while none is.
    foundation::Rect shownOrTop(foundation::Rect shown) const;
    // A picture of that page arrived: once per turn of the loop, the page is laid out again.
    void pictureArrived(const Page* page);
    // Stops the work on the page shown and lets it go.
    void dropPage();
    // Scrolls to the element of that id, or the <a> of that name.
    void scrollToAnchor(const std::string& name);
    void setProgress(double progress);
    template <typename Call> void tellDelegate(Call call);

    std::weak_ptr<WebViewNavigationDelegate> delegate_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<WebDocumentView> documentView_;
    // The page shown; on the worker while layoutJob_ is set.
    std::shared_ptr<Page> page_;
    std::optional<foundation::Disposable> layoutJob_;
    bool relayoutWanted_ = false;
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

} // namespace web
