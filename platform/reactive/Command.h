#pragma once

#include "platform/foundation/Disposable.h"
#include "platform/reactive/Error.h"
#include "platform/reactive/Hub.h"
#include "platform/reactive/Signal.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

namespace reactive {

// The error code of an execute() that the command refused.
inline constexpr int kCommandNotEnabled = 1;

// Runs work on request, one execution at a time.
// - execute() refuses, returning a signal that fails with kCommandNotEnabled and running nothing,
//   while the command is not enabled, which includes while an execution runs.
// - An execution's signal replays all its events to every subscriber; it starts at once, whether
//   subscribed or not. Completing without a value is a normal outcome.
// - executing() and enabled() send their current value first, then each change.
// - When an execution ends, executing() and enabled() change (and errors() gets its error) before
//   the execution's own subscribers get its end, so they may execute again from there.
template <class Input, class Output> class Command {
public:
    using Factory = std::function<Signal<Output>(const Input&)>;

    explicit Command(Factory factory) : Command(Signal<bool>(), std::move(factory)) {}
    // Enabled while enabledSignal's latest value is true (true until it first sends) and no
    // execution runs.
    Command(const Signal<bool>& enabledSignal, Factory factory)
        : state_(std::make_shared<State>(std::move(factory))) {
        std::weak_ptr<State> weak = state_;
        state_->enabledSubscription = enabledSignal.subscribe(weak, [weak](const bool& value) {
            if (auto state = weak.lock()) {
                state->enabledInput = value;
                state->updateEnabled();
            }
        });
    }
    ~Command() { state_->close(); }
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    Signal<Output> execute(const Input& input) {
        auto state = state_;
        if (!state->isEnabled) {
            return Signal<Output>::error(Error{kCommandNotEnabled, "command not enabled"});
        }
        state->setExecuting(true);
        auto execution =
            std::make_shared<detail::Hub<Output>>(std::numeric_limits<std::size_t>::max());
        Signal<Output> result = execution->retainingSignal();
        Signal<Output> work = state->factory(input);
        state->executions->sendNext(result);
        std::weak_ptr<State> weak = state;
        work.subscribe([execution](const Output& value) { execution->sendNext(value); },
                       [execution, weak] {
                           if (auto s = weak.lock()) {
                               s->setExecuting(false);
                           }
                           execution->sendCompleted();
                       },
                       [execution, weak](const Error& error) {
                           if (auto s = weak.lock()) {
                               s->setExecuting(false);
                               s->errors->sendNext(error);
                           }
                           execution->sendError(error);
                       });
        return result;
    }

    // Sends each execution's signal as it starts.
    Signal<Signal<Output>> executionSignals() const { return state_->executions->signal(); }
    Signal<bool> executing() const { return state_->executing->signal(); }
    Signal<bool> enabled() const { return state_->enabled->signal(); }
    // The errors executions fail with; refusals are not sent here.
    Signal<Error> errors() const { return state_->errors->signal(); }

private:
    struct State {
        explicit State(Factory f) : factory(std::move(f)) {
            executing->seed(false);
            enabled->seed(true);
        }

        void setExecuting(bool value) {
            isExecuting = value;
            executing->sendNext(value);
            updateEnabled();
        }

        void updateEnabled() {
            const bool value = enabledInput && !isExecuting;
            if (value == isEnabled) {
                return;
            }
            isEnabled = value;
            enabled->sendNext(value);
        }

        void close() {
            enabledSubscription.dispose();
            executing->close();
            enabled->close();
            executions->close();
            errors->close();
        }

        Factory factory;
        bool enabledInput = true;
        bool isExecuting = false;
        bool isEnabled = true;
        foundation::Disposable enabledSubscription;
        std::shared_ptr<detail::Hub<bool>> executing = std::make_shared<detail::Hub<bool>>(1);
        std::shared_ptr<detail::Hub<bool>> enabled = std::make_shared<detail::Hub<bool>>(1);
        std::shared_ptr<detail::Hub<Signal<Output>>> executions =
            std::make_shared<detail::Hub<Signal<Output>>>();
        std::shared_ptr<detail::Hub<Error>> errors = std::make_shared<detail::Hub<Error>>();
    };

    std::shared_ptr<State> state_;
};

} // namespace reactive
