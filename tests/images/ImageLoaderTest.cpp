/*
 * Drives images::ImageLoader against a local fixture server, with the main run loop as the thread
 * that completions must run on. The fixture hands each load a completion that records into a
 * shared Loaded, then runs the loop until every awaited record has been called. The tests cover
 * placeholders, cache hits answered in the same call, one download shared by several views, and
 * dropped, cancelled or disposed loads. They also cover refused addresses, failed or oversized
 * answers, the scale read from an @2x or @3x file name, cache eviction, progressive pictures
 * decoded off the loop, and a process without libcurl.
 */
#include "platform/images/ImageLoader.h"

#include "platform/ui/views/Image.h"
#include "platform/ui/views/ImageView.h"
#include "tests/net/ClientHarness.h"

#include <QtGlobal>
#include <atomic>
#include <mutex>
#include <string_view>

namespace {

using Reply = testsupport::FixtureServer::Reply;
using foundation::Size;

// What one completion saw.
struct Loaded {
    // How many times the completion ran; tests check it stays 0 for dropped loads and is exactly 1
    // otherwise.
    int calls = 0;
    std::shared_ptr<ui::Image> image;
    bool fromCache = false;
    // Starts true and is and-ed on each call, so one call off the loop thread makes it false for
    // good.
    bool onLoopThread = true;
};

// A JPEG of one colour, width x height pixels.
Reply picture(int width = 4, int height = 2) {
    auto bytes = ui::Image::withColor(foundation::Color::rgb(200, 40, 40),
                                      {static_cast<double>(width), static_cast<double>(height)})
                     ->jpegData(1);
    Reply reply;
    reply.contentType = "image/jpeg";
    reply.body.assign(bytes.begin(), bytes.end());
    return reply;
}

// Builds an answer with any status, content type and body, for replies that are not pictures.
Reply raw(int status, std::string type, std::string body) {
    Reply reply;
    reply.status = status;
    reply.contentType = std::move(type);
    reply.body = std::move(body);
    return reply;
}

// Reduces the server's request log to its paths, in arrival order, so tests can compare which
// addresses were fetched.
std::vector<std::string> paths(const std::vector<testsupport::FixtureServer::Request>& requests) {
    std::vector<std::string> result;
    for (const auto& request : requests) {
        result.push_back(request.path);
    }
    return result;
}

// A fixture server answering with a picture, the loop on a manual clock, a loader of its own.
class ImageLoaderTest : public nettest::ClientHarness {
protected:
    // Every test starts with the server answering each path with the default 4 x 2 picture.
    void SetUp() override {
        ClientHarness::SetUp();
        server.setReply(picture());
        // Decodes post from their threads, which may still be in the handler as the test ends.
        foundation::RunLoop::main().setWakeHandler([posted = posted_] { *posted = true; });
    }

    // Captures the id of the thread that builds the completion, which is the thread running the
    // loop, so each call can check whether it came back on that thread.
    images::ImageLoader::Completion record(const std::shared_ptr<Loaded>& loaded) {
        return [loaded, loopThread = std::this_thread::get_id()](std::shared_ptr<ui::Image> image,
                                                                 bool fromCache) {
            ++loaded->calls;
            loaded->image = std::move(image);
            loaded->fromCache = fromCache;
            loaded->onLoopThread &= std::this_thread::get_id() == loopThread;
        };
    }

    // Adapts the one-argument callback that load() takes to the same recorder, reporting fromCache
    // as false.
    images::ImageLoader::Loaded recordLoad(const std::shared_ptr<Loaded>& loaded) {
        return [seen = record(loaded)](std::shared_ptr<ui::Image> image) {
            seen(std::move(image), false);
        };
    }

    // Fails the test if the loop's bounded run ends before every record has been called at least
    // once.
    void awaitLoaded(const std::vector<std::shared_ptr<Loaded>>& all) {
        auto& loop = foundation::RunLoop::main();
        ASSERT_TRUE(loop.runUntil(
            [&] {
                return std::all_of(all.begin(), all.end(),
                                   [](const auto& loaded) { return loaded->calls > 0; });
            },
            20));
        // Drains work still posted after the last completion, so later checks do not race with the
        // loop.
        loop.runUntilIdle();
    }

