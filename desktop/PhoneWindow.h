#pragma once

#include "platform/render/Renderer.h"
#include "platform/ui/controllers/ApplicationDelegate.h"
#include "platform/ui/gestures/Touch.h"

#include <QInputMethodEvent>
#include <QRasterWindow>
#include <memory>

namespace foundation {
class Timer;
}

namespace ui {
class TextInputClient;
class View;
class Window;
} // namespace ui

namespace desktop {

// The desktop window showing the phone screen: paints the key window, turns the mouse into
// touches and the wheel into scrolling, and sends keys and input-method text to the first
// responder. Escape, Alt+Left and the mouse's back button go back: from a pushed screen as the
// swipe from the left edge does, from a presented one or an alert card as its own back, cancel or
// close control; a press while views animate waits until they have come to rest.
// Losing focus makes the application inactive and minimising sends it to the background, as leaving
// an application does on the phone. Text inputs copy and paste through the system clipboard while
// it is open.
//
// The window opens at the phone's size in points, scaled down to fit the screen's available
// area with its frame, counted once the window is first shown; resized, it shows the phone as
// large as fits, centred, keeping its aspect.
class PhoneWindow : public QRasterWindow {
public:
    explicit PhoneWindow(std::shared_ptr<ui::ApplicationDelegate> delegate);
    // Hands the toolkit's clipboard back to its memory store.
    ~PhoneWindow() override;

    // Call after anything may have changed the screen: repaints what views marked as needing
    // display and updates the input method.
    void refresh();

    // The size a window showing a phone of `phone` points opens at on a screen with `available`
    // room, its frame taking `frame` around it: the phone's size, scaled down to fit with it.
    static QSize openingSize(QSizeF phone, QSize available, QMargins frame);
    // Where the phone is drawn in the window.
    QRectF phoneRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Scrolls the innermost scroll view under the pointer that can move that way.
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    // Makes the system's input method drop its composition and start afresh.
    virtual void resetInputMethod();

private:
    // Window points a phone point is drawn over.
    double zoom() const;
    // The window point as a point of the phone's screen.
    foundation::Point toPhone(QPointF point) const;
    // Fits the opening size to the frame the window manager has put around the window.
    void fitFrame();
    // Escape and Alt+Left, the keys a desktop goes back with.
    static bool isBackKey(const QKeyEvent& event);
    // Counts a press of a back key and takes it, or waits until no view animates.
    void goBack();
    // Takes a press not yet taken, unless views animate, and looks again on the next frame while
    // presses wait: goes back from the screen on top as its own back, cancel or close control
    // does; a pushed screen is popped where the swipe back would pop it.
    void takeBackPress();
    void touch(QMouseEvent* event, ui::TouchPhase phase);
    void inputMethod(QInputMethodEvent* event);
    void inputMethodQuery(QInputMethodQueryEvent* event);
    void activationChanged(bool active);
    void minimisedChanged(bool minimised);
    // The first responder as a text input client, or null.
    std::shared_ptr<ui::TextInputClient> textClient(bool forInputMethod) const;
    void afterInput();

    std::shared_ptr<ui::ApplicationDelegate> delegate_;
    render::Renderer renderer_;
    std::weak_ptr<ui::View> lastResponder_;
    bool lastAcceptedInputMethod_ = false;
    // The responder showing an input method's composition.
    std::weak_ptr<ui::View> composingIn_;
    // Set while the input method is told to drop a composition the toolkit already ended.
    bool dropping_ = false;
    bool tracking_ = false;
    // Back presses not yet taken, and the timer that looks for the rest they wait for.
    int backPresses_ = 0;
    std::shared_ptr<foundation::Timer> backPressTimer_;
    // Whether the opening size has counted the window's frame.
    bool frameFitted_ = false;
};

} // namespace desktop
