// The least a Qt program does to make the launch snapshot: paints what the launch screen shows
// (the Home tab's navigation bar, banner picture, page dots, four channel buttons, the first
// rows of its list, the tab bar and the status bar) with QPainter at scale 2, reading with libpng
// only the pictures it draws, and writes the PNG as qrv does (the "up" row filter, fastest
// run-length deflate, RGB) on one thread. launch_bench measures it beside qrv.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <png.h>
#include <string>
#include <zlib.h>

namespace {

const QColor accent(0, 200, 232);
const QColor secondaryText(136, 136, 136);
const QColor barGrey(85, 85, 85);
const QColor pageBackground(238, 238, 238);

// A picture of the resources, read with libpng as qrv reads it: Qt's reader would load every
// image-format plugin first.
QImage named(const char* name) {
    // QRV_RESOURCES is a compile-time prefix, e.g. named("banner_a") reads
    // QRV_RESOURCES/banner_a.png. Every failure returns a null QImage.
    const std::string path = std::string(QRV_RESOURCES "/") + name + ".png";
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        return {};
    }
    // BGRA byte order matches QImage's ARGB32 memory layout on little-endian hosts, so libpng can
    // write straight into the image's bits.
    png.format = PNG_FORMAT_BGRA;
    QImage image(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_ARGB32);
    // The row stride is passed as bytesPerLine, because QImage scanlines can be longer than width
    // * 4.
    if (!png_image_finish_read(&png, nullptr, image.bits(),
                               static_cast<png_int_32>(image.bytesPerLine()), nullptr)) {
        png_image_free(&png);
        return {};
    }
    return image;
}

QFont font(int pixelSize, bool bold = false) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A line of text whose box has its top left at (x, top), drawn on its baseline.
void drawLine(QPainter& painter, double x, double top, double baseline, const char* text) {
    painter.drawText(QPointF(x, top + baseline), QString::fromUtf8(text));
}

void paintNavigationBar(QPainter& painter) {
    // The 64-point bar also covers the 20-point status area, which paintStatusBar draws over last.
    painter.fillRect(QRectF(0, 0, 375, 64), barGrey);
    painter.setFont(font(17, true));
    painter.setPen(Qt::white);
    drawLine(painter, 170.5, 29.5, 19.9, "首页");
    painter.drawImage(QRectF(0, 20, 102, 44), named("logo_top"));
    painter.drawImage(QRectF(335, 30, 24, 24), named("button_top_search"));
}

