#pragma once

#include "platform/foundation/Disposable.h"
#include "platform/reactive/Error.h"

#include <functional>
#include <memory>
#include <utility>

namespace reactive::detail {

// One subscription's receiving end: the callbacks, the owner that keeps it alive and the
// upstream subscription to dispose when it ends, or when the sink goes because nothing can send
// to it any more. Callers hold a shared_ptr while calling in.
template <class T> class Sink {
public:
    using Next = std::function<void(const T&)>;
    using Completed = std::function<void()>;
    using Failed = std::function<void(const Error&)>;

    Sink(Next next, Completed completed, Failed failed)
        : next_(std::move(next)), completed_(std::move(completed)), failed_(std::move(failed)) {}
    Sink(std::weak_ptr<const void> owner, Next next, Completed completed, Failed failed)
        : Sink(std::move(next), std::move(completed), std::move(failed)) {
        owner_ = std::move(owner);
        owned_ = true;
    }
    ~Sink() { upstream_.dispose(); }
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    void next(const T& value) {
        if (!live()) {
            return;
        }
        ++calling_;
        if (next_) {
            next_(value);
        }
        --calling_;
        releaseIfIdle();
    }

    void completed() {
        if (!live()) {
            return;
        }
        disposed_ = true;
        ++calling_;
        if (completed_) {
            completed_();
        }
        --calling_;
        finish();
    }

    void failed(const Error& error) {
        if (!live()) {
            return;
        }
        disposed_ = true;
        ++calling_;
        if (failed_) {
            failed_(error);
        }
        --calling_;
        finish();
    }

    void dispose() {
        if (disposed_) {
            return;
        }
        disposed_ = true;
        finish();
    }

    bool isDisposed() const { return disposed_; }

    // Takes the upstream subscription, or disposes it at once when this sink has already ended.
    void setUpstream(foundation::Disposable upstream) {
        if (disposed_) {
            upstream.dispose();
        } else {
            upstream_ = std::move(upstream);
        }
    }

private:
    bool live() {
        if (disposed_) {
            return false;
        }
        if (owned_ && owner_.expired()) {
            dispose();
            return false;
        }
        return true;
    }

    void finish() {
        auto upstream = std::move(upstream_);
        upstream_ = foundation::Disposable();
        releaseIfIdle();
        upstream.dispose();
    }

    // A callback is never destroyed while it runs; it is released once the outermost call returns.
    void releaseIfIdle() {
        if (!disposed_ || calling_ > 0) {
            return;
        }
        auto next = std::move(next_);
        auto completed = std::move(completed_);
        auto failed = std::move(failed_);
        next_ = nullptr;
        completed_ = nullptr;
        failed_ = nullptr;
    }

    Next next_;
    Completed completed_;
    Failed failed_;
    std::weak_ptr<const void> owner_;
    bool owned_ = false;
    bool disposed_ = false;
    int calling_ = 0;
    foundation::Disposable upstream_;
};

} // namespace reactive::detail
