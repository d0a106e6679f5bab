// The least a Qt program does to make the launch snapshot: paints the launch screen's rectangles,
// icons and texts with QPainter at scale 2 and writes the PNG as qrv does (no row filters,
// fastest run-length deflate, RGB) on one thread. launch_bench measures it beside qrv.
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

bool writePng(const QImage& image, const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width(), image.height(), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < rgb.height(); ++y) {
        png_write_row(png, rgb.constScanLine(y));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);

    QImage frame(750, 1334, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(2, 2);
    painter.fillRect(QRectF(0, 0, 375, 64), QColor(85, 85, 85));
    painter.fillRect(QRectF(0, 64, 375, 554), QColor(238, 238, 238));
    painter.fillRect(QRectF(0, 618, 375, 49), QColor(248, 248, 248));
    painter.fillRect(QRectF(0, 618, 375, 0.5), QColor(200, 200, 200));

    QFont bold(QStringLiteral("Noto Sans CJK SC"));
    bold.setPixelSize(12);
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, 375, 20), Qt::AlignCenter, QStringLiteral("9:41"));
    painter.drawRoundedRect(QRectF(346, 5, 20, 9), 2, 2);
    painter.fillRect(QRectF(348, 7, 16, 5), Qt::white);

    const char* icons[] = {"button_home_selected", "button_find", "button_release",
                           "button_friends", "button_my"};
    const char* titles[] = {"首页", "发现", "发布", "朋友圈", "我的"};
    QFont label(QStringLiteral("Noto Sans CJK SC"));
    label.setPixelSize(11);
    painter.setFont(label);
    for (int i = 0; i < 5; ++i) {
        const QImage icon(QString::fromUtf8(QRV_RESOURCES "/") + icons[i] + ".png");
        painter.drawImage(QRectF(75 * i + 25, 620, 25, 25), icon);
        painter.setPen(i == 0 ? QColor(0, 200, 232) : QColor(136, 136, 136));
        painter.drawText(QRectF(75 * i, 644, 75, 16), Qt::AlignCenter,
                         QString::fromUtf8(titles[i]));
    }
    painter.end();
    return writePng(frame, argv[1]) ? 0 : 1;
}
