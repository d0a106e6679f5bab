#include "platform/render/Renderer.h"

#include "platform/render/ImageRect.h"
#include "platform/render/ScrollIndicatorPainter.h"
#include "platform/render/StatusBarPainter.h"
#include "platform/render/TextFieldPainter.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/PageControl.h"
#include "platform/ui/views/Switch.h"
#include "platform/ui/views/Window.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {

namespace {

using foundation::Color;
using foundation::Point;
using foundation::Size;

QColor qColor(Color c) {
    return QColor(c.red, c.green, c.blue, qRound(c.alpha * 255));
}

QRectF qRect(foundation::Rect r) {
    return QRectF(r.x(), r.y(), r.width(), r.height());
}

QPainterPath roundedRect(const QRectF& rect, double radius) {
    QPainterPath path;
    radius = std::min({radius, rect.width() / 2, rect.height() / 2});
    path.addRoundedRect(rect, radius, radius);
    return path;
}

bool hasContent(const ui::View& view) {
    if (auto label = dynamic_cast<const ui::Label*>(&view)) {
        return !label->text().empty() && !label->textColor().isClear();
    }
    if (auto imageView = dynamic_cast<const ui::ImageView*>(&view)) {
        return imageView->currentImage() != nullptr;
    }
    if (auto button = dynamic_cast<const ui::Button*>(&view)) {
        return button->currentBackgroundImage() != nullptr;
    }
    if (auto pager = dynamic_cast<const ui::PageControl*>(&view)) {
        return pager->showsDots();
    }
    return dynamic_cast<const ui::ActivityIndicatorView*>(&view) != nullptr ||
           dynamic_cast<const ui::Switch*>(&view) != nullptr ||
           dynamic_cast<const ui::TextField*>(&view) != nullptr;
}

bool hasBorder(const ui::View& view) {
    return view.borderWidth() > 0 && !view.borderColor().isClear();
}

bool isVisible(const ui::View& view) {
    return !view.isHidden() && view.alpha() > 0;
}

// A translucent view needs a layer when more than one thing of its own draws, or it has children.
bool needsLayer(const ui::View& view) {
    for (const auto& child : view.subviews()) {
        if (isVisible(*child)) {
            return true;
        }
    }
    int parts = (view.backgroundColor().isClear() ? 0 : 1) + (hasBorder(view) ? 1 : 0) +
                (hasContent(view) ? 1 : 0);
    return parts > 1;
}

// Where a view's own coordinates go in its superview's bounds coordinates: about its centre
// when it is transformed.
QTransform placement(const ui::View& view) {
    ui::Transform t = view.transform();
    if (t.isIdentity()) {
        return QTransform::fromTranslate(view.frame().x(), view.frame().y());
    }
    Size size = view.bounds().size;
    Point centre = view.center();
    return QTransform::fromTranslate(-size.width / 2, -size.height / 2) *
           QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty) *
           QTransform::fromTranslate(centre.x, centre.y);
}

// Where the view and its unclipped descendants may paint, in the view's own coordinates.
QRectF visualRect(const ui::View& view) {
    Size size = view.bounds().size;
    QRectF rect(0, 0, size.width, size.height);
    QPointF shift(-view.bounds().x(), -view.bounds().y());
    if (auto imageView = dynamic_cast<const ui::ImageView*>(&view)) {
        if (auto image = imageView->currentImage()) {
            rect |= imageRect(imageView->contentMode(), image->size(), size);
        }
    } else if (auto toggle = dynamic_cast<const ui::Switch*>(&view)) {
        rect |= qRect(toggle->trackRect()).translated(shift);
    }
    if (view.clipsToBounds()) {
        return rect;
    }
    QTransform content = QTransform::fromTranslate(shift.x(), shift.y());
    for (const auto& child : view.subviews()) {
        if (isVisible(*child)) {
            rect |= (placement(*child) * content).mapRect(visualRect(*child));
        }
    }
    return rect;
}

// Twelve round-capped strokes around the centre: the leading one, turned by the spinner's angle,
// in full colour, the ones behind it fading.
void paintSpinner(QPainter& painter, const ui::ActivityIndicatorView& spinner, Size size) {
    double radius = std::min(size.width, size.height) / 2;
    if (radius <= 0 || spinner.color().isClear()) {
        return;
    }
    constexpr int strokes = ui::ActivityIndicatorView::kStrokes;
    QColor color = qColor(spinner.color());
    QPen pen(color, radius * 0.2, Qt::SolidLine, Qt::RoundCap);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(size.width / 2, size.height / 2);
    painter.rotate(spinner.angle() * 180 / std::numbers::pi);
    for (int i = 0; i < strokes; ++i) {
        QColor faded = color;
        faded.setAlphaF(color.alphaF() * (1 - 0.75 * i / (strokes - 1)));
        pen.setColor(faded);
        painter.setPen(pen);
        painter.drawLine(QPointF(0, -radius * 0.5), QPointF(0, -radius + pen.widthF() / 2));
        painter.rotate(-360.0 / strokes);
    }
    painter.restore();
}