    // Loads a picture into a fresh view and waits for it.
    std::shared_ptr<ui::Image> load(const std::string& path) {
        auto view = std::make_shared<ui::ImageView>();
        auto loaded = std::make_shared<Loaded>();
        loader->setImage(view, server.url(path), nullptr, record(loaded));
        awaitLoaded({loaded});
        return loaded->image;
    }

    // Runs the loop until an answer has been posted to the loop; the turn that posted it ends the
    // run.
    void awaitPosted() {
        // posted_ is set by the loop's wake handler, so this returns as soon as any thread has
        // posted to the loop, before that posted work has run.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([this] { return posted_->load(); }, 20));
    }

    // A fresh loader per test, so its cache and pending downloads start empty; tests replace it to
    // clear the cache between rounds.
    std::unique_ptr<images::ImageLoader> loader = std::make_unique<images::ImageLoader>();
    std::shared_ptr<ui::Image> placeholder = ui::Image::withColor(foundation::Color::rgb(9, 9, 9));
    // Shared rather than a plain member, so the wake handler installed in SetUp keeps the flag
    // alive when a decode thread posts after the fixture is gone.
    std::shared_ptr<std::atomic<bool>> posted_ = std::make_shared<std::atomic<bool>>(false);
};

// The placeholder is set inside setImage itself, before any loop turn, and the completion has not
// yet run.
TEST_F(ImageLoaderTest, ThePlaceholderShowsAtOnceAndThePictureOnTheLoop) {
    auto view = std::make_shared<ui::ImageView>();
    auto loaded = std::make_shared<Loaded>();
    loader->setImage(view, server.url("/p.jpg"), placeholder, record(loaded));
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_EQ(loaded->calls, 0);

    awaitLoaded({loaded});
    EXPECT_EQ(loaded->calls, 1);
    EXPECT_TRUE(loaded->onLoopThread);
    EXPECT_FALSE(loaded->fromCache);
    ASSERT_NE(loaded->image, nullptr);
    EXPECT_EQ(loaded->image->size(), (Size{4, 2}));
    EXPECT_EQ(view->image(), loaded->image);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].path, "/p.jpg");
}

// A second setImage for a cached address completes inside the call: the view already shows the
// first picture and the completion has run once with fromCache true.
TEST_F(ImageLoaderTest, ACachedPictureIsSetAtOnceWithoutARequest) {
    auto first = load("/p.jpg");
    ASSERT_NE(first, nullptr);

    auto view = std::make_shared<ui::ImageView>();
    auto loaded = std::make_shared<Loaded>();
    loader->setImage(view, server.url("/p.jpg"), placeholder, record(loaded));
    EXPECT_EQ(view->image(), first);
    EXPECT_EQ(loaded->calls, 1);
    EXPECT_EQ(loaded->image, first);
    EXPECT_TRUE(loaded->fromCache);

    // Loading another address first means any extra /p.jpg request would already be in the log
    // when it is checked.
    load("/other.jpg");
    EXPECT_EQ(paths(server.requests()), (std::vector<std::string>{"/p.jpg", "/other.jpg"}));
}

// Three views ask for one address before any answer arrives; the server sees one request and each
// view gets the very same image object.
TEST_F(ImageLoaderTest, RequestsForOneAddressShareOneDownload) {
    std::vector<std::shared_ptr<ui::ImageView>> views;
    std::vector<std::shared_ptr<Loaded>> all;
    for (int i = 0; i < 3; ++i) {
        views.push_back(std::make_shared<ui::ImageView>());
        all.push_back(std::make_shared<Loaded>());
        loader->setImage(views.back(), server.url("/shared.jpg"), placeholder, record(all.back()));
    }
    awaitLoaded(all);
    EXPECT_EQ(server.requests().size(), 1u);
    for (std::size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(all[i]->calls, 1);
        EXPECT_FALSE(all[i]->fromCache);
        ASSERT_NE(all[i]->image, nullptr);
        EXPECT_EQ(views[i]->image(), all[0]->image);
    }
}