void paintBanner(QPainter& painter) {
    // The page background spans 64 to 618, from the navigation bar's bottom to the tab bar's top.
    painter.fillRect(QRectF(0, 64, 375, 554), pageBackground);
    painter.drawImage(QRectF(0, 64, 375, 199), named("banner_a"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(176, 241, 7, 7));
    // The second page dot is white at alpha 89 of 255, so it shows dimmer than the first.
    painter.setBrush(QColor(255, 255, 255, 89));
    painter.drawEllipse(QRectF(192, 241, 7, 7));
}

void paintChannels(QPainter& painter) {
    painter.fillRect(QRectF(0, 263, 375, 112), Qt::white);
    const char* icons[] = {"tab_home_1", "tab_home_2", "tab_home_3", "tab_home_4"};
    const char* titles[] = {"推荐", "今日头条", "岚城日记", "图片"};
    const double widths[] = {26, 52, 52, 26};
    painter.setFont(font(13));
    for (int i = 0; i < 4; ++i) {
        // The four channel columns are 375 / 4 = 93.75 wide. Each 58-point icon is centred with
        // (93.75 - 58) / 2 = 17.875. Titles are centred from the widths table, e.g. column 1
        // starts at 93.75 + (93.75 - 52) / 2 = 114.625.
        const double left = 93.75 * i;
        painter.drawImage(QRectF(left + 17.875, 279, 58, 58), named(icons[i]));
        painter.setPen(i == 0 ? accent : secondaryText);
        drawLine(painter, left + (93.75 - widths[i]) / 2, 350, 12.17, titles[i]);
    }
    // The 26-point underline starts at 33.875 = (93.75 - 26) / 2, the same x as column 0's title,
    // marking the first channel as selected.
    painter.fillRect(QRectF(33.875, 373, 26, 2), accent);
}

void paintRows(QPainter& painter) {
    painter.fillRect(QRectF(0, 375, 375, 243), pageBackground);
    painter.fillRect(QRectF(0, 390, 375, 228), Qt::white);
    painter.setFont(font(17));
    painter.setPen(Qt::black);
    for (int row = 1; row <= 6; ++row) {
        // Rows are 40 points apart from y 390. Each has a half-point separator at its bottom,
        // inset 15 from the left.
        const double top = 390 + 40 * (row - 1);
        drawLine(painter, 15, top, 27.41,
                 ("我是首页第1个TableView的第" + std::to_string(row) + "条数据。").c_str());
        painter.fillRect(QRectF(15, top + 39.5, 360, 0.5), QColor(200, 199, 204));
    }
}

void paintTabBar(QPainter& painter) {
    painter.fillRect(QRectF(0, 618, 375, 49), QColor(248, 248, 248));
    painter.fillRect(QRectF(0, 618, 375, 0.5), QColor(221, 221, 221));
    const char* icons[] = {"button_home_selected", "button_find", "button_release",
                           "button_friends", "button_my"};
    const char* titles[] = {"首页", "发现", "发布", "朋友圈", "我的"};
    painter.setFont(font(11));
    for (int i = 0; i < 5; ++i) {
        // The five tab columns are 75 wide, and each 25-point icon sits 25 in, centring it. Column
        // 3's longer title starts at 21 instead of 26.5.
        painter.drawImage(QRectF(75 * i + 25, 620, 25, 25), named(icons[i]));
        painter.setPen(i == 0 ? accent : secondaryText);
        drawLine(painter, 75 * i + (i == 3 ? 21 : 26.5), 644, 12.8, titles[i]);
    }
}

void paintStatusBar(QPainter& painter) {
    painter.setFont(font(12, true));
    painter.setPen(Qt::white);
    painter.setBrush(Qt::NoBrush);
    // The status bar is painted last so its time and battery sit on top of the navigation bar's
    // fill.
    painter.drawText(QRectF(0, 0, 375, 20), Qt::AlignCenter, QStringLiteral("9:41"));
    painter.drawRoundedRect(QRectF(346, 5, 20, 9), 2, 2);
    painter.fillRect(QRectF(348, 7, 16, 5), Qt::white);
}

bool writePng(const QImage& image, const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any error after this point, so the write struct and the file are
    // released before returning false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    // The PNG is 8-bit RGB with no alpha, hence the conversion to RGB888 below, which makes each
    // scanline match this header at 3 bytes a pixel.
    png_set_IHDR(png, info, image.width(), image.height(), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, Z_BEST_SPEED);
    // This uses the up filter, zlib's fastest level and run-length strategy, matching how qrv
    // writes its snapshot.
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < rgb.height(); ++y) {
        png_write_row(png, rgb.constScanLine(y));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // The result of fclose decides success, so an error while flushing the last bytes still
    // reports failure.
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
        return 2;
    }
    // The offscreen platform lets this run without a display. The last argument of 0 keeps any
    // value the caller already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt is given only the program name, so it never parses the output path as one of its own
    // options.
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);

    // 750 x 1334 pixels is the 375 x 667 point screen at the scale of 2 set below.
    QImage frame(750, 1334, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    // Smooth pixmap transform is set because drawImage scales each picture into a rect in points.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(2, 2);
    paintNavigationBar(painter);
    paintBanner(painter);
    paintChannels(painter);
    paintRows(painter);
    paintTabBar(painter);
    paintStatusBar(painter);
    // Painting is ended before the image is read, so every draw call has landed in the frame.
    painter.end();
    return writePng(frame, argv[1]) ? 0 : 1;
}