void paintDots(QPainter& painter, const ui::PageControl& pager) {
    if (!pager.showsDots()) {
        return;
    }
    QPointF shift(-pager.bounds().x(), -pager.bounds().y());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    for (int page = 0; page < pager.numberOfPages(); ++page) {
        painter.setBrush(qColor(page == pager.currentPage() ? pager.currentPageIndicatorTintColor()
                                                            : pager.pageIndicatorTintColor()));
        painter.drawEllipse(qRect(pager.dotRect(page)).translated(shift));
    }
    painter.restore();
}

// Off, a white track outlined in the tint colour; the on colour covers it as the thumb crosses.
void paintSwitch(QPainter& painter, const ui::Switch& toggle) {
    constexpr double outline = 1.5;
    QPointF shift(-toggle.bounds().x(), -toggle.bounds().y());
    QRectF track = qRect(toggle.trackRect()).translated(shift);
    double radius = track.height() / 2;
    QPainterPath trackPath = roundedRect(track, radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(trackPath, qColor(toggle.tintColor()));
    painter.fillPath(
        roundedRect(track.adjusted(outline, outline, -outline, -outline), radius - outline),
        Qt::white);
    if (double on = toggle.thumbPosition(); on > 0) {
        double opacity = painter.opacity();
        painter.setOpacity(opacity * on);
        painter.fillPath(trackPath, qColor(toggle.onTintColor()));
        painter.setOpacity(opacity);
    }
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.setBrush(qColor(toggle.thumbTintColor()));
    painter.drawEllipse(qRect(toggle.thumbRect()).translated(shift));
    painter.restore();
}

} // namespace

QImage Renderer::render(ui::Window& window, double scale) {
    window.layoutIfNeeded();
    Size size = window.bounds().size;
    QSize pixels(std::max(0, static_cast<int>(std::ceil(size.width * scale - 1e-6))),
                 std::max(0, static_cast<int>(std::ceil(size.height * scale - 1e-6))));
    // Reuse the last frame's buffer unless the caller still holds it.
    if (frame_.size() != pixels || !frame_.isDetached()) {
        frame_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    }
    frame_.fill(Qt::black);
    if (pixels.isEmpty()) {
        return frame_;
    }
    QPainter painter(&frame_);
    painter_ = &painter;
    scale_ = scale;
    layerOffset_ = {};
    clip_ = frame_.rect();
    layerDepth_ = 0;
    paintContents(window, QTransform());
    setPlace(QTransform());
    painter.setOpacity(1);
    StatusBarPainter::paint(painter, size.width, text_);
    painter.end();
    painter_ = nullptr;
    images_.prune();
    text_.endFrame();
    return frame_;
}

void Renderer::setPlace(const QTransform& place) {
    painter_->setWorldTransform(
        place * QTransform(scale_, 0, 0, scale_, -layerOffset_.x(), -layerOffset_.y()));
}

QRect Renderer::deviceRect(const QRectF& rect, const QTransform& place) const {
    if (place.type() > QTransform::TxTranslate) {
        return (place * QTransform::fromScale(scale_, scale_)).mapRect(rect).toAlignedRect();
    }
    QRectF device((place.dx() + rect.x()) * scale_, (place.dy() + rect.y()) * scale_,
                  rect.width() * scale_, rect.height() * scale_);
    return device.toAlignedRect();
}

void Renderer::paintView(const ui::View& view, const QTransform& place) {
    if (!isVisible(view)) {
        return;
    }
    if (view.alpha() >= 1) {
        paintContents(view, place);
        return;
    }
    if (needsLayer(view)) {
        paintInLayer(view, place);
        return;
    }
    double opacity = painter_->opacity();
    painter_->setOpacity(opacity * view.alpha());
    paintContents(view, place);
    painter_->setOpacity(opacity);
}

