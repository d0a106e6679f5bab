// icongen: draws the application's named images from a table (see resources/icons.tsv).
//
//   icongen <table.tsv> <icon font .ttf> <icon names .scss> <output dir>
//
// The icon names file maps names to code points, one `"name": F2DC,` entry per line.
// Each row becomes <output dir>/<name>.png at scale 2. Any bad row stops with an error.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Every point measure is multiplied by this to get pixels, so a 24-point row becomes a 48 x 48
// image.
constexpr double kScale = 2.0;
// A row whose icon column begins with this is drawn as text and must have exactly 6 columns.
const QString kTextPrefix = QStringLiteral("text:");
const QString kDiscPrefix = QStringLiteral("disc:");
// drawText stops the run when the font matched for this family has another family.
const QString kTextFamily = QStringLiteral("Noto Sans CJK SC");

struct Row {
    QString name;
    QString icon;
    QColor colour;
    QSizeF size;                      // points
    double textSize = 0;              // points, text rows
    double textLeft = 0;              // points, text rows
    std::optional<QColor> background; // picture rows
    std::optional<QColor> disc;       // icons on a disc
    double glyphSize = 0;             // points, picture rows and icons of a given glyph size
};

// Never returns, so callers need no error path; images written for earlier rows stay in the output
// directory.
[[noreturn]] void fail(const QString& message) {
    std::fprintf(stderr, "icongen: %s\n", qPrintable(message));
    std::exit(1);
}

// Lines that don't match the entry pattern are skipped without error, so only a file with no match
// at all fails. A later entry with the same name replaces the earlier one. For example, `"name":
// F2DC,` maps name to 0xF2DC.
QHash<QString, char32_t> readIconNames(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail("cannot read " + path);
    }
    static const QRegularExpression entry(R"re(^\s*"([a-z0-9-]+)":\s*([0-9A-Fa-f]+),?\s*$)re");
    QHash<QString, char32_t> names;
    QTextStream in(&file);
    while (!in.atEnd()) {
        auto match = entry.match(in.readLine());
        if (match.hasMatch()) {
            names.insert(match.captured(1), match.captured(2).toUInt(nullptr, 16));
        }
    }
    if (names.isEmpty()) {
        fail("no icon names in " + path);
    }
    return names;
}

// Takes three comma-separated integers from 0 to 255, with spaces allowed around each one. For
// example, " 12, 34 ,255" gives (12, 34, 255), while "256,0,0" or "1,2" gives nothing. The colour
// made is always opaque.
std::optional<QColor> parseColour(const QString& text) {
    const auto parts = text.split(',');
    if (parts.size() != 3) {
        return std::nullopt;
    }
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        channels[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || channels[i] < 0 || channels[i] > 255) {
            return std::nullopt;
        }
    }
    return QColor(channels[0], channels[1], channels[2]);
}

// "N" for N x N points, or "WxH".
std::optional<QSizeF> parseSize(const QString& text) {
    // "24" becomes 24 x 24 and "40x20" becomes 40 x 20. "1x2x3", "x5" and any zero or negative
    // side give nothing.
    auto parts = text.split('x');
    if (parts.size() == 1) {
        parts.append(parts[0]);
    }
    if (parts.size() != 2) {
        return std::nullopt;
    }
    bool okW = false;
    bool okH = false;
    const QSizeF size(parts[0].toDouble(&okW), parts[1].toDouble(&okH));
    if (!okW || !okH || size.isEmpty()) {
        return std::nullopt;
    }
    return size;
}

std::vector<Row> readTable(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail("cannot read " + path);
    }
    std::vector<Row> rows;
    QSet<QString> seen;
    QTextStream in(&file);
    // Blank lines and lines starting with '#' still advance lineNo, so error locations match the
    // file's lines.
    for (int lineNo = 1; !in.atEnd(); ++lineNo) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith('#')) {
            continue;
        }
        const QString where = QStringLiteral("%1:%2: ").arg(path).arg(lineNo);
        const auto cols = line.split('\t');
        // Checking the size first keeps a one-column line from indexing past the end.
        const bool text = cols.size() > 1 && cols[1].startsWith(kTextPrefix);
        // Text rows need exactly 6 columns: name, text, colour, size, text size and left padding.
        // Icon rows need 4 columns, plus either a disc colour, a glyph size, or a background and a
        // glyph size.
        if (text ? cols.size() != 6 : cols.size() < 4 || cols.size() > 6) {
            fail(where + (text ? "a text row has 6 columns" : "an icon row has 4 to 6 columns"));
        }
        static const QRegularExpression validName("^[A-Za-z0-9_-]+$");
        // `seen` makes a repeated name fail even when both rows are otherwise valid.
        if (!validName.match(cols[0]).hasMatch() || seen.contains(cols[0])) {
            fail(where + "missing, bad or repeated name");
        }
        seen.insert(cols[0]);
        Row row;
        row.name = cols[0];
        row.icon = cols[1];
        auto colour = parseColour(cols[2]);
        auto size = parseSize(cols[3]);
        if (!colour || !size) {
            fail(where + "bad colour or size");
        }
        row.colour = *colour;
        row.size = *size;
        if (text) {
            bool okSize = false;
            bool okLeft = false;
            row.textSize = cols[4].toDouble(&okSize);
            row.textLeft = cols[5].toDouble(&okLeft);
            if (!okSize || !okLeft || row.textSize <= 0) {
                fail(where + "bad text size or padding");
            }
        } else if (cols.size() == 5 && cols[4].startsWith(kDiscPrefix)) {
            row.disc = parseColour(cols[4].mid(kDiscPrefix.size()));
            if (!row.disc) {
                fail(where + "bad disc colour");
            }
        } else if (cols.size() > 4) {
            bool okGlyph = false;
            if (cols.size() == 6) {
                row.background = parseColour(cols[4]);
            }
            // The glyph size is the last column, the fifth or the sixth.
            row.glyphSize = cols.back().toDouble(&okGlyph);
            if ((cols.size() == 6 && !row.background) || !okGlyph || row.glyphSize <= 0) {
                fail(where + "bad background colour or glyph size");
            }
        }
        rows.push_back(row);
    }
    return rows;
}

