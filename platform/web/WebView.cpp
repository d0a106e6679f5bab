#include "platform/web/WebView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextEncoding.h"
#include "platform/net/Url.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/web/CssBounds.h"
#include "platform/web/CssImports.h"
#include "platform/web/DefaultStyleSheet.h"
#include "platform/web/LayoutNesting.h"
#include "platform/web/PageRecording.h"
#include "platform/web/PageSource.h"
#include "platform/web/StackingLevels.h"
#include "platform/web/WebDocumentContainer.h"
#include "platform/web/WebDocumentView.h"
#include "platform/web/WebWorker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <litehtml/litehtml.h>
#include <malloc.h>
#include <map>
#include <string_view>

namespace web {

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string withoutFragment(const std::string& url) {
    return url.substr(0, url.find('#'));
}

// A page whose job the web worker could not run.
net::HttpError workerFailed() {
    return {net::HttpError::Unknown, "no thread could be started to make the page"};
}

// The first element, in document order, whose id is the name, or an <a> of that name.
litehtml::element::ptr anchorNamed(const litehtml::element::ptr& root, const std::string& name) {
    std::vector<litehtml::element::ptr> stack;
    if (root) {
        stack.push_back(root);
    }
    while (!stack.empty()) {
        auto element = std::move(stack.back());
        stack.pop_back();
        const char* tag = element->get_tagName();
        const char* id = element->get_attr("id");
        const char* anchorName =
            tag && std::string_view(tag) == "a" ? element->get_attr("name") : nullptr;
        if ((id && id == name) || (anchorName && anchorName == name)) {
            return element;
        }
        for (std::size_t i = element->get_children_count(); i > 0; --i) {
            stack.push_back(element->get_child(static_cast<int>(i - 1)));
        }
    }
    return nullptr;
}

// The context pages are made in on the worker, with the default sheet parsed once. Never
// destroyed: a page left under way may still use it while the program ends.
litehtml::context& workerContext() {
    static auto* context = [] {
        auto* made = new litehtml::context();
        made->load_master_stylesheet(kDefaultStyleSheet);
        return made;
    }();
    return *context;
}

// The value after "charset=" in a content type or a <meta> tag, lower case; empty if none.
std::string charsetIn(const std::string& text) {
    const std::string low = lowered(text);
    const auto at = low.find("charset");
    if (at == std::string::npos) {
        return {};
    }
    std::size_t i = low.find_first_not_of(" \t", at + 7);
    if (i == std::string::npos || low[i] != '=') {
        return {};
    }
    i = low.find_first_not_of(" \t\"'", i + 1);
    if (i == std::string::npos) {
        return {};
    }
    const auto end = low.find_first_of(" \t\"';>/", i);
    return low.substr(i, end == std::string::npos ? std::string::npos : end - i);
}

} // namespace

// A page's container and the document litehtml made with it, declared so that the document goes
// first, as its fonts go back to the container.
struct WebView::Page {
    std::shared_ptr<WebDocumentContainer> container = std::make_shared<WebDocumentContainer>();
    std::shared_ptr<litehtml::document> document;
    // The drawing of the document's last layout, made with it on the worker.
    std::shared_ptr<PageRecording> recording;

    // Pages of more elements hand the memory they held back to the system when they are freed:
    // it otherwise stays in the thread's arena. The next page takes a smaller one's, which
    // handing back cost as much as a third of the next page's load.
    static constexpr std::int64_t kLongPage = 50000;

    // Frees the drawing and the document on the worker, a long page's tree being slow to free.
    void freeOnWorker() {
        recording.reset();
        document.reset();
        if (container->documentFreed() > kLongPage) {
            malloc_trim(0);
        }
    }

    // Whether the page was left while the worker laid it out; if so, it is freed there and then,
    // not when its job comes back to the main loop.
    bool leftUnderWay(const std::stop_token& stop) {
        if (!stop.stop_requested()) {
            return false;
        }
        freeOnWorker();
        return true;
    }
};

// One load: what it asked for, where it is, and the page being made.
struct WebView::Load {
    std::string requestedUrl;
    HistoryStep step;
    std::uint64_t generation;
    std::vector<net::HttpClient::RequestId> requests;
    std::shared_ptr<Page> page;
    std::shared_ptr<PageSource> source;
    foundation::Disposable job;
    // The sheets asked for, by how many imports from the page.
    std::map<std::string, int> sheets;
    std::size_t sheetsPending = 0;
    std::size_t sheetsDone = 0;
    bool picturesArrived = false;
};

