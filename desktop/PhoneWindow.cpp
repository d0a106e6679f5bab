#include "desktop/PhoneWindow.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextInputClient.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace desktop {

namespace {

// What the input method is told of the first responder's field: its keyboard and whether it is
// secret.
Qt::InputMethodHints hintsFor(const ui::View* responder) {
    auto field = dynamic_cast<const ui::TextField*>(responder);
    if (!field) {
        return Qt::ImhNone;
    }
    if (field->isSecureTextEntry()) {
        return Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
    }
    switch (field->keyboardType()) {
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
    return Qt::ImhNone;
}

} // namespace

PhoneWindow::PhoneWindow(std::shared_ptr<ui::ApplicationDelegate> delegate)
    : delegate_(std::move(delegate)) {
    foundation::Rect screen = ui::Screen::main().bounds();
    QSize size(qRound(screen.width()), qRound(screen.height()));
    setTitle(QStringLiteral("QRV"));
    resize(size);
    setMinimumSize(size);
    setMaximumSize(size);
    connect(this, &QWindow::windowStateChanged, this,
            [this](Qt::WindowState state) { minimisedChanged(state == Qt::WindowMinimized); });
}

void PhoneWindow::refresh() {
    update();
    auto window = ui::Application::shared().keyWindow();
    auto responder = window ? window->firstResponder() : nullptr;
    auto client = textClient(false);
    bool accepts = client && client->acceptsInputMethod();
    if (responder != lastResponder_.lock() || accepts != lastAcceptedInputMethod_) {
        lastResponder_ = responder;
        lastAcceptedInputMethod_ = accepts;
        if (!accepts || composingIn_.lock() != responder) {
            composingIn_.reset();
            QGuiApplication::inputMethod()->reset();
        }
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImCursorRectangle | Qt::ImHints);
    }
}

void PhoneWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    auto window = ui::Application::shared().keyWindow();
    if (!window) {
        painter.fillRect(QRect(QPoint(0, 0), size()), Qt::black);
        return;
    }
    QImage frame = renderer_.render(*window, devicePixelRatio());
    painter.drawImage(QRectF(0, 0, width(), height()), frame);
}

void PhoneWindow::touch(QMouseEvent* event, ui::TouchPhase phase) {
    auto window = ui::Application::shared().keyWindow();
    if (!window) {
        return;
    }
    QPointF at = event->position();
    window->sendTouch({at.x(), at.y()}, phase, foundation::RunLoop::main().now());
    afterInput();
}

void PhoneWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !tracking_) {
        tracking_ = true;
        touch(event, ui::TouchPhase::Began);
    }
}

void PhoneWindow::mouseMoveEvent(QMouseEvent* event) {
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
    // Trackpads report points; a wheel reports eighths of a degree, 120 a notch, which scrolls
    // 60 points. Turning the wheel towards oneself shows what lies below.
    QPointF delta = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 2
                                                 : QPointF(event->pixelDelta());
    QPointF at = event->position();
    for (auto view = window->hitTest({at.x(), at.y()}); view; view = view->superview()) {
        auto scrollView = std::dynamic_pointer_cast<ui::ScrollView>(view);
        if (scrollView && scrollView->scrollByWheel({-delta.x(), -delta.y()})) {
            break;
        }
    }
    afterInput();
}

void PhoneWindow::keyPressEvent(QKeyEvent* event) {
    auto client = textClient(false);
    if (!client) {
        event->ignore();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        // The clipboard's text on one line.
        QString text = QGuiApplication::clipboard()->text();
        text.remove(QChar('\r')).remove(QChar('\n'));
        if (!text.isEmpty()) {
            client->insertText(text.toStdString());
        }
        afterInput();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        client->deleteBackward();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        client->insertText("\n");
        break;
    default: {
        QString text = event->text();
        if (text.isEmpty() || !text.at(0).isPrint()) {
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
        inputMethod(static_cast<QInputMethodEvent*>(event));
        return true;
    case QEvent::InputMethodQuery:
        inputMethodQuery(static_cast<QInputMethodQueryEvent*>(event));
        return true;
    case QEvent::WindowActivate:
        activationChanged(true);
        break;
    case QEvent::WindowDeactivate:
        activationChanged(false);
        break;
    default:
        break;
    }
    return QRasterWindow::event(event);
}

void PhoneWindow::inputMethod(QInputMethodEvent* event) {
    auto client = textClient(true);
    if (!client) {
        return;
    }
    // A commit replaces the marked text; a new preedit follows it, an empty one ends it.
    auto responder = ui::Application::shared().keyWindow()->firstResponder();
    bool composing = composingIn_.lock() == responder;
    if (!event->commitString().isEmpty()) {
        client->insertText(event->commitString().toStdString());
        composing = false;
    }
    if (!event->preeditString().isEmpty() || composing) {
        client->setMarkedText(event->preeditString().toStdString());
        composing = !event->preeditString().isEmpty();
    }
    composingIn_ = composing ? responder : nullptr;
    afterInput();
}

void PhoneWindow::inputMethodQuery(QInputMethodQueryEvent* event) {
    auto client = textClient(true);
    for (Qt::InputMethodQuery query : {Qt::ImEnabled, Qt::ImCursorRectangle, Qt::ImHints}) {
        if (!(event->queries() & query)) {
            continue;
        }
        if (query == Qt::ImEnabled) {
            event->setValue(query, client != nullptr);
        } else if (query == Qt::ImHints) {
            auto window = ui::Application::shared().keyWindow();
            auto responder = window ? window->firstResponder() : nullptr;
            event->setValue(query, static_cast<int>(hintsFor(responder.get())));
        } else if (auto window = ui::Application::shared().keyWindow();
                   client && window && window->firstResponder()) {
            auto view = window->firstResponder();
            foundation::Rect r = view->convertRectToView(view->bounds(), nullptr);
            event->setValue(query, QRectF(r.x(), r.y(), r.width(), r.height()));
        }
    }
}

void PhoneWindow::activationChanged(bool active) {
    ui::Application& application = ui::Application::shared();
    if (active && application.applicationState() == ui::ApplicationState::Background) {
        // Focus that comes back before the window reports being restored.
        if (windowStates() & Qt::WindowMinimized) {
            return;
        }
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
        if (client && composingIn_.lock() == window->firstResponder()) {
            client->unmarkText();
        }
        composingIn_.reset();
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
        activationChanged(false);
        application.setApplicationState(ui::ApplicationState::Background);
        delegate_->didEnterBackground();
    } else {
        delegate_->willEnterForeground();
        application.setApplicationState(ui::ApplicationState::Inactive);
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
    if (!client || (forInputMethod && !client->acceptsInputMethod())) {
        return nullptr;
    }
    // Shares the view's ownership, so the view outlives a call that removes it.
    return {responder, client};
}

void PhoneWindow::afterInput() {
    foundation::RunLoop::main().runUntilIdle();
    refresh();
}

} // namespace desktop