// A load dropped by cancelImageLoad or by a later setImage never calls its completion, and its
// download, waited for by nobody else, stops: asking again for the address sends a new request.
TEST_F(ImageLoaderTest, ADroppedLoadNeverCompletesAndItsDownloadStops) {
    // Each round drops the pending /slow.jpg load in a different way: cancelling it, pointing the
    // view at another address, at a refused address, or at a cached one.
    enum class Drop { Cancel, OtherAddress, RefusedAddress, CachedAddress };
    for (Drop drop :
         {Drop::Cancel, Drop::OtherAddress, Drop::RefusedAddress, Drop::CachedAddress}) {
        SCOPED_TRACE(static_cast<int>(drop));
        // A fresh loader each round, so /slow.jpg cached or pending in an earlier round cannot
        // satisfy this one.
        loader = std::make_unique<images::ImageLoader>();
        server.setReply(picture());
        auto cached = load("/cached.jpg");
        const std::size_t sent = server.requests().size();

        Reply held = picture();
        // Holds the answer back so the download is still in flight when it is dropped.
        held.delaySeconds = 30;
        server.setReply(held);
        auto view = std::make_shared<ui::ImageView>();
        auto dropped = std::make_shared<Loaded>();
        loader->setImage(view, server.url("/slow.jpg"), placeholder, record(dropped));
        // Waits until the server has received the slow request, so the drop hits a download
        // already on the wire.
        awaitReceived(sent + 1);
        // Later requests get an answer at once; if the dropped download were reused, the wait for
        // "again" would be stuck behind the held answer.
        server.setReply(picture());

        auto next = std::make_shared<Loaded>();
        std::shared_ptr<ui::Image> shown;
        switch (drop) {
        case Drop::Cancel:
            loader->cancelImageLoad(view);
            shown = placeholder;
            break;
        case Drop::OtherAddress:
            loader->setImage(view, server.url("/next@2x.jpg"), nullptr, record(next));
            awaitLoaded({next});
            ASSERT_NE(next->image, nullptr);
            // The @2x in the file name makes the picture's scale 2, which tells it apart from the
            // dropped picture.
            EXPECT_EQ(next->image->scale(), 2);
            shown = next->image;
            break;
        case Drop::RefusedAddress:
            // A file: address is refused inside the call, so the view shows the nullptr
            // placeholder passed here.
            loader->setImage(view, "file:///next.jpg", nullptr, record(next));
            shown = nullptr;
            break;
        case Drop::CachedAddress:
            loader->setImage(view, server.url("/cached.jpg"), nullptr, record(next));
            EXPECT_TRUE(next->fromCache);
            shown = cached;
            break;
        }
        // Lets any late answer for the dropped load reach the loop before checking that its
        // completion never ran.
        foundation::RunLoop::main().runUntilIdle();
        EXPECT_EQ(dropped->calls, 0);
        // A count of 1 means the loader holds no copy of the recording completion any more.
        EXPECT_EQ(dropped.use_count(), 1) << "the completion is released";
        EXPECT_EQ(view->image(), shown);

        auto again = std::make_shared<Loaded>();
        auto other = std::make_shared<ui::ImageView>();
        loader->setImage(other, server.url("/slow.jpg"), nullptr, record(again));
        awaitLoaded({again});
        EXPECT_NE(again->image, nullptr);
        EXPECT_EQ(dropped->calls, 0);
    }
}

// The second setImage for the same view and address replaces the first completion but reuses its
// download: one request, and only the second completion runs.
TEST_F(ImageLoaderTest, AskingAgainForThePendingAddressKeepsItsDownload) {
    auto view = std::make_shared<ui::ImageView>();
    auto first = std::make_shared<Loaded>();
    auto second = std::make_shared<Loaded>();
    loader->setImage(view, server.url("/p.jpg"), placeholder, record(first));
    loader->setImage(view, server.url("/p.jpg"), placeholder, record(second));
    awaitLoaded({second});
    EXPECT_EQ(first->calls, 0);
    EXPECT_EQ(second->calls, 1);
    EXPECT_EQ(view->image(), second->image);
    EXPECT_EQ(server.requests().size(), 1u);
}

