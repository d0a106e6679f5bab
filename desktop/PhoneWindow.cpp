/*
 * Shows the application's key window in a desktop window and feeds desktop input back into it.
 * Each Qt handler that changes something calls afterInput(), which runs the main loop until idle
 * and then refresh(). refresh() lays out, repaints only the rectangles views marked, and keeps the
 * input method's focus, hints and caret rectangle current. Window and phone points convert through
 * zoom() and phoneRect(), which centre the phone at the largest scale that fits. Focus and
 * minimising drive the application state and the delegate's callbacks, and back presses queue
 * until animations rest.
 */
#include "desktop/PhoneWindow.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/Clipboard.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextInputClient.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <optional>
#include <utility>

namespace desktop {

namespace {

// Period of the repeating timer that retries a waiting back press, once a frame.
constexpr double kFrameInterval = 1.0 / 60.0;

// What the input method is told of the first responder's field or text view: its keyboard and
// whether it is secret.
Qt::InputMethodHints hintsFor(const ui::View* responder) {
    // Secure entry takes precedence over the keyboard type, so a secret number field gets
    // hidden-text hints rather than digits only.
    bool secure = false;
    ui::KeyboardType keyboard = ui::KeyboardType::Default;
    if (auto field = dynamic_cast<const ui::TextField*>(responder)) {
        secure = field->isSecureTextEntry();
        keyboard = field->keyboardType();
    } else if (auto textView = dynamic_cast<const ui::TextView*>(responder)) {
        secure = textView->isSecureTextEntry();
        keyboard = textView->keyboardType();
    }
    if (secure) {
        return Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
    }
    switch (keyboard) {
    case ui::KeyboardType::ASCIICapable:
        return Qt::ImhLatinOnly;
    case ui::KeyboardType::NumberPad:
        return Qt::ImhDigitsOnly;
    case ui::KeyboardType::PhonePad:
        return Qt::ImhDialableCharactersOnly;
    case ui::KeyboardType::DecimalPad:
        return Qt::ImhFormattedNumbersOnly;
    case ui::KeyboardType::EmailAddress:
        return Qt::ImhEmailCharactersOnly;
    case ui::KeyboardType::Default:
        break;
    }
    // Reached by the default keyboard and by any responder that is neither a field nor a text
    // view, null included.
    return Qt::ImhNone;
}

// The system clipboard's text.
class SystemClipboard : public ui::Clipboard::Store {
public:
    // QString converts to and from UTF-8 through toStdString and fromStdString.
    std::string text() const override { return QGuiApplication::clipboard()->text().toStdString(); }
    void setText(const std::string& text) override {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    }
};

struct KeyCommand {
    int key;
    Qt::KeyboardModifiers modifiers; // besides Shift, which extends a move
    ui::TextCommand command;
    bool shiftMatters; // Shift is part of the key rather than extending
};

// The editing keys, as desktop text boxes take them.
std::optional<std::pair<ui::TextCommand, bool>> commandFor(const QKeyEvent& event) {
    using C = ui::TextCommand;
    // The first row that matches wins; a row with Shift among its modifiers must mark Shift as
    // mattering, as the Ctrl+Shift+Z row does.
    static const KeyCommand table[] = {
        {Qt::Key_Left, Qt::NoModifier, C::Left, false},
        {Qt::Key_Right, Qt::NoModifier, C::Right, false},
        {Qt::Key_Left, Qt::ControlModifier, C::WordLeft, false},
        {Qt::Key_Right, Qt::ControlModifier, C::WordRight, false},
        {Qt::Key_Up, Qt::NoModifier, C::Up, false},
        {Qt::Key_Down, Qt::NoModifier, C::Down, false},
        {Qt::Key_Home, Qt::NoModifier, C::LineStart, false},
        {Qt::Key_End, Qt::NoModifier, C::LineEnd, false},
        {Qt::Key_Home, Qt::ControlModifier, C::DocumentStart, false},
        {Qt::Key_End, Qt::ControlModifier, C::DocumentEnd, false},
        {Qt::Key_A, Qt::ControlModifier, C::SelectAll, true},
        {Qt::Key_Delete, Qt::NoModifier, C::DeleteForward, true},
        {Qt::Key_C, Qt::ControlModifier, C::Copy, true},
        {Qt::Key_X, Qt::ControlModifier, C::Cut, true},
        {Qt::Key_V, Qt::ControlModifier, C::Paste, true},
        {Qt::Key_Insert, Qt::ShiftModifier, C::Paste, true},
        {Qt::Key_Z, Qt::ControlModifier, C::Undo, true},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, C::Redo, true},
        {Qt::Key_Y, Qt::ControlModifier, C::Redo, true},
    };
    // Keypad and other modifiers are left out, so arrows, Home and End from the number pad match
    // the same rows.
    const Qt::KeyboardModifiers relevant =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    Qt::KeyboardModifiers pressed = event.modifiers() & relevant;
    for (const KeyCommand& k : table) {
        // Example: Ctrl+Shift+Left gives pressed Ctrl|Shift; WordLeft ignores Shift, so wanted is
        // Ctrl, which matches, and the second part is true, extending the selection. Ctrl+Shift+Z
        // fails the Undo row, where Shift matters, and matches Redo with false.
        Qt::KeyboardModifiers wanted = k.shiftMatters ? pressed : pressed & ~Qt::ShiftModifier;
        if (k.key == event.key() && wanted == k.modifiers) {
            return std::pair{k.command, !k.shiftMatters && (pressed & Qt::ShiftModifier)};
        }
    }
    return std::nullopt;
}

} // namespace

