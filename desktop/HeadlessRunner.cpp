/*
 * Drives the application without a window for a scripted run: run() switches the main run loop to
 * its manual clock, launches and activates the delegate, then executes the steps in order and
 * stops at the first that returns false. Each step ends in settle(). It runs the loop, waits in
 * real time for outside work, moves the clock through animations, and renders the key window,
 * repeating until drawing starts nothing new. Touches go to the key window after a layout pass,
 * and snapshots read the same renderer and scale that settle() draws with.
 */
#include "desktop/HeadlessRunner.h"

#include "platform/foundation/OutsideWork.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/PngWriter.h"
#include "platform/render/TreeDump.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/text/TextInputClient.h"
#include "platform/ui/views/Window.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace desktop {

using foundation::RunLoop;

HeadlessRunner::HeadlessRunner(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

int HeadlessRunner::run(
    const CommandLine& line,
    const std::function<std::shared_ptr<ui::ApplicationDelegate>()>& makeDelegate) {
    // Kept for drawingStartsWork() and snapshot(), which both render at it.
    scale_ = line.scale;
    RunLoop& loop = RunLoop::main();
    // From here the loop's time is only what advance() sets, so drags, waits and settle() decide
    // how far timers and animations get.
    loop.useManualClock();
    delegate_ = makeDelegate();
    // A factory that returns null fails the run before anything is launched.
    if (!delegate_) {
        err_ << "qrv: no application delegate\n";
        return 1;
    }
    delegate_->didFinishLaunchingWithOptions(nlohmann::ordered_json::object());
    // Runs what launching queued before the application is told it is active.
    loop.runUntilIdle();
    delegate_->didBecomeActive();
    loop.runUntilIdle();
    for (const auto& step : line.steps) {
        // Rows with a run function act on the runner; rows with run left null hand their argument
        // to the delegate instead.
        bool done = step.kind->run ? step.kind->run(*this, step.argument)
                                   : handOver(*step.kind, step.argument);
        if (!done) {
            return 1;
        }
    }
    return 0;
}

std::shared_ptr<ui::Window> HeadlessRunner::keyWindow(const std::string& step) {
    auto window = ui::Application::shared().keyWindow();
    if (!window) {
        err_ << "qrv: " << step << ": the application has no key window\n";
    }
    return window;
}

bool HeadlessRunner::handOver(const HeadlessStep& step, const std::string& argument) {
    step.handOver(*delegate_, argument);
    settle();
    return true;
}

bool HeadlessRunner::tap(foundation::Point point) {
    auto window = keyWindow("--tap");
    if (!window) {
        return false;
    }
    RunLoop& loop = RunLoop::main();
    window->layoutIfNeeded();
    window->sendTouch(point, ui::TouchPhase::Began, loop.now());
    // Running the loop between the two phases lets what the press started happen before the
    // release, at the same point.
    loop.runUntilIdle();
    window->sendTouch(point, ui::TouchPhase::Ended, loop.now());
    settle();
    return true;
}

bool HeadlessRunner::drag(const Drag& drag) {
    auto window = keyWindow("--drag");
    if (!window) {
        return false;
    }
    RunLoop& loop = RunLoop::main();
    window->layoutIfNeeded();
    const auto [from, to, seconds] = drag;
    window->sendTouch(from, ui::TouchPhase::Began, loop.now());
    loop.runUntilIdle();
    // A 0.5-second drag makes ceil(30) = 30 moves, each advancing the clock 1/60 s; a 0-second
    // drag still makes one move, so a Moved phase always comes between Began and Ended.
    const int moves = std::max(1, static_cast<int>(std::ceil(seconds * kDragMovesPerSecond)));
    for (int move = 1; move <= moves; ++move) {
        loop.advance(seconds / moves);
        const double done = static_cast<double>(move) / moves;
        // Each move lands on the straight line at the fraction done: with 30 moves, the 15th is
        // halfway.
        window->sendTouch({from.x + (to.x - from.x) * done, from.y + (to.y - from.y) * done},
                          ui::TouchPhase::Moved, loop.now());
        loop.runUntilIdle();
    }
    window->sendTouch(to, ui::TouchPhase::Ended, loop.now());
    settle();
    return true;
}

bool HeadlessRunner::type(const std::string& text) {
    // Looks the window up itself, so a missing window and a responder that takes no text give the
    // same message.
    auto window = ui::Application::shared().keyWindow();
    auto responder = window ? window->firstResponder() : nullptr;
    auto client = dynamic_cast<ui::TextInputClient*>(responder.get());
    if (!client) {
        err_ << "qrv: --type: no text input is first responder\n";
        return false;
    }
    client->insertText(text);
    settle();
    return true;
}

bool HeadlessRunner::letOutsideWorkIn() {
    if (!RunLoop::main().runUntil([] { return foundation::OutsideWork::inFlight() == 0; },
                                  kMaxOutsideWorkSeconds)) {
        err_ << "qrv: requests or pictures still loading after " << kMaxOutsideWorkSeconds
             << " seconds\n";
        return false;
    }
    return true;
}

void HeadlessRunner::settle() {
    constexpr double kFrame = 1.0 / 60;
    // The cap holds per round of the do loop, so each round that drawing restarts can spend it
    // again.
    constexpr int kMaxFrames = 600;
    RunLoop& loop = RunLoop::main();
    do {
        loop.runUntilIdle();
        // On a timeout the message is already written and settle stops, skipping the animation
        // frames and the drawing check.
        if (!letOutsideWorkIn()) {
            return;
        }
        for (int frame = 0; frame < kMaxFrames && ui::ViewAnimation::anyRunning(); ++frame) {
            loop.advance(kFrame);
        }
    } while (drawingStartsWork());
}

bool HeadlessRunner::drawingStartsWork() {
    auto window = ui::Application::shared().keyWindow();
    if (!window) {
        return false;
    }
    // The image is thrown away; drawing is done for the work it starts, such as pictures decoded
    // at their drawn size, which the next round waits for.
    renderer_.render(*window, scale_);
    return foundation::OutsideWork::inFlight() > 0;
}

bool HeadlessRunner::wait(double seconds) {
    // Its result is not used: a timeout is reported, and the clock still advances.
    letOutsideWorkIn();
    RunLoop::main().advance(seconds);
    settle();
    return true;
}

bool HeadlessRunner::snapshot(const std::string& path) {
    auto window = keyWindow("--snapshot");
    if (!window) {
        return false;
    }
    // Renders afresh at the run's scale, after the settling the previous step did.
    if (!render::writePng(renderer_.render(*window, scale_), path)) {
        err_ << "qrv: --snapshot: cannot write " << path << "\n";
        return false;
    }
    return true;
}

bool HeadlessRunner::printTree() {
    auto window = keyWindow("--tree");
    if (!window) {
        return false;
    }
    // Layout first, so the dump shows the frames the window would be drawn with.
    window->layoutIfNeeded();
    out_ << render::dumpTree(*window) << std::flush;
    return true;
}

} // namespace desktop