// The shared answer arrives after one of its views moved on to another address.
TEST_F(ImageLoaderTest, AViewThatMovedOnIsNotSetByItsOldDownload) {
    auto moved = std::make_shared<ui::ImageView>();
    auto stayed = std::make_shared<ui::ImageView>();
    auto movedOld = std::make_shared<Loaded>();
    auto movedNew = std::make_shared<Loaded>();
    auto stayedLoaded = std::make_shared<Loaded>();
    loader->setImage(moved, server.url("/a.jpg"), placeholder, record(movedOld));
    loader->setImage(stayed, server.url("/a.jpg"), placeholder, record(stayedLoaded));
    awaitPosted();
    loader->setImage(moved, server.url("/b@2x.jpg"), placeholder, record(movedNew));

    awaitLoaded({stayedLoaded});
    EXPECT_EQ(stayed->image(), stayedLoaded->image);
    // The new download may already have arrived; the old one's picture never shows.
    EXPECT_NE(moved->image(), stayedLoaded->image);
    awaitLoaded({movedNew});
    EXPECT_EQ(movedOld->calls, 0);
    ASSERT_NE(movedNew->image, nullptr);
    EXPECT_EQ(movedNew->image->scale(), 2);
    EXPECT_EQ(moved->image(), movedNew->image);
}

// Table cells are reused from completions: a completion may move another view that waits for
// the same download, which then must not get that download's picture.
TEST_F(ImageLoaderTest, ACompletionMayMoveAnotherViewOfTheSameDownload) {
    auto first = std::make_shared<ui::ImageView>();
    auto second = std::make_shared<ui::ImageView>();
    auto secondOld = std::make_shared<Loaded>();
    auto secondNew = std::make_shared<Loaded>();
    auto firstLoaded = std::make_shared<Loaded>();
    loader->setImage(first, server.url("/a.jpg"), placeholder,
                     [&, recordFirst = record(firstLoaded)](auto image, bool fromCache) {
                         recordFirst(image, fromCache);
                         loader->setImage(second, server.url("/b@3x.jpg"), nullptr,
                                          record(secondNew));
                     });
    loader->setImage(second, server.url("/a.jpg"), placeholder, record(secondOld));
    awaitLoaded({firstLoaded, secondNew});
    // The second view's /a.jpg completion must be skipped even though it was registered before the
    // first view's completion ran.
    EXPECT_EQ(secondOld->calls, 0);
    ASSERT_NE(secondNew->image, nullptr);
    EXPECT_EQ(secondNew->image->scale(), 3);
    EXPECT_EQ(second->image(), secondNew->image);
    EXPECT_EQ(first->image(), firstLoaded->image);
}

TEST_F(ImageLoaderTest, OnlyHttpAndHttpsAddressesAreLoaded) {
    // Malformed addresses, schemes other than http and https, and an empty string; none may reach
    // the network.
    const std::vector<std::string> refused = {
        "",
        "garbage",
        "127.0.0.1/p.jpg",
        "//127.0.0.1/p.jpg",
        "file:///tmp/p.jpg",
        "data:image/png;base64,iVBORw0KGgo=",
        "ftp://127.0.0.1/p.jpg",
        "javascript:alert(1)",
        "mailto:someone@example.com",
        "http://",
        "https://[::1/p.jpg",
    };
    for (const auto& url : refused) {
        SCOPED_TRACE(url);
        // The view starts with its own picture, so seeing the placeholder afterwards proves
        // setImage replaced it.
        auto view = std::make_shared<ui::ImageView>(ui::Image::withColor(foundation::Color{}));
        auto loaded = std::make_shared<Loaded>();
        loader->setImage(view, url, placeholder, record(loaded));
        EXPECT_EQ(view->image(), placeholder);
        // A refused address completes inside the call, with no image.
        EXPECT_EQ(loaded->calls, 1);
        EXPECT_EQ(loaded->image, nullptr);
        EXPECT_FALSE(loaded->fromCache);
    }
    foundation::RunLoop::main().runUntilIdle();
    load("/after.jpg");
    // Only the address loaded after the refused ones reached the server.
    EXPECT_EQ(paths(server.requests()), std::vector<std::string>{"/after.jpg"});
}

