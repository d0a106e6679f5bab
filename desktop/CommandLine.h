#pragma once

#include "desktop/HeadlessStep.h"
#include "platform/foundation/Geometry.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// The program's arguments: the mode, the screen and the steps in the order given. Without
// --headless only the steps that hand something over to the application are taken.
struct CommandLine {
    struct Step {
        const HeadlessStep* kind = nullptr;
        std::string argument;
    };

    bool help = false;
    bool headless = false;
    foundation::Size size{375, 667};
    double scale = 2;
    std::vector<Step> steps;

    // The arguments after the program name; nothing when they are not valid, with `error` (when
    // given) naming the argument that is wrong and why.
    static std::optional<CommandLine> parse(const std::vector<std::string>& arguments,
                                            std::string* error = nullptr);
    // The synopsis, then a line on each option and step.
    static std::string usage(const std::string& program);
};

// A drag step's argument, "X1,Y1,X2,Y2[,SECONDS]": from where to where the finger moves, and
// for how long.
struct Drag {
    static constexpr double kDefaultSeconds = 0.3;
    static constexpr double kMaxSeconds = 10;

    foundation::Point from;
    foundation::Point to;
    double seconds = kDefaultSeconds;
};

// "X,Y", "WxH" and plain numbers, all of them finite; nothing on anything else.
std::optional<foundation::Point> parsePoint(const std::string& text);
// Nothing also for a duration past Drag::kMaxSeconds.
std::optional<Drag> parseDrag(const std::string& text);
std::optional<foundation::Size> parseSize(const std::string& text);
std::optional<double> parseNumber(const std::string& text);
// A JSON object, such as a notification payload; nothing on anything else.
std::optional<nlohmann::ordered_json> parsePayload(const std::string& text);

} // namespace desktop