std::shared_ptr<WebView> WebView::create() {
    auto webView = std::make_shared<WebView>(foundation::Passkey<WebView>());
    webView->scrollView_->addSubview(webView->documentView_);
    webView->addSubview(webView->scrollView_);
    return webView;
}

WebView::WebView(foundation::Passkey<WebView>)
    : scrollView_(std::make_shared<ui::ScrollView>()),
      documentView_(std::make_shared<WebDocumentView>()) {
    setBackgroundColor(ui::Color::white());
    setClipsToBounds(true);
}

WebView::~WebView() {
    endLoad();
    dropPage();
}

void WebView::loadRequest(const std::string& url) {
    start(url, HistoryStep::Push);
}

void WebView::reload() {
    if (!url_.empty()) {
        start(url_, HistoryStep::Stay);
    }
}

void WebView::goBack() {
    if (canGoBack()) {
        start(history_[static_cast<std::size_t>(historyIndex_ - 1)], HistoryStep::Back);
    }
}

void WebView::stopLoading() {
    if (loading_) {
        failLoad({net::HttpError::Cancelled, "the load was stopped"});
    }
}

template <typename Call> void WebView::tellDelegate(Call call) {
    if (auto delegate = delegate_.lock()) {
        call(*delegate);
    }
}

void WebView::start(const std::string& url, HistoryStep step) {
    endLoad();
    loading_ = std::make_unique<Load>();
    loading_->requestedUrl = url;
    loading_->step = step;
    loading_->generation = ++loadGeneration_;
    progress_ = 0;
    setProgress(0.1);
    auto weak = weakSelf<WebView>();
    const auto generation = loadGeneration_;
    foundation::RunLoop::main().post([weak, generation] {
        auto self = weak.lock();
        if (self && self->loading_ && self->loading_->generation == generation) {
            self->tellDelegate(
                [&](WebViewNavigationDelegate& d) { d.didStartProvisionalNavigation(*self); });
        }
    });
    if (!net::isWebAddress(url)) {
        // Told after the start, as a load that fails on the loop.
        foundation::RunLoop::main().post([weak, generation, url] {
            auto self = weak.lock();
            if (self && self->loading_ && self->loading_->generation == generation) {
                self->failLoad({net::HttpError::UnsupportedURL, "not a web address: " + url});
            }
        });
        return;
    }
    loading_->requests.push_back(client_.getPage(
        url, [this](const net::HttpResponse& response) { receivePage(response); },
        [this](const net::HttpError& error) { failLoad(error); },
        [this](const std::vector<std::uint8_t>& soFar) {
            // The page's own bytes carry the bar up to half way.
            setProgress(0.1 + 0.4 * (1 - std::exp(-static_cast<double>(soFar.size()) / 65536)));
        }));
}

void WebView::receivePage(const net::HttpResponse& response) {
    const std::string type =
        lowered(response.contentType.substr(0, response.contentType.find(';')));
    const bool html = type.empty() || type.find("html") != std::string::npos;
    if (!html && type != "text/plain") {
        failLoad({net::HttpError::CannotDecodeContentData, "not a page: " + type});
        return;
    }
    std::string body(response.body.begin(), response.body.end());
    std::string charset = charsetIn(response.contentType);
    if (charset.empty() && html) {
        charset = charsetIn(body.substr(0, 2048));
    }
    if (!charset.empty() && charset != "utf-8" && charset != "utf8") {
        if (auto converted = foundation::convertToUtf8(body, charset)) {
            body = std::move(*converted);
        }
    }
    auto& load = *loading_;
    url_ = response.url.empty() ? load.requestedUrl : response.url;
    switch (load.step) {
    case HistoryStep::Push:
        history_.resize(static_cast<std::size_t>(historyIndex_ + 1));
        history_.push_back(url_);
        ++historyIndex_;
        break;
    case HistoryStep::Back:
        --historyIndex_;
        history_[static_cast<std::size_t>(historyIndex_)] = url_;
        break;
    case HistoryStep::Stay:
        break;
    }
    load.page = std::make_shared<Page>();
    auto& container = *load.page->container;
    container.setPageUrl(url_);
    container.setViewportSize(bounds().size);
    container.onAnchorClick = [this](const std::string& url) {
        const auto hash = url.find('#');
        if (hash != std::string::npos && withoutFragment(url) == withoutFragment(url_)) {
            scrollToAnchor(url.substr(hash + 1));
        } else if (net::isWebAddress(url)) {
            loadRequest(url);
        }
    };
    container.onImageLoaded = [weak = weakSelf<WebView>(), page = load.page.get()] {
        if (auto self = weak.lock()) {
            self->pictureArrived(page);
        }
    };
    container.onImageDecoded = [shown = std::weak_ptr(documentView_)] {
        if (auto view = shown.lock()) {
            view->picturesChanged();
        }
    };
    setProgress(0.1 + 0.8 / 2);
    load.job = WebWorker::shared().run<std::shared_ptr<PageSource>>(
        [text = html ? std::move(body)
                     : "<pre>" + PageSource::escaped(body) + "</pre>"](std::stop_token) mutable {
            return std::make_shared<PageSource>(PageSource::parse(std::move(text)));
        },
        [this](std::shared_ptr<PageSource> source) { sourceParsed(std::move(source)); });
}