TEST_F(ImageLoaderTest, AFailedLoadLeavesThePlaceholderAndIsNotCached) {
    Reply cut = picture(64, 64);
    cut.cutOff = true;
    Reply half = picture(64, 64);
    half.body.resize(half.body.size() / 2);
    // A picture's header, then padding past the loader's limit.
    Reply tooLong = picture();
    // 1 << 20 is 1048576 bytes; the picture's header stays at the front and the rest is padding.
    tooLong.body.resize(1 << 20);
    // floor(kMaxPictureBytes / 1048576) + 1 copies always add up to more than kMaxPictureBytes, by
    // less than one copy.
    tooLong.repeat = images::ImageLoader::kMaxPictureBytes / tooLong.body.size() + 1;
    Reply tooLongChunked = tooLong;
    // The same oversized body sent chunked, so the limit must hold without a declared length as
    // well.
    tooLongChunked.chunked = true;
    struct FailureCase {
        const char* name;
        Reply reply;
        std::string url = {};
    };
    const std::vector<FailureCase> cases = {
        {"status 404", raw(404, "text/html", "missing")},
        {"status 500 with a picture",
         [] {
             Reply reply = picture();
             reply.status = 500;
             return reply;
         }()},
        {"a page, not a picture", raw(200, "text/html", "<html>图</html>")},
        {"an empty body", raw(200, "image/jpeg", "")},
        {"half a picture", half},
        {"closed mid-answer", cut},
        {"longer than the limit", tooLong},
        {"longer than the limit, chunked", tooLongChunked},
        {"nothing listening", Reply{}, testsupport::FixtureServer::refusingUrl("/p.jpg")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply(c.reply);
        // Only the unreachable case brings its own address; the others use the fixture server.
        const std::string url = c.url.empty() ? server.url("/p.jpg") : c.url;
        auto view = std::make_shared<ui::ImageView>();
        auto loaded = std::make_shared<Loaded>();
        loader->setImage(view, url, placeholder, record(loaded));
        awaitLoaded({loaded});
        EXPECT_EQ(loaded->calls, 1);
        EXPECT_EQ(loaded->image, nullptr);
        EXPECT_FALSE(loaded->fromCache);
        EXPECT_EQ(view->image(), placeholder);
        // A failure puts nothing in the cache.
        EXPECT_EQ(loader->cache().cost(), 0u);
        // Reloading the same address with a good answer shows the failure was not remembered; the
        // case with no listener has no server answer to switch, so it skips this.
        if (c.url.empty()) {
            server.setReply(picture());
            auto retried = std::make_shared<Loaded>();
            loader->setImage(view, url, placeholder, record(retried));
            awaitLoaded({retried});
            ASSERT_NE(retried->image, nullptr);
            EXPECT_EQ(view->image(), retried->image);
            // A fresh loader for the next case, so the picture cached by the retry does not break
            // its cost check.
            loader = std::make_unique<images::ImageLoader>();
        }
    }
}

TEST_F(ImageLoaderTest, TheScaleComesFromTheFileName) {
    struct ScaleCase {
        std::string path;
        double scale;
    };
    // Only @2x or @3x at the end of the last path segment sets the scale: query strings,
    // directories, @4x and a missing @ leave it at 1.
    const std::vector<ScaleCase> cases = {
        {"/p.jpg", 1},
        {"/p@2x.jpg", 2},
        {"/p@3x.png", 3},
        {"/p@2x", 2},
        {"/dir/p@3x.jpg?w=100&h=50", 3},
        {"/p.jpg?name=p@2x.jpg", 1},
        {"/dir@2x/p.jpg", 1},
        {"/p@4x.jpg", 1},
        {"/p2x.jpg", 1},
    };
    server.setReply(picture(12, 6));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto image = load(c.path);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->scale(), c.scale);
        // The size is in points: 12 x 6 pixels at @2x give 6 x 3, at @3x 4 x 2.
        EXPECT_EQ(image->size(), (Size{12 / c.scale, 6 / c.scale}));
    }
    // The scheme's case does not matter.
    auto view = std::make_shared<ui::ImageView>();
    auto loaded = std::make_shared<Loaded>();
    // Replaces the first four characters, the lowercase http of the server address, with HTTP.
    loader->setImage(view, "HTTP" + server.url("/upper@2x.jpg").substr(4), nullptr, record(loaded));
    awaitLoaded({loaded});
    ASSERT_NE(loaded->image, nullptr);
    EXPECT_EQ(loaded->image->scale(), 2);
}

