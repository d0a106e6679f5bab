#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

// The ways a desktop goes back (Escape, Alt+Left, the mouse's back button) and two keys near
// them that do not go back.
enum class BackWay { Escape, AltLeft, MouseBack, CtrlEscape, AltRight };

// Goes back that way in the window, as a person does.
inline void sendBack(QWindow& window, BackWay way) {
    auto send = [&](QEvent&& event) { QCoreApplication::sendEvent(&window, &event); };
    const QPointF at(100, 300);
    switch (way) {
    case BackWay::Escape:
        send(QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        break;
    case BackWay::AltLeft:
        send(QKeyEvent(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier));
        break;
    case BackWay::MouseBack:
        send(QMouseEvent(QEvent::MouseButtonPress, at, at, Qt::BackButton, Qt::BackButton,
                         Qt::NoModifier));
        send(QMouseEvent(QEvent::MouseButtonRelease, at, at, Qt::BackButton, Qt::NoButton,
                         Qt::NoModifier));
        break;
    case BackWay::CtrlEscape:
        send(QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::ControlModifier));
        break;
    case BackWay::AltRight:
        send(QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::AltModifier));
        break;
    }
}