PhoneWindow::PhoneWindow(std::shared_ptr<ui::ApplicationDelegate> delegate)
    : delegate_(std::move(delegate)) {
    // The system clipboard backs the text inputs' copy and paste while this window lives.
    ui::Clipboard::general().setStore(std::make_shared<SystemClipboard>());
    foundation::Rect screen = ui::Screen::main().bounds();
    const QSizeF phone(screen.width(), screen.height());
    setTitle(QStringLiteral("QRV"));
    // The frame margins may still be empty before the window is shown; fitFrame() sizes it again
    // at the first exposure.
    resize(openingSize(phone, this->screen()->availableGeometry().size(), frameMargins()));
    // A quarter of the phone's size, so the phone can shrink but not vanish.
    setMinimumSize((phone / 4).toSize());
    // Minimising and restoring arrive as window state changes, not as activation events.
    connect(this, &QWindow::windowStateChanged, this,
            [this](Qt::WindowState state) { minimisedChanged(state == Qt::WindowMinimized); });
}

PhoneWindow::~PhoneWindow() {
    // The timer's callback captures this, so it must not fire after the window is gone.
    if (backPressTimer_) {
        backPressTimer_->invalidate();
    }
    ui::Clipboard::general().setStore(nullptr);
}

QSize PhoneWindow::openingSize(QSizeF phone, QSize available, QMargins frame) {
    const QSize room = available.shrunkBy(frame);
    // Never above 1, so a large screen shows one window point per phone point. Example: a 400 by
    // 800 phone with 1000 by 600 of room gives min(1, 2.5, 0.75) = 0.75 and a 300 by 600 window.
    const double fit =
        std::min({1.0, room.width() / phone.width(), room.height() / phone.height()});
    // Truncated, and kept at least 1 for room that the frame leaves empty or negative.
    return {std::max(1, static_cast<int>(phone.width() * fit)),
            std::max(1, static_cast<int>(phone.height() * fit))};
}