TEST_F(ImageLoaderTest, TheCacheDropsTheLeastRecentlyUsedPicture) {
    // A 4 x 2 picture at 4 bytes per pixel costs 32, so a limit of 64 holds two.
    const std::size_t oneCost = 4 * 2 * 4;
    loader->cache().setLimit(2 * oneCost);
    load("/a.jpg");
    load("/b.jpg");
    auto view = std::make_shared<ui::ImageView>();
    auto touched = std::make_shared<Loaded>();
    // Touching a makes b the least recently used, so loading c evicts b.
    loader->setImage(view, server.url("/a.jpg"), nullptr, record(touched));
    EXPECT_TRUE(touched->fromCache);
    load("/c.jpg");
    EXPECT_EQ(loader->cache().cost(), 2 * oneCost);

    auto a = std::make_shared<Loaded>();
    auto b = std::make_shared<Loaded>();
    loader->setImage(view, server.url("/a.jpg"), nullptr, record(a));
    loader->setImage(view, server.url("/b.jpg"), nullptr, record(b));
    EXPECT_TRUE(a->fromCache);
    // b misses the cache, so its completion waits for a new download, which the request log then
    // shows.
    EXPECT_EQ(b->calls, 0) << "b was evicted and is loaded again";
    awaitLoaded({b});
    EXPECT_EQ(paths(server.requests()),
              (std::vector<std::string>{"/a.jpg", "/b.jpg", "/c.jpg", "/b.jpg"}));
}

// In both rounds the only strong reference to the view is released right after setImage.
TEST_F(ImageLoaderTest, AViewGoneBeforeTheAnswerIsDropped) {
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared download" : "alone");
        loader = std::make_unique<images::ImageLoader>();
        auto gone = std::make_shared<ui::ImageView>();
        auto goneLoaded = std::make_shared<Loaded>();
        loader->setImage(gone, server.url("/p.jpg"), placeholder, record(goneLoaded));
        auto stays = std::make_shared<ui::ImageView>();
        auto staysLoaded = std::make_shared<Loaded>();
        if (shared) {
            loader->setImage(stays, server.url("/p.jpg"), placeholder, record(staysLoaded));
        }
        std::weak_ptr<ui::ImageView> watched = gone;
        gone.reset();
        ASSERT_TRUE(watched.expired()) << "the loader holds views weakly";

        auto& loop = foundation::RunLoop::main();
        // The download still finishes and fills the cache with no view left; the cache cost is the
        // signal that the answer was handled.
        ASSERT_TRUE(loop.runUntil([&] { return loader->cache().cost() > 0; }, 20));
        loop.runUntilIdle();
        EXPECT_EQ(goneLoaded->calls, 0);
        EXPECT_EQ(goneLoaded.use_count(), 1) << "the completion is released";
        if (shared) {
            EXPECT_EQ(staysLoaded->calls, 1);
            // With a shared download, the view that stayed still gets its picture.
            EXPECT_NE(stays->image(), placeholder);
        }
    }
}

} // namespace

namespace {

// A picture that arrives in two halves with a pause between them.
Reply slowPicture() {
    // 300 x 200 is large enough that the first half arrives as a picture of its own.
    Reply reply = picture(300, 200);
    reply.pauseAtHalf = 0.5;
    return reply;
}

// With OptionProgressive the view first shows a picture decoded from the bytes that have arrived
// so far.
TEST_F(ImageLoaderTest, AProgressiveLoadShowsThePartThatArrivedThenTheWholePicture) {
    server.setReply("/slow.jpg", slowPicture());
    auto view = std::make_shared<ui::ImageView>();
    auto loaded = std::make_shared<Loaded>();
    loader->setImage(view, server.url("/slow.jpg"), placeholder,
                     images::ImageLoader::OptionProgressive, record(loaded));
    auto& loop = foundation::RunLoop::main();
    ASSERT_TRUE(loop.runUntil([&] { return view->image() != placeholder; }, 20));
    auto partial = view->image();
    EXPECT_EQ(loaded->calls, 0) << "a partial picture is not reported";
    // A partial picture already has the full picture's size.
    EXPECT_EQ(partial->size(), (Size{300, 200}));
    // Partial pictures are not cached; only the whole one is, under its address.
    EXPECT_EQ(loader->cache().imageForKey(server.url("/slow.jpg")), nullptr);

    awaitLoaded({loaded});
    ASSERT_NE(loaded->image, nullptr);
    EXPECT_NE(loaded->image, partial);
    EXPECT_EQ(view->image(), loaded->image);
    EXPECT_EQ(loader->cache().imageForKey(server.url("/slow.jpg")), loaded->image);
}

// The threads libjpeg warned from while it is kept: libjpeg warns of a picture, of bytes it passes
// over or of a picture cut off, on the thread that decodes it.
class JpegWarnings {
public:
    JpegWarnings() {
        {
            std::lock_guard lock(mutex_);
            threads_.clear();
        }
        previous_ = qInstallMessageHandler(record);
    }
    ~JpegWarnings() { qInstallMessageHandler(previous_); }
    JpegWarnings(const JpegWarnings&) = delete;
    JpegWarnings& operator=(const JpegWarnings&) = delete;