void Renderer::paintContents(const ui::View& view, const QTransform& place) {
    Size size = view.bounds().size;
    QRectF rect(0, 0, size.width, size.height);
    double radius = view.cornerRadius();
    // Turned edges want smoothing; a half turn keeps them on the pixel grid.
    bool turned = place.type() >= QTransform::TxRotate;
    setPlace(place);
    if (!view.backgroundColor().isClear()) {
        if (radius > 0 || turned) {
            painter_->setRenderHint(QPainter::Antialiasing, true);
            painter_->fillPath(roundedRect(rect, radius), qColor(view.backgroundColor()));
            painter_->setRenderHint(QPainter::Antialiasing, false);
        } else {
            painter_->fillRect(rect, qColor(view.backgroundColor()));
        }
    }

    bool clips = view.clipsToBounds();
    QRect savedClip = clip_;
    if (clips) {
        clip_ &= deviceRect(rect, place);
        if (clip_.isEmpty()) {
            clip_ = savedClip;
            return;
        }
        painter_->save();
        if (radius > 0) {
            painter_->setClipPath(roundedRect(rect, radius), Qt::IntersectClip);
        } else {
            painter_->setClipRect(rect, Qt::IntersectClip);
        }
    }
    paintOwnContent(view, size);
    QTransform content = QTransform::fromTranslate(-view.bounds().x(), -view.bounds().y()) * place;
    for (const auto& child : view.subviews()) {
        paintView(*child, placement(*child) * content);
    }
    if (auto scrollView = dynamic_cast<const ui::ScrollView*>(&view)) {
        setPlace(place);
        ScrollIndicatorPainter::paint(*painter_, *scrollView);
    }
    if (clips) {
        painter_->restore();
        clip_ = savedClip;
    }

    if (hasBorder(view)) {
        setPlace(place);
        double width = std::min({view.borderWidth(), size.width / 2, size.height / 2});
        QPainterPath border = roundedRect(rect, radius);
        border.addPath(roundedRect(rect.adjusted(width, width, -width, -width),
                                   std::max(0.0, radius - width)));
        border.setFillRule(Qt::OddEvenFill);
        painter_->setRenderHint(QPainter::Antialiasing, radius > 0 || turned);
        painter_->fillPath(border, qColor(view.borderColor()));
        painter_->setRenderHint(QPainter::Antialiasing, false);
    }
}

void Renderer::paintInLayer(const ui::View& view, const QTransform& place) {
    QRect area = deviceRect(visualRect(view), place) & clip_;
    if (area.isEmpty()) {
        return;
    }
    if (layers_.size() <= layerDepth_) {
        layers_.resize(layerDepth_ + 1);
    }
    QImage& layer = layers_[layerDepth_];
    if (layer.width() < area.width() || layer.height() < area.height()) {
        layer =
            QImage(std::max(layer.width(), area.width()), std::max(layer.height(), area.height()),
                   QImage::Format_ARGB32_Premultiplied);
    }
    QRect local(QPoint(0, 0), area.size());

    QPainter* outer = painter_;
    QPoint outerOffset = layerOffset_;
    QRect outerClip = clip_;
    {
        QPainter painter(&layer);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(local, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setClipRect(local);
        painter_ = &painter;
        layerOffset_ = area.topLeft();
        clip_ = area;
        ++layerDepth_;
        paintContents(view, place);
        --layerDepth_;
    }
    painter_ = outer;
    layerOffset_ = outerOffset;
    clip_ = outerClip;

    double opacity = painter_->opacity();
    painter_->setWorldTransform(QTransform());
    painter_->setOpacity(opacity * view.alpha());
    painter_->drawImage(area.topLeft() - layerOffset_, layer, local);
    painter_->setOpacity(opacity);
}

void Renderer::paintOwnContent(const ui::View& view, Size size) {
    if (auto label = dynamic_cast<const ui::Label*>(&view)) {
        if (!label->text().empty() && !label->textColor().isClear()) {
            // The lines are in the label's bounds coordinates.
            text_.paint(*painter_, label->textLayout(),
                        ui::TextMeasurer::shared().fontFace(label->font(), label->kern()),
                        QPointF(-label->bounds().x(), -label->bounds().y()),
                        qColor(label->textColor()));
        }
    } else if (auto imageView = dynamic_cast<const ui::ImageView*>(&view)) {
        auto image = imageView->currentImage();
        if (!image) {
            return;
        }
        Color tint = imageView->tintColor();
        bool isTemplate = image->renderingMode() == ui::ImageRenderingMode::AlwaysTemplate;
        paintImage(image, imageRect(imageView->contentMode(), image->size(), size),
                   isTemplate ? &tint : nullptr);
    } else if (auto button = dynamic_cast<const ui::Button*>(&view)) {
        if (auto background = button->currentBackgroundImage()) {
            paintImage(background, QRectF(0, 0, size.width, size.height), nullptr);
        }
    } else if (auto spinner = dynamic_cast<const ui::ActivityIndicatorView*>(&view)) {
        paintSpinner(*painter_, *spinner, size);
    } else if (auto pager = dynamic_cast<const ui::PageControl*>(&view)) {
        paintDots(*painter_, *pager);
    } else if (auto toggle = dynamic_cast<const ui::Switch*>(&view)) {
        paintSwitch(*painter_, *toggle);
    } else if (auto field = dynamic_cast<const ui::TextField*>(&view)) {
        TextFieldPainter::paint(*painter_, *field, scale_, text_);
    }
}

void Renderer::paintImage(const std::shared_ptr<ui::Image>& image, const QRectF& rect,
                          const Color* tint) {
    const QImage& pixels = tint ? images_.tinted(image, *tint) : images_.image(image);
    if (pixels.isNull() || rect.isEmpty()) {
        return;
    }
    QRectF device = painter_->worldTransform().mapRect(rect);
    bool exact = painter_->worldTransform().type() <= QTransform::TxScale &&
                 std::abs(device.width() - pixels.width()) < 1e-6 &&
                 std::abs(device.height() - pixels.height()) < 1e-6;
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, !exact);
    painter_->drawImage(rect, pixels, QRectF(pixels.rect()));
}

} // namespace render