void WebView::sourceParsed(std::shared_ptr<PageSource> source) {
    if (!source) {
        failLoad(workerFailed());
        return;
    }
    auto& load = *loading_;
    load.job = {};
    load.source = std::move(source);
    auto& container = *load.page->container;
    for (const auto& sheet : load.source->sheets()) {
        container.set_base_url(sheet.base.c_str());
        requestStyleSheet(container.resolve(sheet.href), 1);
    }
    container.set_base_url("");
    if (load.sheetsPending == 0) {
        buildDocument();
    }
}

void WebView::requestStyleSheet(const std::string& url, int depth) {
    auto& load = *loading_;
    if (!net::isWebAddress(url) || depth > WebDocumentContainer::kMaxImportDepth ||
        load.sheets.size() >= WebDocumentContainer::kMaxStyleSheets ||
        !load.sheets.emplace(url, depth).second) {
        return;
    }
    ++load.sheetsPending;
    auto arrived = [this, url, depth](std::string text) {
        styleSheetArrived(url, depth, std::move(text));
    };
    load.requests.push_back(client_.getData(
        url,
        [arrived](const std::vector<std::uint8_t>& body) {
            arrived(std::string(body.begin(), body.end()));
        },
        [arrived](const net::HttpError&) { arrived({}); }));
}

void WebView::styleSheetArrived(const std::string& url, int depth, std::string text) {
    auto& load = *loading_;
    text = CssBounds::bounded(PageSource::withoutNuls(std::move(text)));
    for (const auto& href : cssImports(text)) {
        requestStyleSheet(load.page->container->resolve(href, url), depth + 1);
    }
    load.page->container->addStyleSheet(url, std::move(text));
    --load.sheetsPending;
    ++load.sheetsDone;
    const double parts = 1.0 + static_cast<double>(load.sheets.size());
    setProgress(0.1 + 0.8 * (1.0 + static_cast<double>(load.sheetsDone)) / parts);
    if (load.sheetsPending == 0) {
        buildDocument();
    }
}

void WebView::buildDocument() {
    auto& load = *loading_;
    const int width = static_cast<int>(std::floor(bounds().size.width));
    // The new page shows from its top.
    const foundation::Rect near = shownOrTop(visibleRect());
    load.job = WebWorker::shared().run(
        [page = load.page, source = std::move(load.source), width,
         near](std::stop_token stop) mutable {
            page->document = litehtml::document::createFromUTF8(
                source->html().c_str(), page->container.get(), &workerContext());
            // The text is not needed once the elements are made.
            source.reset();
            if (page->leftUnderWay(stop)) {
                return;
            }
            LayoutNesting::bound(page->document->root());
            StackingLevels::bound(page->document->root());
            page->document->render(width);
            if (page->leftUnderWay(stop)) {
                return;
            }
            page->recording =
                std::make_shared<PageRecording>(*page->document, *page->container, near);
        },
        [this, width] { finishLoad(width); });
}

void WebView::finishLoad(int width) {
    if (!loading_->page->document) {
        failLoad(workerFailed());
        return;
    }
    auto load = std::move(loading_);
    dropPage();
    page_ = std::move(load->page);
    title_ = page_->container->caption();
    showLayout(width);
    if (width != static_cast<int>(std::floor(bounds().size.width)) || load->picturesArrived) {
        relayout();
    }
    scrollView_->setContentOffset(scrollView_->minimumContentOffset());
    setProgress(1);
    tellDelegate([this](WebViewNavigationDelegate& d) { d.didFinishNavigation(*this); });
}

void WebView::failLoad(const net::HttpError& error) {
    endLoad();
    setProgress(1);
    tellDelegate([&](WebViewNavigationDelegate& d) { d.didFailNavigation(*this, error); });
}

void WebView::endLoad() {
    if (!loading_) {
        return;
    }
    for (auto id : loading_->requests) {
        client_.cancel(id);
    }
    loading_->job.dispose();
    if (loading_->page) {
        loading_->page->container->cancel();
    }
    loading_.reset();
}

