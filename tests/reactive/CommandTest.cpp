/*
 * Tests Command. It is built from an optional enabling signal and a function that turns an input
 * into an execution signal. The fixture never lets an execution end on its own: it stores the
 * execution's subscriber in pending so each test decides when and how it ends. A log records the
 * executing, enabled and errors streams, which shows the order of state changes. The tests cover
 * refusing a second execute while one runs, notification order, executionSignals, re-executing
 * from an execution's end, and executions that outlive the command.
 */
#include "platform/reactive/Command.h"

#include "platform/reactive/Property.h"
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace reactive {
namespace {

// A command whose executions stay open until the test ends them through `pending`.
class CommandTest : public ::testing::Test {
protected:
    CommandTest() {
        command = std::make_unique<Command<int, std::string>>(formValid.signal(), [this](int in) {
            inputs.push_back(in);
            return Signal<std::string>::create([this](Subscriber<std::string>& s) {
                // Each execution overwrites pending, so it always refers to the most recent
                // execution.
                pending = s;
                return foundation::Disposable();
            });
        });
        command->executing().subscribe(
            [this](bool v) { log.push_back(std::string("executing:") + (v ? "1" : "0")); });
        command->enabled().subscribe(
            [this](bool v) { log.push_back(std::string("enabled:") + (v ? "1" : "0")); });
        command->errors().subscribe(
            [this](const Error& e) { log.push_back("error:" + std::to_string(e.code)); });
        // executing and enabled send their current values on subscription, as StartsIdleAndEnabled
        // shows. Clearing the log drops those values, so each test's log holds only later changes.
        log.clear();
    }

    Property<bool> formValid{true};
    std::unique_ptr<Command<int, std::string>> command;
    std::vector<int> inputs;
    std::optional<Subscriber<std::string>> pending;
    std::vector<std::string> log;
};

TEST_F(CommandTest, StartsIdleAndEnabled) {
    Recorder<bool> executing;
    Recorder<bool> enabled;
    executing.subscribe(command->executing());
    enabled.subscribe(command->enabled());
    EXPECT_EQ(executing.values, std::vector<bool>{false});
    EXPECT_EQ(enabled.values, std::vector<bool>{true});
}

TEST_F(CommandTest, RefusesASecondExecutionWhileOneRuns) {
    Recorder<std::string> first;
    first.subscribe(command->execute(1));
    Recorder<std::string> second;
    // While execution 1 is open, the function is not called for input 2. The returned signal fails
    // with kCommandNotEnabled instead.
    second.subscribe(command->execute(2));
    EXPECT_EQ(inputs, std::vector<int>{1});
    ASSERT_EQ(second.errors.size(), 1u);
    EXPECT_EQ(second.errors[0].code, kCommandNotEnabled);

    pending->sendNext("done");
    pending->sendCompleted();
    // After the first execution has ended, the command is enabled again, so input 3 reaches the
    // function.
    command->execute(3);
    EXPECT_EQ(inputs, (std::vector<int>{1, 3}));
    EXPECT_EQ(first.values, std::vector<std::string>{"done"});
    EXPECT_EQ(first.completions, 1);
}

TEST_F(CommandTest, ExecutingAndEnabledChangeInOrder) {
    command->execute(1);
    pending->sendCompleted();
    formValid.set(false);
    // Traced: execute(1) logs executing:1 and enabled:0, and completion logs executing:0 and
    // enabled:1. Clearing formValid logs enabled:0. This refused execute adds no input and no
    // error:* entry, and setting formValid logs enabled:1.
    command->execute(2);
    formValid.set(true);
    EXPECT_EQ(log, (std::vector<std::string>{"executing:1", "enabled:0", "executing:0", "enabled:1",
                                             "enabled:0", "enabled:1"}));
    EXPECT_EQ(inputs, std::vector<int>{1});
}

TEST_F(CommandTest, EndsOfAnExecution) {
    struct Case {
        const char* name;
        std::function<void(Subscriber<std::string>&)> end;
        std::vector<std::string> values;
        int completions;
        std::vector<std::string> log;
    };
    // In the error case, "error:9" comes after enabled:1, so the command is idle again before the
    // error reaches errors(). The same error is also delivered to the execution's own subscriber.
    const std::vector<Case> cases = {
        {"empty",
         [](auto& s) { s.sendCompleted(); },
         {},
         1,
         {"executing:1", "enabled:0", "executing:0", "enabled:1"}},
        {"value",
         [](auto& s) {
             s.sendNext("token");
             s.sendCompleted();
         },
         {"token"},
         1,
         {"executing:1", "enabled:0", "executing:0", "enabled:1"}},
        {"error",
         [](auto& s) {
             s.sendError(Error{9, "offline"});
         },
         {},
         0,
         {"executing:1", "enabled:0", "executing:0", "enabled:1", "error:9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Recorder<std::string> r;
        r.subscribe(command->execute(1));
        c.end(*pending);
        EXPECT_EQ(r.values, c.values);
        EXPECT_EQ(r.completions, c.completions);
        // A case with zero completions must have ended with exactly one error.
        EXPECT_EQ(r.errors.size(), c.completions == 0 ? 1u : 0u);
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(CommandTest, ExecutionSignalsSendsEachExecution) {
    std::vector<std::string> values;
    // executionSignals sends each execution's signal. Subscribing to that signal here gets that
    // execution's values.
    command->executionSignals().subscribe([&](const Signal<std::string>& execution) {
        execution.subscribe([&](const std::string& v) { values.push_back(v); });
    });
    command->execute(1);
    pending->sendNext("a");
    pending->sendCompleted();
    command->execute(2);
    pending->sendNext("b");
    EXPECT_EQ(values, (std::vector<std::string>{"a", "b"}));
}

TEST_F(CommandTest, ExecutionsEndIsDeliveredAfterTheCommandIsIdle) {
    std::vector<std::string> order;
    command->execute(1).subscribe([](const std::string&) {},
                                  [&] {
                                      // log.back() is "enabled:1", which proves the command is
                                      // already idle and enabled when the execution's end is
                                      // delivered. That is why execute(2) from inside this handler
                                      // is accepted and inputs becomes {1, 2}.
                                      order.push_back(log.back());
                                      command->execute(2);
                                  });
    pending->sendCompleted();
    EXPECT_EQ(order, std::vector<std::string>{"enabled:1"});
    EXPECT_EQ(inputs, (std::vector<int>{1, 2}));
}

TEST_F(CommandTest, ExecutionOutlivesTheCommand) {
    Recorder<std::string> r;
    r.subscribe(command->execute(1));
    // The open execution keeps working after the command is destroyed: the value and the
    // completion still reach r.
    command.reset();
    pending->sendNext("late");
    pending->sendCompleted();
    EXPECT_EQ(r.values, std::vector<std::string>{"late"});
    EXPECT_EQ(r.completions, 1);
}

TEST(CommandReplayTest, SynchronousExecutionReplaysToALateSubscriber) {
    // This command has no enabling signal. Signal::just completes synchronously inside execute, so
    // the late subscriber still gets 8 and the completion, and executing is already false.
    Command<int, int> doubler([](int in) { return Signal<int>::just(in * 2); });
    Signal<int> execution = doubler.execute(4);
    Recorder<int> r;
    r.subscribe(execution);
    EXPECT_EQ(r.values, std::vector<int>{8});
    EXPECT_EQ(r.completions, 1);
    Recorder<bool> executing;
    executing.subscribe(doubler.executing());
    EXPECT_EQ(executing.values, std::vector<bool>{false});
}

} // namespace
} // namespace reactive