void PhoneWindow::fitFrame() {
    // Set before the check, so a window manager that adds no frame is not asked again at every
    // exposure.
    frameFitted_ = true;
    const QMargins frame = frameMargins();
    if (frame.isNull()) {
        return;
    }
    foundation::Rect screen = ui::Screen::main().bounds();
    resize(openingSize({screen.width(), screen.height()},
                       this->screen()->availableGeometry().size(), frame));
}

double PhoneWindow::zoom() const {
    foundation::Rect screen = ui::Screen::main().bounds();
    // The smaller ratio, so the whole phone fits however the window is stretched.
    return std::min(width() / screen.width(), height() / screen.height());
}

QRectF PhoneWindow::phoneRect() const {
    foundation::Rect screen = ui::Screen::main().bounds();
    const QSizeF size(screen.width() * zoom(), screen.height() * zoom());
    // Example: a 500 by 600 window showing a 400 by 800 phone gives zoom 0.75 and a 300 by 600
    // phone placed at x 100, y 0.
    return {QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

foundation::Point PhoneWindow::toPhone(QPointF point) const {
    const QPointF origin = phoneRect().topLeft();
    // The inverse of phoneRect: in that example window point (250, 300) is phone point (200, 400);
    // points in the black margins fall outside the phone's screen.
    return {(point.x() - origin.x()) / zoom(), (point.y() - origin.y()) / zoom()};
}

bool PhoneWindow::isBackKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return (event.key() == Qt::Key_Escape && modifiers == Qt::NoModifier) ||
           (event.key() == Qt::Key_Left && modifiers == Qt::AltModifier);
}

void PhoneWindow::goBack() {
    // Counted first, so presses made during an animation queue up and are each taken later.
    ++backPresses_;
    takeBackPress();
    afterInput();
}

void PhoneWindow::takeBackPress() {
    // A transition, the one the press before started among them, ends first.
    if (!ui::ViewAnimation::anyRunning()) {
        // Taking one press may start a transition, which the next waiting press then waits out.
        --backPresses_;
        auto window = ui::Application::shared().keyWindow();
        ui::ViewController::escapeTopmost(window ? window->rootViewController() : nullptr);
    }
    // The timer repeats every frame while presses wait and is dropped when none do, so at most one
    // exists at a time.
    if (backPresses_ > 0 && !backPressTimer_) {
        backPressTimer_ = foundation::Timer::scheduledTimer(
            kFrameInterval, true, [this](foundation::Timer&) { takeBackPress(); });
    } else if (backPresses_ == 0 && backPressTimer_) {
        backPressTimer_->invalidate();
        backPressTimer_.reset();
    }
}

void PhoneWindow::refresh() {
    auto window = ui::Application::shared().keyWindow();
    if (window) {
        // Layout moves views, which marks them.
        window->layoutIfNeeded();
        QRegion marked;
        const QPointF origin = phoneRect().topLeft();
        // Each marked rectangle is mapped to window pixels and grown a pixel on each side, as
        // paintEvent grows its area for smoothing.
        for (const foundation::Rect& r : window->takeNeedsDisplayRects()) {
            marked += QRectF(origin.x() + r.x() * zoom(), origin.y() + r.y() * zoom(),
                             r.width() * zoom(), r.height() * zoom())
                          .toAlignedRect()
                          .adjusted(-1, -1, 1, 1);
        }
        if (!marked.isEmpty()) {
            update(marked);
        }
    }
    auto responder = window ? window->firstResponder() : nullptr;
    auto client = textClient(false);
    bool accepts = client && client->acceptsInputMethod();
    // A change of responder, its going away included, or of whether it takes the input method
    // counts as a focus change.
    bool focusChanged = responder != lastResponder_.lock() || accepts != lastAcceptedInputMethod_;
    // A composition goes on only in the responder showing it. One the toolkit ended itself (a
    // tap in the text, new text) the input method drops too, or it would commit it again.
    auto composing = composingIn_.lock();
    bool goesOn = composing && composing == responder && accepts && client->hasMarkedText();
    // Example: tapping another field while composing changes the responder, so the composition is
    // reset; a composition the field itself ended leaves no marked text and is reset too.
    if (!goesOn && (focusChanged || composing)) {
        composingIn_.reset();
        // Some input methods commit their composition as they are reset, where the caret is now.
        QScopedValueRollback dropping(dropping_, true);
        resetInputMethod();
    }
    if (focusChanged) {
        lastResponder_ = responder;
        lastAcceptedInputMethod_ = accepts;
        // Enabled state and hints are sent again only on a focus change; the caret rectangle is
        // sent on every call while a client accepts.
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
    }
    if (accepts) {
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
    }
}

void PhoneWindow::resetInputMethod() {
    QGuiApplication::inputMethod()->reset();
}

void PhoneWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    // The whole region is cleared to black first, which leaves the margins around the phone black,
    // and everything when there is no key window.
    painter.fillRect(QRect(QPoint(0, 0), size()), Qt::black);
    auto window = ui::Application::shared().keyWindow();
    if (!window) {
        return;
    }
    // The frame's pixels under the region, a pixel wider for the smoothing between them.
    const QRectF phone = phoneRect();
    // The frame is rendered in device pixels, ratio times zoom per phone point, so each window
    // point covers ratio pixels of it.
    const double ratio = devicePixelRatio();
    QRegion area;
    // Example: zoom 0.75 and ratio 2 render at 1.5 pixels a point; a dirty rectangle at window
    // (110, 10) with the phone at x 100 maps to frame pixels from (20, 20).
    for (const QRect& r : event->region()) {
        area += QRectF((r.x() - phone.x()) * ratio, (r.y() - phone.y()) * ratio, r.width() * ratio,
                       r.height() * ratio)
                    .toAlignedRect()
                    .adjusted(-1, -1, 1, 1);
    }
    const QImage& frame = renderer_.renderArea(*window, ratio * zoom(), area);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The frame is scaled into the phone's rectangle, and the painter's clip keeps the drawing to
    // the event's region.
    painter.drawImage(phone, frame);
}