void WebView::dropPage() {
    if (!page_) {
        return;
    }
    // A layout under way frees the page's document when it sees it was left; otherwise a job on
    // the worker does, and the container goes after it on the main loop.
    const bool laidOut = !layoutJob_;
    if (layoutJob_) {
        layoutJob_->dispose();
        layoutJob_.reset();
    }
    relayoutWanted_ = false;
    page_->container->cancel();
    documentView_->setDocument(nullptr, nullptr, nullptr);
    if (laidOut) {
        WebWorker::shared().run(
            [page = std::move(page_)](std::stop_token) { page->freeOnWorker(); });
    }
    page_.reset();
}

void WebView::relayout() {
    if (!page_) {
        return;
    }
    if (layoutJob_) {
        relayoutWanted_ = true;
        return;
    }
    relayoutWanted_ = false;
    const int width = static_cast<int>(std::floor(bounds().size.width));
    page_->container->setViewportSize(bounds().size);
    const foundation::Rect near = shownOrTop(documentView_->visibleRect());
    // The page is the worker's until the layout comes back.
    documentView_->keepLastDrawing();
    layoutJob_ = WebWorker::shared().run(
        [page = page_, width, near](std::stop_token stop) {
            page->document->render(width);
            if (page->leftUnderWay(stop)) {
                return;
            }
            page->recording =
                std::make_shared<PageRecording>(*page->document, *page->container, near);
        },
        [this, width] {
            layoutJob_.reset();
            showLayout(width);
            if (relayoutWanted_ || width != static_cast<int>(std::floor(bounds().size.width))) {
                relayout();
            }
        });
}

foundation::Rect WebView::shownOrTop(foundation::Rect shown) const {
    return shown.isEmpty() ? foundation::Rect{0, 0, bounds().size.width, 1} : shown;
}

void WebView::showLayout(int width) {
    renderedWidth_ = width;
    const foundation::Size size{static_cast<double>(width),
                                static_cast<double>(page_->document->height())};
    documentView_->setFrame({{0, 0}, size});
    scrollView_->setContentSize(size);
    documentView_->setDocument(page_->document, page_->container.get(), page_->recording);
}

void WebView::pictureArrived(const Page* page) {
    if (loading_ && loading_->page.get() == page) {
        loading_->picturesArrived = true;
        return;
    }
    if (page_.get() != page || relayoutPosted_) {
        return;
    }
    // Pictures that arrive in one turn of the loop lay the page out once, after the turn.
    relayoutPosted_ = true;
    foundation::RunLoop::main().post([weak = weakSelf<WebView>(), page] {
        if (auto self = weak.lock()) {
            self->relayoutPosted_ = false;
            if (self->page_.get() == page) {
                self->relayout();
            }
        }
    });
}

void WebView::scrollToAnchor(const std::string& name) {
    if (!page_ || layoutJob_) {
        return;
    }
    auto anchor = anchorNamed(page_->document->root(), name);
    if (!anchor) {
        return;
    }
    const double top = anchor->get_placement().y;
    // The nearest scroll view around the page that scrolls vertically brings the anchor to its
    // top: this view's own, or the one a page shown at its full height lies in.
    for (auto ancestor = documentView_->superview(); ancestor; ancestor = ancestor->superview()) {
        auto* scroller = dynamic_cast<ui::ScrollView*>(ancestor.get());
        if (!scroller) {
            continue;
        }
        const double lowest = scroller->minimumContentOffset().y;
        const double highest = scroller->maximumContentOffset().y;
        if (highest > lowest) {
            const double y = documentView_->convertPointToView({0, top}, scroller).y;
            scroller->setContentOffset(
                {scroller->contentOffset().x, std::clamp(y, lowest, highest)});
            return;
        }
    }
}

void WebView::boundsSizeDidChange() {
    scrollView_->setFrame({{0, 0}, bounds().size});
    if (page_ && static_cast<int>(std::floor(bounds().size.width)) != renderedWidth_) {
        relayout();
    }
}

void WebView::setProgress(double progress) {
    progress = std::clamp(progress, progress_, 1.0);
    if (progress == progress_) {
        return;
    }
    progress_ = progress;
    progressObservers_.notify(progress);
}

void WebView::describe(std::string& out) const {
    char height[32];
    std::snprintf(height, sizeof height, "%g", scrollView_->contentSize().height);
    out += " ";
    out += url_.empty() ? "(no page)" : url_;
    out += " height ";
    out += height;
}

} // namespace web
