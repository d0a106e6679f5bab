/*
 * Checks desktop::CommandLine::parse together with desktop::parsePayload, desktop::parseDrag and
 * CommandLine::usage. --headless, --size and --scale set fields of the parsed line. Every other
 * option becomes a step in argument order, holding its kind's option name and its argument.
 * Hand-over steps (--open-url, --push) are allowed with or without a window, but steps that act on
 * the running app need --headless. A bad line yields no value, and its error message names the
 * offending argument.
 */
#include "desktop/CommandLine.h"

#include "platform/foundation/JsonReader.h"

#include <gtest/gtest.h>

namespace {

using desktop::CommandLine;

TEST(CommandLineTest, ParsesOptionsAndStepsInOrder) {
    // --scale comes after the steps and still sets the field. --tree takes no argument, so its
    // step's argument is empty.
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
    // Both runs must accept the same hand-over steps, in the same order, with the payload kept
    // verbatim.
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
    // parsePayload gives ordered_json, which keeps the order of the object's keys.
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
        // The outer object counts as depth 1 and each bracket pair adds one. Depth 3 gives
        // {"aps":{"alert":"hi"},"d":[[]]}, an object holding two nested arrays. The "aps" object
        // adds only depth 2, so the "d" arrays set the total.
        const std::string payload = R"({"aps":{"alert":"hi"},"d":)" +
                                    std::string(c.depth - 1, '[') + std::string(c.depth - 1, ']') +
                                    "}";
        const auto parsed = desktop::parsePayload(payload);
        EXPECT_EQ(parsed.has_value(), c.accepted);
        if (c.accepted) {
            // An accepted payload must equal what nlohmann::json parses from the same text.
            EXPECT_EQ(*parsed, nlohmann::ordered_json::parse(payload));
        }
        // The same limit holds when the payload comes through --push.
        EXPECT_EQ(CommandLine::parse({"--headless", "--push", payload}).has_value(), c.accepted);
    }
}

TEST(CommandLineTest, DefaultsToAWindowOnThePhoneScreen) {
    // With no arguments: a window, a 375 x 667 screen, scale 2 and no steps.
    auto line = CommandLine::parse({});
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->headless);
    EXPECT_EQ(line->size, (foundation::Size{375, 667}));
    EXPECT_EQ(line->scale, 2);
    EXPECT_TRUE(line->steps.empty());
}

TEST(CommandLineTest, RejectsBadArgumentsNamingTheArgument) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // Each size side must be from 1 to 2048, so "0.5x667" and "375x2048.5" fail. A drag takes at
    // most five numbers, and its seconds must be from 0 to 10. --push takes only a JSON object, so
    // an array, a string or cut-off text fail. Once a hand-over step is present, --tap still needs
    // --headless.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown argument \"--bogus\""},
        {{"--headless", "--tap"}, "--tap needs X,Y"},
        {{"--headless", "--tap", "10"}, "--tap: \"10\" is not X,Y"},
        {{"--headless", "--tap", "x,1"}, "--tap: \"x,1\" is not X,Y"},
        {{"--headless", "--tap", "1,2,3"}, "--tap: \"1,2,3\" is not X,Y"},
        {{"--headless", "--drag", "1,2,3"}, "--drag: \"1,2,3\" is not X1,Y1,X2,Y2[,SECONDS]"},
        {{"--headless", "--drag", "1,2,3,4,0.5,6"}, "--drag: \"1,2,3,4,0.5,6\" is not"},
        {{"--headless", "--drag", "1,2,3,4,-1"}, "--drag: \"1,2,3,4,-1\" is not"},
        {{"--headless", "--drag", "1,2,3,4,10.5"}, "--drag: \"1,2,3,4,10.5\" is not"},
        {{"--headless", "--drag", "1,2,,4"}, "--drag: \"1,2,,4\" is not"},
        {{"--headless", "--wait", "-1"}, "--wait: \"-1\" is not SECONDS"},
        {{"--headless", "--wait", "soon"}, "--wait: \"soon\" is not SECONDS"},
        {{"--headless", "--wait", "nan"}, "--wait: \"nan\" is not SECONDS"},
        {{"--headless", "--snapshot", ""}, "--snapshot: \"\" is not FILE"},
        {{"--headless", "--size", "375"}, "--size: \"375\" is not WxH"},
        {{"--headless", "--size", "0x667"}, "--size: \"0x667\" is not WxH"},
        {{"--headless", "--size", "375x667x1"}, "--size: \"375x667x1\" is not WxH"},
        {{"--headless", "--size", "20000x20000"},
         "--size: \"20000x20000\" is not WxH (each side from 1 to 2048 points)"},
        {{"--headless", "--size", "2049x667"}, "--size: \"2049x667\" is not WxH"},
        {{"--headless", "--size", "375x2048.5"}, "--size: \"375x2048.5\" is not WxH"},
        {{"--headless", "--size", "0.5x667"}, "--size: \"0.5x667\" is not WxH"},
        {{"--headless", "--scale", "0"}, "--scale: \"0\" is not N (from 1 to 4)"},
        {{"--headless", "--scale", "0.5"}, "--scale: \"0.5\" is not N"},
        {{"--headless", "--scale", "4.01"}, "--scale: \"4.01\" is not N"},
        {{"--headless", "--scale", "100"}, "--scale: \"100\" is not N"},
        {{"--headless", "--scale", "2x"}, "--scale: \"2x\" is not N"},
        {{"--headless", "--scale"}, "--scale needs N"},
        {{"--headless", "--tree", "extra"}, "unknown argument \"extra\""},
        {{"--headless", "--open-url"}, "--open-url needs URL"},
        {{"--headless", "--open-url", ""}, "--open-url: \"\" is not URL"},
        {{"--headless", "--push"}, "--push needs JSON"},
        {{"--headless", "--push", ""}, "--push: \"\" is not JSON"},
        {{"--headless", "--push", "{\"aps\":"}, "--push: \"{\"aps\":\" is not JSON"},
        {{"--headless", "--push", "[1]"}, "--push: \"[1]\" is not JSON"},
        {{"--headless", "--push", "\"text\""}, "--push: \"\"text\"\" is not JSON"},
        {{"--tree"}, "--tree needs --headless"}, // steps that act in the run need --headless
        {{"--open-url", "qrv://safepay/", "--tap", "1,2"}, "--tap needs --headless"},
    };
    for (const auto& c : cases) {
        std::string joined;
        // Joins the arguments only for the failure message.
        for (const auto& a : c.arguments) {
            joined += a + " ";
        }
        std::string error;
        EXPECT_FALSE(CommandLine::parse(c.arguments, &error)) << joined;
        // Only the expected prefix is compared, so the shortened --drag messages match whatever
        // follows "is not".
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << joined;
    }
}