QImage blankImage(QSizeF points) {
    // toSize rounds, so 20.25 points becomes 40.5 and then 41 pixels.
    QImage image((points * kScale).toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so it is cleared before drawing.
    image.fill(Qt::transparent);
    return image;
}

// The glyph at an em size of the image's shorter side (so the font's own margins stay), or of
// the row's glyph size where it gives one, its ink centred; on the row's disc where it gives one.
QImage drawIcon(const Row& row, const QString& fontPath, char32_t codePoint) {
    QImage image = blankImage(row.size);
    if (row.background) {
        image.fill(*row.background);
    }
    const double side =
        row.glyphSize > 0 ? row.glyphSize * kScale : std::min(image.width(), image.height());
    QRawFont font(fontPath, side);
    if (!font.isValid()) {
        fail("cannot load " + fontPath);
    }
    const char32_t ucs4[] = {codePoint};
    const auto glyphs = font.glyphIndexesForString(QString::fromUcs4(ucs4, 1));
    // Glyph index 0 is the font's missing glyph, so it counts as no glyph.
    if (glyphs.size() != 1 || glyphs[0] == 0 || !font.supportsCharacter(codePoint)) {
        fail(row.name + ": the font has no glyph for " + row.icon);
    }
    QPainterPath path = font.pathForGlyph(glyphs[0]);
    const QRectF ink = path.boundingRect();
    // Centring the ink's bounding box, rather than the advance, keeps lopsided glyphs visually
    // centred.
    path.translate(QPointF(image.width(), image.height()) / 2 - ink.center());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The disc is painted first so the glyph lies on top; its diameter is the image's shorter
    // side.
    if (row.disc) {
        const double diameter = std::min(image.width(), image.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(*row.disc);
        painter.drawEllipse(QPointF(image.width(), image.height()) / 2, diameter / 2, diameter / 2);
    }
    painter.fillPath(path, row.colour);
    painter.end();
    // On an opaque background the file needs no alpha, which makes it smaller and faster to read.
    const bool opaque = row.background && row.background->alpha() == 255;
    return opaque ? image.convertToFormat(QImage::Format_RGB32) : image;
}

// Bold text, left-padded, its ink centred vertically.
QImage drawText(const Row& row) {
    QImage image = blankImage(row.size);
    QFont font(kTextFamily);
    font.setBold(true);
    // Rounded to whole pixels, so a 13.3-point size gives 26.6, which becomes 27.
    font.setPixelSize(qRound(row.textSize * kScale));
    // QFontInfo reports the family actually matched, which differs when the requested one is
    // missing and another is used.
    if (QFontInfo(font).family() != kTextFamily) {
        fail(row.name + ": the font " + kTextFamily + " is not installed");
    }
    const QString text = row.icon.mid(kTextPrefix.size());
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(text);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(row.colour);
    // Subtracting the ink's left edge starts the visible text exactly at the padding.
    const double x = row.textLeft * kScale - ink.left();
    // With a 60-pixel image and ink from -20 to +4 around the baseline, y = 18 + 20 = 38, so the
    // ink spans 18 to 42.
    const double y = (image.height() - ink.height()) / 2 - ink.top();
    painter.drawText(QPointF(x, y), text);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // Set before QGuiApplication is created, so the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The list includes the program name, so 5 means four operands.
    if (args.size() != 5) {
        fail("usage: icongen <table.tsv> <icon font .ttf> <icon names .scss> <output dir>");
    }
    // Both input files are fully read and checked before any image is written.
    const auto rows = readTable(args[1]);
    const auto names = readIconNames(args[3]);
    const QDir out(args[4]);
    // mkpath(".") creates the directory and any missing parents, and it succeeds if they already
    // exist.
    if (!out.mkpath(".")) {
        fail("cannot create " + args[4]);
    }
    for (const Row& row : rows) {
        QImage image;
        if (row.icon.startsWith(kTextPrefix)) {
            image = drawText(row);
        } else {
            // Icon rows name their glyph through the names file, and an unknown name stops the
            // run.
            const auto it = names.constFind(row.icon);
            if (it == names.constEnd()) {
                fail(row.name + ": no icon named " + row.icon);
            }
            image = drawIcon(row, args[2], *it);
        }
        const QString file = out.filePath(row.name + ".png");
        // An existing PNG with the same name is replaced.
        if (!image.save(file, "PNG")) {
            fail("cannot write " + file);
        }
    }
    return 0;
}
