// The photo picker opening over a folder of 1,000 big pictures: the time to its first drawn grid
// and the memory that costs, then the time until the thumbnails on screen have come.
#include "platform/foundation/RunLoop.h"
#include "platform/kits/PhotoGridCell.h"
#include "platform/kits/PhotoGridController.h"
#include "platform/kits/PhotoLibrary.h"
#include "platform/kits/PhotoPicker.h"
#include "platform/render/Renderer.h"
#include "platform/ui/collection/CollectionView.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/Window.h"
#include "tests/support/PictureFiles.h"

#include <QLinearGradient>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kPictures = 1000;

// 2,400 x 1,600 JPEGs, made once for the program and removed at its end.
class PictureFolder {
public:
    PictureFolder()
        : path_(fs::temp_directory_path() / ("qrv-picker-bench-" + std::to_string(getpid()))) {
        fs::create_directories(path_);
        QImage image(2400, 1600, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 2400, 1600);
        gradient.setColorAt(0, Qt::darkCyan);
        gradient.setColorAt(1, Qt::yellow);
        painter.fillRect(image.rect(), gradient);
        painter.setBrush(Qt::red);
        painter.drawEllipse(600, 300, 1200, 1000);
        painter.end();
        const QByteArray jpeg = testsupport::encode(image, "JPG");
        for (int i = 0; i < kPictures; ++i) {
            testsupport::writeFile(path_ / ("IMG_" + std::to_string(1000 + i) + ".jpg"), jpeg);
        }
    }
    ~PictureFolder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

const fs::path& pictures() {
    static PictureFolder folder;
    return folder.path();
}

// What the process holds in memory now, after handing back the heap's free pages.
double residentMegabytes() {
    malloc_trim(0);
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// A window whose root presents a picker over the folder.
struct Scene {
    Scene() {
        ui::TextMeasurer::shared(); // the QGuiApplication
        kits::PhotoLibrary::shared().setFolder(pictures());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // Fonts and the frame buffer are loaded before memory is measured.
        auto label = std::make_shared<ui::Label>(foundation::Rect{0, 0, 375, 40});
        label->setText("所有照片 取消 完成(9) 0123456789");
        root->view()->addSubview(label);
        renderer.render(*window, 2);
        label->removeFromSuperview();
    }
    ~Scene() { foundation::RunLoop::main().reset(); }

    // Presents a new picker and draws the window once.
    void open() {
        picker = kits::PhotoPicker::create(9);
        root->presentViewController(picker, false);
        QImage frame = renderer.render(*window, 2);
        benchmark::DoNotOptimize(frame.constBits());
    }
    void close() {
        root->dismissViewController(false);
        picker.reset();
        foundation::RunLoop::main().runUntilIdle();
    }
    bool thumbnailsShown() const {
        auto cells = picker->gridController()->collectionView()->visibleCells();
        return std::all_of(cells.begin(), cells.end(), [](const auto& cell) {
            return static_cast<kits::PhotoGridCell&>(*cell).imageView()->image() != nullptr;
        });
    }

    std::shared_ptr<ui::Window> window =
        std::make_shared<ui::Window>(foundation::Rect{0, 0, 375, 667});
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<kits::PhotoPicker> picker;
    render::Renderer renderer;
};

// Listing the folder, laying out the grid and drawing it, with no thumbnail yet.
void BM_PickerFirstGrid(benchmark::State& state) {
    pictures();
    Scene scene;
    // Taken in the benchmark's first run, before any picker.
    static const double before = residentMegabytes();
    double growth = 0;
    for (auto _ : state) {
        scene.open();
        state.PauseTiming();
        growth = std::max(growth, residentMegabytes() - before);
        scene.close();
        state.ResumeTiming();
    }
    state.counters["rssGrowthMB"] = growth;
}
BENCHMARK(BM_PickerFirstGrid)->Unit(benchmark::kMillisecond);

// From opening to every cell on screen showing its thumbnail, decoded off the main loop.
void BM_PickerThumbnailsOnScreen(benchmark::State& state) {
    pictures();
    Scene scene;
    // Taken in the benchmark's first run, before any picker.
    static const double before = residentMegabytes();
    double growth = 0;
    std::size_t cells = 0;
    for (auto _ : state) {
        scene.open();
        foundation::RunLoop::main().runUntil([&] { return scene.thumbnailsShown(); }, 30);
        state.PauseTiming();
        cells = scene.picker->gridController()->collectionView()->visibleCells().size();
        growth = std::max(growth, residentMegabytes() - before);
        scene.close();
        state.ResumeTiming();
    }
    state.counters["cellsOnScreen"] = static_cast<double>(cells);
    state.counters["rssGrowthMB"] = growth;
}
BENCHMARK(BM_PickerThumbnailsOnScreen)->Unit(benchmark::kMillisecond);

} // namespace