    // How many came, and how many of them from the calling thread.
    std::pair<int, int> countAndFromHere() const {
        std::lock_guard lock(mutex_);
        return {static_cast<int>(threads_.size()),
                static_cast<int>(
                    std::count(threads_.begin(), threads_.end(), std::this_thread::get_id()))};
    }

private:
    static void record(QtMsgType, const QMessageLogContext& context, const QString&) {
        // Only messages in the libjpeg image-format category are recorded; the others are not
        // passed on to the previous handler while this one is installed.
        if (context.category && std::string_view(context.category) == "qt.gui.imageio.jpeg") {
            std::lock_guard lock(mutex_);
            threads_.push_back(std::this_thread::get_id());
        }
    }

    static inline std::mutex mutex_;
    static inline std::vector<std::thread::id> threads_;
    QtMessageHandler previous_ = nullptr;
};

// The picture with bytes a decoder passes over, and warns of, before its end.
Reply withStrayBytes(Reply reply) {
    // "stray" goes two bytes before the end of the body, so the last two bytes are still at the
    // end.
    reply.body.insert(reply.body.size() - 2, "stray");
    return reply;
}

// Whole pictures and the parts of a progressive load are decoded off the loop: a progressive
// picture of 500 KB, decoded whole and in parts, took the loop over a second.
TEST_F(ImageLoaderTest, PicturesAreDecodedOffTheLoop) {
    server.setReply("/slow.jpg", withStrayBytes(slowPicture()));
    server.setReply("/whole.jpg", withStrayBytes(picture(300, 200)));
    JpegWarnings warnings;
    auto& loop = foundation::RunLoop::main();
    auto view = std::make_shared<ui::ImageView>();
    auto shown = std::make_shared<Loaded>();
    loader->setImage(view, server.url("/slow.jpg"), placeholder,
                     images::ImageLoader::OptionProgressive, record(shown));
    // The first partial picture has been shown, and it was decoded from the half that arrived.
    ASSERT_TRUE(loop.runUntil([&] { return view->image() != placeholder; }, 20));
    EXPECT_EQ(shown->calls, 0) << "a part is shown";
    const auto [parts, partsHere] = warnings.countAndFromHere();
    EXPECT_GT(parts, 0) << "a part cut off in its data warns";
    // Warnings came, but none from the loop thread, so the partial decode ran elsewhere.
    EXPECT_EQ(partsHere, 0);

    auto loaded = std::make_shared<Loaded>();
    // A whole picture fetched through load(), decoded without the progressive option.
    loader->load(server.url("/whole.jpg"), recordLoad(loaded));
    awaitLoaded({shown, loaded});
    EXPECT_NE(shown->image, nullptr);
    EXPECT_NE(loaded->image, nullptr);
    const auto [all, allHere] = warnings.countAndFromHere();
    // The finished progressive picture and /whole.jpg each decode whole, each with stray bytes, so
    // there are at least two more warnings.
    EXPECT_GE(all, parts + 2) << "each whole picture warns of its stray bytes";
    EXPECT_EQ(allHere, 0);
}

TEST_F(ImageLoaderTest, WithoutTheOptionOnlyTheWholePictureReplacesThePlaceholder) {
    server.setReply("/slow.jpg", slowPicture());
    auto view = std::make_shared<ui::ImageView>();
    auto loaded = std::make_shared<Loaded>();
    loader->setImage(view, server.url("/slow.jpg"), placeholder, record(loaded));
    auto& loop = foundation::RunLoop::main();
    // Stops at whichever comes first; without the option the first change to the view must be the
    // completed picture.
    ASSERT_TRUE(
        loop.runUntil([&] { return loaded->calls > 0 || view->image() != placeholder; }, 20));
    EXPECT_EQ(loaded->calls, 1);
    EXPECT_EQ(view->image(), loaded->image);
}

// load() hands the picture itself to its completion: downloaded on the loop, cached at once, and
// shared with the image views waiting for the same address.
TEST_F(ImageLoaderTest, ALoadHandsThePictureToItsCompletion) {
    auto view = std::make_shared<ui::ImageView>();
    auto forView = std::make_shared<Loaded>();
    auto first = std::make_shared<Loaded>();
    loader->setImage(view, server.url("/p.jpg"), placeholder, record(forView));
    // load() joins the download the view already started for /p.jpg.
    loader->load(server.url("/p.jpg"), recordLoad(first));
    EXPECT_EQ(first->calls, 0);
    awaitLoaded({first, forView});
    EXPECT_TRUE(first->onLoopThread);
    ASSERT_NE(first->image, nullptr);
    EXPECT_EQ(first->image->size(), (Size{4, 2}));
    EXPECT_EQ(view->image(), first->image);

    auto again = std::make_shared<Loaded>();
    loader->load(server.url("/p.jpg"), recordLoad(again));
    // The picture is now cached, so load() completes inside the call with the same object.
    EXPECT_EQ(again->calls, 1);
    EXPECT_EQ(again->image, first->image);

    auto refused = std::make_shared<Loaded>();
    loader->load("file:///tmp/p.jpg", recordLoad(refused));
    // A refused address completes at once with nothing.
    EXPECT_EQ(refused->calls, 1);
    EXPECT_EQ(refused->image, nullptr);

    server.setReply(raw(404, "text/html", "missing"));
    auto failed = std::make_shared<Loaded>();
    loader->load(server.url("/missing.jpg"), recordLoad(failed));
    awaitLoaded({failed});
    EXPECT_EQ(failed->image, nullptr);
    // The cached and the refused loads sent nothing; only the first download and the 404 reached
    // the server.
    EXPECT_EQ(paths(server.requests()), (std::vector<std::string>{"/p.jpg", "/missing.jpg"}));
}

// A disposed load never calls its completion; its download, waited for by nobody else, stops.
TEST_F(ImageLoaderTest, ADisposedLoadNeverCompletesAndItsDownloadStops) {
    Reply held = picture();
    held.delaySeconds = 30;
    server.setReply(held);
    auto dropped = std::make_shared<Loaded>();
    // load() returns a handle; disposing it drops the load as cancelImageLoad does for a view.
    auto handle = loader->load(server.url("/slow.jpg"), recordLoad(dropped));
    awaitReceived(1);
    server.setReply(picture());
    handle.dispose();
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(dropped->calls, 0);
    EXPECT_EQ(dropped.use_count(), 1) << "the completion is released";

    auto again = std::make_shared<Loaded>();
    loader->load(server.url("/slow.jpg"), recordLoad(again));
    awaitLoaded({again});
    EXPECT_NE(again->image, nullptr);
    EXPECT_EQ(dropped->calls, 0);
    // The second load needed its own request, so the held download was not kept for it.
    EXPECT_EQ(server.requests().size(), 2u);
}

// Loads a picture for a view and for a completion in a process where libcurl cannot be loaded;
// true when the view kept its placeholder and the completion got nothing.
bool aPictureFailsWithoutLibcurl() {
    nettest::withoutLibcurl();
    auto& loop = foundation::RunLoop::main();
    images::ImageLoader loader;
    auto view = std::make_shared<ui::ImageView>();
    auto placeholder = ui::Image::withColor(foundation::Color::rgb(1, 2, 3), {2, 2});
    // No completion is given here; the view keeping its placeholder is the only sign of failure.
    loader.setImage(view, "http://127.0.0.1:9/p.png", placeholder);
    int failures = 0;
    loader.load("http://127.0.0.1:9/q.png",
                [&failures](std::shared_ptr<ui::Image> image) { failures += image == nullptr; });
    // Every failure must have arrived by the time the loop is idle.
    loop.runUntilIdle();
    return failures == 1 && view->image() == placeholder;
}

TEST(ImageLoaderDeathTest, WithoutLibcurlAPictureFails) {
    // The threadsafe style runs the test in a fresh child process, so withoutLibcurl affects only
    // that child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Passes when the child exits with 0, meaning both loads failed as expected, and its standard
    // error matches the warning pattern.
    EXPECT_EXIT(std::exit(aPictureFailsWithoutLibcurl() ? 0 : 1), ::testing::ExitedWithCode(0),
                "HTTP requests will fail: .*nonexistent");
}

} // namespace
