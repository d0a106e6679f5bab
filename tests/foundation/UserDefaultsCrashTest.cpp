/*
 * Checks that a process killed with SIGKILL while rewriting UserDefaults leaves the settings file
 * as one whole version. Each round forks a child that keeps rewriting the file with ever higher
 * counters. The parent waits for the child's first successful write, kills it after a random
 * delay, then parses the file. The file must be valid JSON, newer than the last round's, and hold
 * the payload that matches its counter.
 */
#include "platform/foundation/UserDefaults.h"
#include "tests/foundation/TempFolder.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace foundation {
namespace {

// Version n of the settings: a counter and a payload that only version n has.
std::string payloadFor(int n) {
    // The letter cycles with n, so a file mixing two versions shows up as a payload that does not
    // match n. The large size gives each write room for the kill to land inside it.
    return std::string(200000, static_cast<char>('a' + n % 26));
}

// Rewrites the settings with ever newer versions until killed.
[[noreturn]] void writeForever(const std::filesystem::path& folder, int readyPipe) {
    // PR_SET_PDEATHSIG kills the child if the test process dies, so no writer is left running.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    UserDefaults defaults(folder);
    // Each child goes on from the counter already on disk, so versions keep rising from round to
    // round.
    int n = static_cast<int>(defaults.objectForKey("n").value_or(0).get<int>());
    for (int i = 0; i < 100000; ++i) {
        ++n;
        defaults.setObject("n", n);
        defaults.setString("payload", payloadFor(n));
        if (!defaults.synchronize().ok()) {
            // _exit skips the atexit handlers and static destructors the child inherited with the
            // fork; exit code 2 means a write failed.
            _exit(2);
        }
        // Signalling only after the first synchronize guarantees the file already holds a version
        // newer than last round's, which the EXPECT_GE below relies on.
        if (i == 0) {
            const char ready = 1;
            (void)!::write(readyPipe, &ready, 1);
        }
    }
    _exit(0);
}

TEST(UserDefaultsCrashTest, KillDuringWritesLeavesTheOldOrTheNewFile) {
    testing::TempFolder dir;
    {
        UserDefaults defaults(dir.path());
        defaults.setObject("n", 0);
        defaults.setString("payload", payloadFor(0));
        ASSERT_TRUE(defaults.synchronize().ok());
    }
    // A fixed seed makes the kill delays repeat from run to run.
    std::mt19937 random(12345);
    int last = 0;
    for (int round = 0; round < 20; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeForever(dir.path(), fds[1]);
        }
        close(fds[1]);
        char ready = 0;
        // A read of 0 bytes means the child closed its end without writing, having failed before
        // its first write.
        const bool started = ::read(fds[0], &ready, 1) == 1;
        close(fds[0]);
        // Land the kill at some point in a later write.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(started) << "the writer failed before its first write";
        // The child must die from the signal. A normal exit means a write failed or all 100 000
        // writes finished first.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

        std::ifstream in(dir.path() / "defaults.json", std::ios::binary);
        // Parsing with exceptions off returns a discarded value on bad JSON instead of throwing.
        const auto parsed = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << "round " << round;
        const int n = parsed.at("n").get<int>();
        EXPECT_GE(n, last + 1) << "round " << round;
        EXPECT_TRUE(parsed.at("payload") == payloadFor(n)) << "round " << round;
        last = n;
    }
    // No round may have found a file so broken that the store set it aside.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "defaults.json.corrupt"));
}

} // namespace
} // namespace foundation