void PhoneWindow::touch(QMouseEvent* event, ui::TouchPhase phase) {
    auto window = ui::Application::shared().keyWindow();
    if (!window) {
        return;
    }
    // Touches carry the run loop's time rather than the event's timestamp.
    window->sendTouch(toPhone(event->position()), phase, foundation::RunLoop::main().now());
    afterInput();
}

void PhoneWindow::mousePressEvent(QMouseEvent* event) {
    // The back button goes back at once, whatever the left button is doing.
    if (event->button() == Qt::BackButton) {
        goBack();
    } else if (event->button() == Qt::LeftButton && !tracking_) {
        tracking_ = true;
        touch(event, ui::TouchPhase::Began);
    }
}

void PhoneWindow::mouseMoveEvent(QMouseEvent* event) {
    // Hovering without the button sends nothing, and neither does a move with no press this window
    // saw.
    if (tracking_ && (event->buttons() & Qt::LeftButton)) {
        touch(event, ui::TouchPhase::Moved);
    }
}

void PhoneWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (tracking_ && event->button() == Qt::LeftButton) {
        tracking_ = false;
        touch(event, ui::TouchPhase::Ended);
    }
}

void PhoneWindow::wheelEvent(QWheelEvent* event) {
    auto window = ui::Application::shared().keyWindow();
    if (!window) {
        return;
    }
    // Trackpads report the window's points; a wheel reports eighths of a degree, 120 a notch,
    // which scrolls 60 of the phone's points. Turning the wheel towards oneself shows what lies
    // below.
    QPointF delta = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 2
                                                 : QPointF(event->pixelDelta()) / zoom();
    // Walks from the hit view outwards and stops at the first scroll view that takes the delta;
    // when none does, nothing scrolls.
    for (auto view = window->hitTest(toPhone(event->position())); view; view = view->superview()) {
        auto scrollView = std::dynamic_pointer_cast<ui::ScrollView>(view);
        // Example: at zoom 0.5 a trackpad delta of 10 window points scrolls 20 phone points, and
        // one wheel notch of 120 scrolls 60.
        if (scrollView && scrollView->scrollByWheel({-delta.x(), -delta.y()})) {
            break;
        }
    }
    afterInput();
}

