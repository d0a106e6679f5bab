#include "platform/web/WebView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextEncoding.h"
#include "platform/net/Url.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/web/DefaultStyleSheet.h"
#include "platform/web/WebDocumentContainer.h"
#include "platform/web/WebDocumentView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <litehtml/litehtml.h>
#include <set>
#include <string_view>

namespace ui {

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string withoutFragment(const std::string& url) {
    return url.substr(0, url.find('#'));
}

// The first element, in document order, whose id is the name, or an <a> of that name.
litehtml::element::ptr anchorNamed(const litehtml::element::ptr& element, const std::string& name) {
    if (!element) {
        return nullptr;
    }
    const char* tag = element->get_tagName();
    const char* id = element->get_attr("id");
    const char* anchorName =
        tag && std::string_view(tag) == "a" ? element->get_attr("name") : nullptr;
    if ((id && id == name) || (anchorName && anchorName == name)) {
        return element;
    }
    for (std::size_t i = 0; i < element->get_children_count(); ++i) {
        if (auto found = anchorNamed(element->get_child(static_cast<int>(i)), name)) {
            return found;
        }
    }
    return nullptr;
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

std::string escapedHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

// One load: what it asked for, where it is, and the page being made.
struct WebView::Load {
    std::string requestedUrl;
    HistoryStep step;
    std::uint64_t generation;
    std::vector<net::HttpClient::RequestId> requests;
    std::string html;
    std::unique_ptr<WebDocumentContainer> container;
    std::set<std::string> requestedSheets;
    std::size_t sheetsPending = 0;
    std::size_t sheetsDone = 0;
};

std::shared_ptr<WebView> WebView::create() {
    auto webView = std::make_shared<WebView>(foundation::Passkey<WebView>());
    webView->scrollView_->addSubview(webView->documentView_);
    webView->addSubview(webView->scrollView_);
    return webView;
}

WebView::WebView(foundation::Passkey<WebView>)
    : scrollView_(std::make_shared<ScrollView>()),
      container_(std::make_unique<WebDocumentContainer>()),
      documentView_(std::make_shared<WebDocumentView>()),
      context_(std::make_unique<litehtml::context>()) {
    context_->load_master_stylesheet(kDefaultStyleSheet);
    setBackgroundColor(Color::white());
    setClipsToBounds(true);
}

WebView::~WebView() {
    endLoad();
    documentView_->setDocument(nullptr, nullptr);
    // The document's fonts go back to its container, so it goes first.
    document_.reset();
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
    load.html = html ? std::move(body) : "<pre>" + escapedHtml(body) + "</pre>";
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
    load.container = std::make_unique<WebDocumentContainer>();
    load.container->setPageUrl(url_);
    load.container->setViewportSize(bounds().size);
    setProgress(0.1 + 0.8 / 2);
    fetchStyleSheets();
}

std::size_t WebView::collectStyleSheets() {
    auto& load = *loading_;
    litehtml::document::createFromUTF8(load.html.c_str(), load.container.get(), context_.get());
    std::size_t started = 0;
    for (const auto& url : load.container->takeMissingStyleSheets()) {
        if (!load.requestedSheets.insert(url).second) {
            continue;
        }
        if (!net::isWebAddress(url)) {
            load.container->addStyleSheet(url, {});
            continue;
        }
        ++started;
        ++load.sheetsPending;
        auto arrived = [this, url](std::string text) {
            loading_->container->addStyleSheet(url, std::move(text));
            --loading_->sheetsPending;
            ++loading_->sheetsDone;
            const double parts = 1.0 + static_cast<double>(loading_->requestedSheets.size());
            setProgress(0.1 + 0.8 * (1.0 + static_cast<double>(loading_->sheetsDone)) / parts);
            if (loading_->sheetsPending == 0) {
                fetchStyleSheets();
            }
        };
        load.requests.push_back(client_.getData(
            url,
            [arrived](const std::vector<std::uint8_t>& body) {
                arrived(std::string(body.begin(), body.end()));
            },
            [arrived](const net::HttpError&) { arrived({}); }));
    }
    return started;
}

void WebView::fetchStyleSheets() {
    // Sheets may import sheets: parse again with what came until nothing new is asked for.
    if (collectStyleSheets() == 0 && loading_->sheetsPending == 0) {
        finishLoad();
    }
}

void WebView::finishLoad() {
    auto load = std::move(loading_);
    auto* container = load->container.get();
    auto document =
        litehtml::document::createFromUTF8(load->html.c_str(), container, context_.get());
    container->onAnchorClick = [this](const std::string& url) {
        const auto hash = url.find('#');
        if (hash != std::string::npos && withoutFragment(url) == withoutFragment(url_)) {
            scrollToAnchor(url.substr(hash + 1));
        } else if (net::isWebAddress(url)) {
            loadRequest(url);
        }
    };
    // Pictures that arrive in one turn of the loop lay the page out once, after the turn.
    container->onImageLoaded = [this, container] {
        if (relayoutPosted_) {
            return;
        }
        relayoutPosted_ = true;
        auto weak = weakSelf<WebView>();
        foundation::RunLoop::main().post([weak, container] {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            self->relayoutPosted_ = false;
            if (self->container_.get() == container) {
                self->renderDocument();
            }
        });
    };
    title_ = container->caption();
    documentView_->setDocument(document, container);
    document_ = std::move(document);
    container_ = std::move(load->container);
    renderedWidth_ = -1;
    renderDocument();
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
    loading_.reset();
}

void WebView::renderDocument() {
    const int width = static_cast<int>(std::floor(bounds().size.width));
    container_->setViewportSize(bounds().size);
    if (!document_) {
        return;
    }
    document_->render(width);
    renderedWidth_ = width;
    const Size size{static_cast<double>(width), static_cast<double>(document_->height())};
    documentView_->setFrame({{0, 0}, size});
    scrollView_->setContentSize(size);
}

void WebView::scrollToAnchor(const std::string& name) {
    auto anchor = anchorNamed(document_->root(), name);
    if (!anchor) {
        return;
    }
    const double top = anchor->get_placement().y;
    // The nearest scroll view around the page that scrolls vertically brings the anchor to its
    // top: this view's own, or the one a page shown at its full height lies in.
    for (auto ancestor = documentView_->superview(); ancestor; ancestor = ancestor->superview()) {
        auto* scroller = dynamic_cast<ScrollView*>(ancestor.get());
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
    if (static_cast<int>(std::floor(bounds().size.width)) != renderedWidth_) {
        renderDocument();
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

} // namespace ui