TEST(CommandLineTest, TakesSizesAndScalesUpToTheLargestScreen) {
    const std::vector<std::pair<std::string, foundation::Size>> sizes = {
        {"1x1", {1, 1}}, {"2048x2048", {2048, 2048}}, {"320.5x480", {320.5, 480}}};
    for (const auto& [text, size] : sizes) {
        auto line = CommandLine::parse({"--headless", "--size", text});
        ASSERT_TRUE(line) << text;
        EXPECT_EQ(line->size, size);
    }
    for (double scale : {1.0, 1.5, 3.0, 4.0}) {
        // std::to_string(1.5) yields "1.500000", so the parser must take trailing zeros;
        // fractional scales between 1 and 4 are allowed.
        auto line = CommandLine::parse({"--headless", "--scale", std::to_string(scale)});
        ASSERT_TRUE(line) << scale;
        EXPECT_EQ(line->scale, scale);
    }
}

TEST(CommandLineTest, DragsTakeTwoPointsAndAnOptionalDuration) {
    struct Case {
        std::string text;
        desktop::Drag drag;
    };
    // Without a fifth number the duration is 0.3 seconds. Spaces around the numbers are tolerated,
    // and 0 and 10 seconds are both accepted.
    const Case cases[] = {
        {"2,300,300,300", {{2, 300}, {300, 300}, 0.3}},
        {"10.5, 20,30 ,40,1.5", {{10.5, 20}, {30, 40}, 1.5}},
        {"0,0,0,0,0", {{0, 0}, {0, 0}, 0}},
        {"0,0,1,1,10", {{0, 0}, {1, 1}, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto drag = desktop::parseDrag(c.text);
        ASSERT_TRUE(drag);
        EXPECT_EQ(drag->from, c.drag.from);
        EXPECT_EQ(drag->to, c.drag.to);
        EXPECT_EQ(drag->seconds, c.drag.seconds);
    }
    // A valid drag becomes a single --drag step.
    auto line = CommandLine::parse({"--headless", "--drag", "1,2,3,4"});
    ASSERT_TRUE(line);
    ASSERT_EQ(line->steps.size(), 1u);
    EXPECT_EQ(line->steps[0].kind->option, "--drag");
}

TEST(CommandLineTest, UsageListsEveryOptionAndStep) {
    // The program name given is used in the "usage:" line.
    std::string usage = CommandLine::usage("qrv");
    for (const char* part :
         {"usage: qrv", "[--help]", "[--headless]", "[--size WxH]", "[--scale N]", "[--tap X,Y]",
          "[--drag X1,Y1,X2,Y2[,SECONDS]]", "[--wait SECONDS]", "[--snapshot FILE]", "[--tree]",
          "[--open-url URL]", "[--push JSON]"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
}

} // namespace