void PhoneWindow::keyPressEvent(QKeyEvent* event) {
    // Back keys come before text, so Escape in a field goes back instead of reaching the field.
    if (isBackKey(*event)) {
        goBack();
        return;
    }
    auto client = textClient(false);
    if (!client) {
        // An ignored key is left for Qt's default handling.
        event->ignore();
        return;
    }
    // Editing commands are checked before plain text, so Ctrl+A selects rather than typing.
    if (auto command = commandFor(*event)) {
        client->performCommand(command->first, command->second);
        afterInput();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        client->deleteBackward();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Both the main Return key and the keypad's Enter insert a newline.
        client->insertText("\n");
        break;
    default: {
        // Whole code points, joiners included: an emoji typed as keys comes as surrogate pairs
        // and several code units a key. A key with Ctrl gives a control character.
        QString text = event->text();
        text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
        if (text.isEmpty()) {
            // A key that leaves no text once control characters go, such as Ctrl with a letter, is
            // passed on unhandled.
            event->ignore();
            return;
        }
        client->insertText(text.toStdString());
    }
    }
    afterInput();
}

bool PhoneWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::InputMethod:
        // Input-method events are consumed here and never reach QRasterWindow.
        inputMethod(static_cast<QInputMethodEvent*>(event));
        return true;
    case QEvent::InputMethodQuery:
        inputMethodQuery(static_cast<QInputMethodQueryEvent*>(event));
        return true;
    case QEvent::Expose:
        // Window managers frame a window as they map it, which the first exposure follows.
        if (!frameFitted_ && isExposed()) {
            fitFrame();
        }
        break;
    case QEvent::WindowActivate:
        activationChanged(true);
        break;
    case QEvent::WindowDeactivate:
        activationChanged(false);
        break;
    default:
        break;
    }
    // Everything else, expose and activation events included, still goes to the base class.
    return QRasterWindow::event(event);
}

void PhoneWindow::inputMethod(QInputMethodEvent* event) {
    // An inactive window kept its composition as it showed, which an input method may commit
    // again as it follows the focus away.
    auto client = textClient(true);
    // Also dropped while refresh() resets the input method, and while the application is inactive
    // or in the background.
    if (!client || dropping_ ||
        ui::Application::shared().applicationState() != ui::ApplicationState::Active) {
        return;
    }
    // A commit replaces the marked text; a new preedit follows it, an empty one ends it.
    auto responder = ui::Application::shared().keyWindow()->firstResponder();
    // textClient found a client, so a key window and first responder exist; composing starts true
    // only if the composition began in this responder.
    bool composing = composingIn_.lock() == responder;
    if (!event->commitString().isEmpty()) {
        client->insertText(event->commitString().toStdString());
        composing = false;
    }
    // Example: while composing, a commit with an empty preedit inserts the text and ends; a
    // preedit alone replaces the marked text; an empty preedit with no commit clears it.
    if (!event->preeditString().isEmpty() || composing) {
        client->setMarkedText(event->preeditString().toStdString());
        composing = !event->preeditString().isEmpty();
    }
    // Held by weak pointer, so a removed responder no longer counts as composing.
    composingIn_ = composing ? responder : nullptr;
    afterInput();
}

