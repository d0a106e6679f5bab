#include "desktop/CommandLine.h"

#include "platform/foundation/JsonReader.h"

#include <gtest/gtest.h>

namespace {

using desktop::CommandLine;

TEST(CommandLineTest, ParsesOptionsAndStepsInOrder) {
    auto line =
        CommandLine::parse({"--headless", "--size", "320x568", "--tap", "10.5,20", "--wait", "2.5",
                            "--snapshot", "a.png", "--tree", "--tap", "1,2", "--scale", "3"});
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->headless);
    EXPECT_EQ(line->size, (foundation::Size{320, 568}));
    EXPECT_EQ(line->scale, 3);
    std::vector<std::pair<std::string, std::string>> steps;
    for (const auto& step : line->steps) {
        steps.emplace_back(step.kind->option, step.argument);
    }
    EXPECT_EQ(steps, (std::vector<std::pair<std::string, std::string>>{{"--tap", "10.5,20"},
                                                                       {"--wait", "2.5"},
                                                                       {"--snapshot", "a.png"},
                                                                       {"--tree", ""},
                                                                       {"--tap", "1,2"}}));
}

TEST(CommandLineTest, HandOverStepsAreTakenInAWindowToo) {
    const std::string payload = R"({"aps":{"alert":"新消息"}})";
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        std::vector<std::string> arguments = {"--open-url", "wx42://oauth?code=a&state=b",
                                              "--push",     payload,
                                              "--open-url", "qrv://safepay/"};
        if (headless) {
            arguments.insert(arguments.begin(), "--headless");
        }
        auto line = CommandLine::parse(arguments);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->headless, headless);
        std::vector<std::pair<std::string, std::string>> steps;
        for (const auto& step : line->steps) {
            EXPECT_TRUE(step.kind->handOver);
            steps.emplace_back(step.kind->option, step.argument);
        }
        EXPECT_EQ(steps, (std::vector<std::pair<std::string, std::string>>{
                             {"--open-url", "wx42://oauth?code=a&state=b"},
                             {"--push", payload},
                             {"--open-url", "qrv://safepay/"}}));
    }
    EXPECT_EQ(desktop::parsePayload(R"({"aps":{"alert":"hi"}})"),
              (nlohmann::ordered_json{{"aps", {{"alert", "hi"}}}}));
}

// A push payload is read up to the depth limit of outside JSON; a deeper one is refused as
// a payload that is not JSON.
TEST(CommandLineTest, PushPayloadsNestedPastTheLimitAreRefused) {
    const std::size_t limit = foundation::JsonReader::kMaxDepth;
    struct Case {
        std::size_t depth; // of the whole payload, its outer object included
        bool accepted;
    };
    const Case cases[] = {
        {limit - 1, true},
        {limit, true},
        {limit + 1, false},
        {65000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        const std::string payload = R"({"aps":{"alert":"hi"},"d":)" +
                                    std::string(c.depth - 1, '[') + std::string(c.depth - 1, ']') +
                                    "}";
        const auto parsed = desktop::parsePayload(payload);
        EXPECT_EQ(parsed.has_value(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(*parsed, nlohmann::ordered_json::parse(payload));
        }
        EXPECT_EQ(CommandLine::parse({"--headless", "--push", payload}).has_value(), c.accepted);
    }
}

TEST(CommandLineTest, DefaultsToAWindowOnThePhoneScreen) {
    auto line = CommandLine::parse({});
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->headless);
    EXPECT_EQ(line->size, (foundation::Size{375, 667}));
    EXPECT_EQ(line->scale, 2);
    EXPECT_TRUE(line->steps.empty());
}

TEST(CommandLineTest, RejectsBadArguments) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--headless", "--tap"},
        {"--headless", "--tap", "10"},
        {"--headless", "--tap", "x,1"},
        {"--headless", "--tap", "1,2,3"},
        {"--headless", "--wait", "-1"},
        {"--headless", "--wait", "soon"},
        {"--headless", "--wait", "nan"},
        {"--headless", "--snapshot", ""},
        {"--headless", "--size", "375"},
        {"--headless", "--size", "0x667"},
        {"--headless", "--size", "375x667x1"},
        {"--headless", "--scale", "0"},
        {"--headless", "--scale", "2x"},
        {"--headless", "--tree", "extra"},
        {"--headless", "--open-url"},
        {"--headless", "--open-url", ""},
        {"--headless", "--push"},
        {"--headless", "--push", ""},
        {"--headless", "--push", "{\"aps\":"},
        {"--headless", "--push", "[1]"},
        {"--headless", "--push", "\"text\""},
        {"--tree"}, // steps that act in the run need --headless
        {"--open-url", "qrv://safepay/", "--tap", "1,2"},
    };
    for (const auto& arguments : cases) {
        std::string joined;
        for (const auto& a : arguments) {
            joined += a + " ";
        }
        EXPECT_FALSE(CommandLine::parse(arguments)) << joined;
    }
}

TEST(CommandLineTest, UsageListsEveryOptionAndStep) {
    std::string usage = CommandLine::usage("qrv");
    for (const char* part : {"usage: qrv", "[--headless]", "[--size WxH]", "[--scale N]",
                             "[--tap X,Y]", "[--wait SECONDS]", "[--snapshot FILE]", "[--tree]",
                             "[--open-url URL]", "[--push JSON]"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
}

} // namespace
