// Heavy pictures in a web view 375 x 667 points at scale 2, from the loopback fixture server: a
// page of 40 photos of 5,700 x 5,700 pixels loaded and scrolled through once (its peak memory as
// the process's max RSS), a page of 60 small pictures each padded to 19 MiB loaded and scrolled
// through (the resident memory at its peak meanwhile, and after), and a frame of a page whose
// 100,000 points tall element is tiled with a 1 x 1 picture.
#include "bench/ProcessMemory.h"
#include "platform/foundation/FreedMemory.h"
#include "platform/foundation/OutsideWork.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Window.h"
#include "platform/web/WebView.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/PictureFiles.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

using Reply = testsupport::FixtureServer::Reply;

constexpr int kPhotos = 40;
constexpr int kPhotoSide = 5700;
constexpr int kPaddedPictures = 60;

Reply picture(const QImage& image, const char* format, const char* type) {
    Reply reply;
    reply.contentType = type;
    reply.body = testsupport::encode(image, format).toStdString();
    return reply;
}

testsupport::FixtureServer& server() {
    static testsupport::FixtureServer* fixture = [] {
        auto* made = new testsupport::FixtureServer();
        made->setRecording(false);
        auto photo =
            picture(testsupport::twoColourImage(kPhotoSide, kPhotoSide), "JPG", "image/jpeg");
        // Each answer frees its server thread at once, however many connections come.
        photo.headers = {{"Connection", "close"}};
        made->setReply("/photo.jpg", photo);
        QImage dot(1, 1, QImage::Format_RGB32);
        dot.fill(Qt::darkCyan);
        made->setReply("/dot.png", picture(dot, "PNG", "image/png"));
        std::string photos = "<body style=\"margin:0\">";
        for (int i = 0; i < kPhotos; ++i) {
            photos += "<img src=\"photo.jpg?" + std::to_string(i) +
                      "\" style=\"display:block;width:100%\">";
        }
        Reply page;
        page.contentType = "text/html; charset=utf-8";
        page.body = photos + "</body>";
        made->setReply("/photos", page);
        // Bytes after a JPEG's end are left unread.
        auto padded = picture(testsupport::twoColourImage(300, 200), "JPG", "image/jpeg");
        padded.body.resize(19u << 20, '\0');
        padded.headers = {{"Connection", "close"}};
        made->setReply("/padded.jpg", padded);
        std::string pictures = "<body style=\"margin:0\">";
        for (int i = 0; i < kPaddedPictures; ++i) {
            pictures += "<img src=\"padded.jpg?" + std::to_string(i) +
                        "\" style=\"display:block;width:100%\">";
        }
        page.body = pictures + "</body>";
        made->setReply("/padded", page);
        page.body = "<body style=\"margin:0\"><div style=\"height:100000px;"
                    "background:url(dot.png)\">平铺</div></body>";
        made->setReply("/tiles", page);
        return made;
    }();
    return *fixture;
}

struct Page {
    std::shared_ptr<ui::Window> window =
        std::make_shared<ui::Window>(foundation::Rect{0, 0, 375, 667});
    std::shared_ptr<web::WebView> webView = web::WebView::create();

    // Loads the page and runs the loop until it is at least `height` points tall.
    explicit Page(const std::string& path, double height) {
        webView->setFrame({0, 0, 375, 667});
        window->addSubview(webView);
        webView->loadRequest(server().url(path));
        foundation::RunLoop::main().runUntil(
            [&] { return webView->scrollView()->contentSize().height >= height; }, 120);
    }
    double height() const { return webView->scrollView()->contentSize().height; }
};

double maxRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void BM_WebFortyLargePhotosLoadedAndScrolled(benchmark::State& state) {
    render::Renderer renderer;
    for (auto _ : state) {
        Page page("/photos", kPhotos * 375);
        if (page.height() < kPhotos * 375) {
            state.SkipWithError("the photos did not arrive");
            break;
        }
        for (double y = 0; y < page.height(); y += 667) {
            page.webView->scrollView()->setContentOffset({0, y});
            benchmark::DoNotOptimize(renderer.render(*page.window, 2));
        }
    }
    state.counters["maxRSS_MB"] = maxRssMegabytes();
}
BENCHMARK(BM_WebFortyLargePhotosLoadedAndScrolled)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WebPaddedPicturesLoadedAndScrolled(benchmark::State& state) {
    // As the program does, so that what is freed goes back.
    foundation::FreedMemory::handBackPromptly();
    render::Renderer renderer;
    // Each picture 250 points high at the view's width.
    const double height = kPaddedPictures * 250;
    for (auto _ : state) {
        bench::ProcessMemory::resetPeak();
        state.counters["before_MB"] = bench::ProcessMemory::megabytes("VmRSS");
        Page page("/padded", height);
        if (page.height() < height) {
            state.SkipWithError("the pictures did not arrive");
            break;
        }
        for (double y = 0; y < page.height(); y += 667) {
            page.webView->scrollView()->setContentOffset({0, y});
            foundation::RunLoop::main().runUntil(
                [] { return foundation::OutsideWork::inFlight() == 0; }, 60);
            benchmark::DoNotOptimize(renderer.render(*page.window, 2));
        }
        state.counters["peak_MB"] = bench::ProcessMemory::megabytes("VmHWM");
        state.counters["after_MB"] = bench::ProcessMemory::megabytes("VmRSS");
    }
}
BENCHMARK(BM_WebPaddedPicturesLoadedAndScrolled)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WebFrameOfOnePixelTiles(benchmark::State& state) {
    Page page("/tiles", 100000);
    // The tile arrives after the page.
    foundation::RunLoop::main().runUntil([] { return false; }, 1);
    render::Renderer renderer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.render(*page.window, 2));
    }
}
BENCHMARK(BM_WebFrameOfOnePixelTiles)->Unit(benchmark::kMillisecond);

} // namespace
