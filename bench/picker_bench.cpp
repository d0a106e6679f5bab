// The photo picker opening over a folder of 1,000 big pictures: the time to its first drawn grid
// and the memory that costs, then the time until the thumbnails on screen have come, beside
// plain Qt decoding the same files at the same size on 4 threads. Then the peak memory of the
// picker over one 20,000 x 1 picture.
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
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"
#include "tests/support/PictureFiles.h"

#include <QImageReader>
#include <QLinearGradient>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

// The files as the picker lists them: all have the same time, so by name.
std::vector<fs::path> pictureFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(pictures())) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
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
    explicit Scene(const fs::path& folder = pictures()) {
        ui::TextMeasurer::shared(); // the QGuiApplication
        kits::PhotoLibrary::shared().setFolder(folder);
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

// Plain Qt over the same files as the cells on screen: a QImageReader each with a scaled size
// that covers the cell, on 4 threads.
void BM_QtThumbnails(benchmark::State& state) {
    std::size_t count = 0;
    int side = 0;
    {
        Scene scene;
        scene.open();
        auto cells = scene.picker->gridController()->collectionView()->visibleCells();
        count = cells.size();
        side = static_cast<int>(
            std::ceil(cells.front()->bounds().width() * ui::Screen::main().scale()));
        scene.close();
    }
    auto files = pictureFiles();
    files.resize(std::min(files.size(), count));
    for (auto _ : state) {
        std::atomic<std::size_t> next = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&] {
                for (std::size_t i; (i = next++) < files.size();) {
                    QImageReader reader(QString::fromStdString(files[i].string()));
                    reader.setScaledSize(
                        reader.size().scaled(side, side, Qt::KeepAspectRatioByExpanding));
                    QImage image = reader.read();
                    benchmark::DoNotOptimize(image.constBits());
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
    }
    state.counters["pictures"] = static_cast<double>(files.size());
}
BENCHMARK(BM_QtThumbnails)->Unit(benchmark::kMillisecond);

// The picker over a folder of one 20,000 x 1 PNG until its thumbnail shows: the process's peak
// resident memory (run it alone, as the peak is the whole program's).
void BM_PickerExtremePicture(benchmark::State& state) {
    const fs::path folder =
        fs::temp_directory_path() / ("qrv-picker-extreme-" + std::to_string(getpid()));
    fs::create_directories(folder);
    QImage line(20000, 1, QImage::Format_RGB32);
    line.fill(Qt::darkCyan);
    testsupport::writeFile(folder / "line.png", testsupport::encode(line, "PNG"));
    {
        Scene scene(folder);
        for (auto _ : state) {
            scene.open();
            foundation::RunLoop::main().runUntil([&] { return scene.thumbnailsShown(); }, 30);
            scene.close();
        }
    }
    fs::remove_all(folder);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["maxRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_PickerExtremePicture)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
