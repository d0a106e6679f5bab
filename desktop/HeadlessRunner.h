#pragma once

#include "desktop/CommandLine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/ApplicationDelegate.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace ui {
class Window;
}

namespace desktop {

// Launches the application on the run loop's manual clock and runs the command line's steps in
// order, without a window. Needs a QGuiApplication.
class HeadlessRunner {
public:
    // The longest a step waits, in real time, for the requests and picture decodes it started.
    static constexpr double kMaxOutsideWorkSeconds = 10;
    // Moves of a drag a second, on the manual clock.
    static constexpr double kDragMovesPerSecond = 60;

    HeadlessRunner(std::ostream& out, std::ostream& err);

    // The process exit code: 0, or 1 at the first step that failed (the rest are skipped).
    int run(const CommandLine& line,
            const std::function<std::shared_ptr<ui::ApplicationDelegate>()>& makeDelegate);

    // What the steps do; each reports its failure on the error stream and returns false.
    bool tap(foundation::Point point);
    // A finger down where the drag starts, moved in a straight line to its end over its
    // seconds, and up there.
    bool drag(const Drag& drag);
    // Inserts the text into the first responder, as typing on the keyboard does.
    bool type(const std::string& text);
    bool wait(double seconds);
    bool snapshot(const std::string& path);
    bool printTree();
    // Hands the argument to the application delegate, then runs the loop until idle.
    bool handOver(const HeadlessStep& step, const std::string& argument);

    std::shared_ptr<ui::ApplicationDelegate> delegate() const { return delegate_; }
    std::ostream& out() { return out_; }
    std::ostream& err() { return err_; }

private:
    std::shared_ptr<ui::Window> keyWindow(const std::string& step);
    // Runs the loop until the outside work in flight has ended and its answers ran (at most
    // kMaxOutsideWorkSeconds), then moves the clock on a frame at a time while view animations run
    // (at most ten seconds), and again while drawing the screen starts work (a picture decoded at
    // the size it is drawn), so that what a step started is seen at its end.
    void settle();
    // Runs the loop until no outside work is in flight, at most kMaxOutsideWorkSeconds; says on the
    // error stream when some is still running then, and returns false.
    bool letOutsideWorkIn();
    // Draws the key window as a snapshot would; whether that started outside work.
    bool drawingStartsWork();

    std::ostream& out_;
    std::ostream& err_;
    double scale_ = 2;
    std::shared_ptr<ui::ApplicationDelegate> delegate_;
    render::Renderer renderer_;
};

} // namespace desktop