void PhoneWindow::inputMethodQuery(QInputMethodQueryEvent* event) {
    auto client = textClient(true);
    // Only these three queries are answered; any other is left unset.
    for (Qt::InputMethodQuery query : {Qt::ImEnabled, Qt::ImCursorRectangle, Qt::ImHints}) {
        if (!(event->queries() & query)) {
            continue;
        }
        if (query == Qt::ImEnabled) {
            // Uses textClient(true), so a field that declines the input method reports it
            // disabled.
            event->setValue(query, client != nullptr);
        } else if (query == Qt::ImHints) {
            auto window = ui::Application::shared().keyWindow();
            auto responder = window ? window->firstResponder() : nullptr;
            // Hints come from the responder even when it is no text client.
            event->setValue(query, static_cast<int>(hintsFor(responder.get())));
        } else if (auto window = ui::Application::shared().keyWindow();
                   client && window && window->firstResponder()) {
            // The candidate window opens at the caret.
            auto view = window->firstResponder();
            // Converting to nullptr gives the key window's coordinates, phone points, which origin
            // and zoom then place in this window.
            foundation::Rect r = view->convertRectToView(client->caretRect(), nullptr);
            const QPointF origin = phoneRect().topLeft();
            event->setValue(query, QRectF(origin.x() + r.x() * zoom(), origin.y() + r.y() * zoom(),
                                          r.width() * zoom(), r.height() * zoom()));
        }
    }
}

void PhoneWindow::activationChanged(bool active) {
    ui::Application& application = ui::Application::shared();
    // Regaining focus while in the background: a window still minimised keeps the application
    // there; otherwise this is the restore.
    if (active && application.applicationState() == ui::ApplicationState::Background) {
        // Focus that comes back before the window reports being restored.
        if (windowStates() & Qt::WindowMinimized) {
            return;
        }
        // That call may already make the application active, in which case the check below
        // returns.
        minimisedChanged(false);
    }
    bool wasActive = application.applicationState() == ui::ApplicationState::Active;
    if (active == wasActive) {
        return;
    }
    if (active) {
        application.setApplicationState(ui::ApplicationState::Active);
        delegate_->didBecomeActive();
    } else {
        auto client = textClient(true);
        auto window = ui::Application::shared().keyWindow();
        // keyWindow() is non-null here, since textClient found a responder in it.
        if (client && composingIn_.lock() == window->firstResponder()) {
            client->unmarkText();
        }
        composingIn_.reset();
        // willResignActive is called while the state still reads Active.
        delegate_->willResignActive();
        application.setApplicationState(ui::ApplicationState::Inactive);
    }
    afterInput();
}

void PhoneWindow::minimisedChanged(bool minimised) {
    ui::Application& application = ui::Application::shared();
    bool inBackground = application.applicationState() == ui::ApplicationState::Background;
    if (minimised == inBackground) {
        return;
    }
    if (minimised) {
        // Goes inactive first, so willResignActive comes before didEnterBackground.
        activationChanged(false);
        application.setApplicationState(ui::ApplicationState::Background);
        delegate_->didEnterBackground();
    } else {
        // willEnterForeground runs while the state still reads Background.
        delegate_->willEnterForeground();
        application.setApplicationState(ui::ApplicationState::Inactive);
        // Becomes active only if the window has focus; otherwise a later activation event does it.
        if (isActive()) {
            activationChanged(true);
        }
    }
    afterInput();
}

std::shared_ptr<ui::TextInputClient> PhoneWindow::textClient(bool forInputMethod) const {
    auto window = ui::Application::shared().keyWindow();
    auto responder = window ? window->firstResponder() : nullptr;
    auto client = dynamic_cast<ui::TextInputClient*>(responder.get());
    // forInputMethod also refuses a client that declines the input method, which key commands and
    // typed text still reach.
    if (!client || (forInputMethod && !client->acceptsInputMethod())) {
        return nullptr;
    }
    // Shares the view's ownership, so the view outlives a call that removes it.
    return {responder, client};
}

void PhoneWindow::afterInput() {
    // Runs the work the input queued before looking for what it changed.
    foundation::RunLoop::main().runUntilIdle();
    refresh();
}

} // namespace desktop
