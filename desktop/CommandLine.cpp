/*
 * Turns the argument list into a CommandLine. Each argument is matched by name against this file's
 * setup options and against headlessSteps(); if a name is in both, the option wins. The argument's
 * own value, if it takes one, is the next argument, and it is checked before anything is recorded.
 * Steps are kept in the order given, and window runs are checked only after all arguments are
 * read, so --headless may appear anywhere. usage builds the synopsis and aligned help lines from
 * the same two tables. The number helpers accept only finite numbers, with surrounding spaces
 * allowed.
 */
#include "desktop/CommandLine.h"

#include "desktop/HeadlessRunner.h"
#include "platform/foundation/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

namespace desktop {

namespace {

// The largest screen taken: a phone's or a tablet's is well within it in points, and has at most
// 4 pixels a point.
constexpr double kMaxSide = 2048;
// Bounds for --scale, both inclusive.
constexpr double kMinScale = 1;
constexpr double kMaxScale = 4;

// Options that set up the run rather than act in it; each takes one argument but --help and
// --headless. `rule` says what the argument must be beyond its form, `help` what the option does.
struct Option {
    std::string_view name;
    // Empty for options that take no value. When it is empty, parse consumes no following
    // argument.
    std::string_view argument;
    std::string_view rule;
    std::string_view help;
    // Checks the value and stores it in the line; returns false to reject it.
    std::function<bool(CommandLine&, const std::string&)> apply;
};

// Built once on first call, in the order usage lists the options.
const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--help", "", "", "prints this and exits",
         [](CommandLine& line, const std::string&) {
             line.help = true;
             return true;
         }},
        {"--headless", "", "", "no window; the steps run in the order given",
         [](CommandLine& line, const std::string&) {
             line.headless = true;
             return true;
         }},
        {"--size", "WxH", "each side from 1 to 2048 points",
         "screen size in points, each side 1 to 2048 (default 375x667)",
         [](CommandLine& line, const std::string& text) {
             auto size = parseSize(text);
             // parseSize already rejects zero and below; this also requires 1 to 2048 each side.
             // "0.5x100" parses but is rejected here.
             if (!size || size->width < 1 || size->height < 1 || size->width > kMaxSide ||
                 size->height > kMaxSide) {
                 return false;
             }
             line.size = *size;
             return true;
         }},
        {"--scale", "N", "from 1 to 4", "pixel scale of snapshots, 1 to 4 (default 2)",
         [](CommandLine& line, const std::string& text) {
             auto scale = parseNumber(text);
             if (!scale || *scale < kMinScale || *scale > kMaxScale) {
                 return false;
             }
             line.scale = *scale;
             return true;
         }},
    };
    return table;
}

// Only space characters are trimmed, not tabs.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<double> number(std::string_view text) {
    text = trimmed(text);
    double value = 0;
    // from_chars accepts neither leading spaces nor a leading '+', which is why the text is
    // trimmed first.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects trailing text such as "3px", out-of-range values such as "1e999", and "inf" or "nan"
    // through isfinite.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The numbers of a comma-separated list; nothing when one is not a number.
std::optional<std::vector<double>> numbers(std::string_view text) {
    std::vector<double> values;
    while (true) {
        // With no comma, substr takes the rest. An empty piece, as in "1,,2" or "1,2,", is not a
        // number, so the whole list fails.
        const auto comma = text.find(',');
        auto value = number(text.substr(0, comma));
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
        if (comma == std::string_view::npos) {
            return values;
        }
        text.remove_prefix(comma + 1);
    }
}

constexpr std::string_view kWindowHelp =
    "Without --headless, the phone screen in a window that scales it to its size: the mouse is\n"
    "a finger, the keyboard and input methods type, and Escape, Alt+Left or the mouse's back\n"
    "button go back as the swipe from the left edge does, or on a presented screen as its own\n"
    "back, cancel or close button does.";
// Ends inside a parenthesis; usage appends the seconds bound and the closing text.
constexpr std::string_view kSettleHelp =
    "After --tap, --drag, --type, --wait, --open-url and --push, the run loop runs until the\n"
    "requests and picture decodes the application started have ended and their answers ran\n"
    "(in real time, at most ";

} // namespace

std::optional<double> parseNumber(const std::string& text) {
    return number(text);
}

std::optional<foundation::Point> parsePoint(const std::string& text) {
    auto values = numbers(text);
    if (!values || values->size() != 2) {
        return std::nullopt;
    }
    return foundation::Point{(*values)[0], (*values)[1]};
}

std::optional<Drag> parseDrag(const std::string& text) {
    auto values = numbers(text);
    // Four numbers give the two points; a fifth gives the duration.
    if (!values || values->size() < 4 || values->size() > 5) {
        return std::nullopt;
    }
    const auto& v = *values;
    Drag drag{{v[0], v[1]}, {v[2], v[3]}};
    if (v.size() == 5) {
        // Durations from 0 to kMaxSeconds inclusive are taken, so 0 is allowed.
        if (v[4] < 0 || v[4] > Drag::kMaxSeconds) {
            return std::nullopt;
        }
        drag.seconds = v[4];
    }
    return drag;
}

std::optional<foundation::Size> parseSize(const std::string& text) {
    // Splits at the first 'x'. In "10x20x30", "20x30" is not a number, so the result is nothing.
    auto cross = text.find('x');
    if (cross == std::string::npos) {
        return std::nullopt;
    }
    auto w = number(std::string_view(text).substr(0, cross));
    auto h = number(std::string_view(text).substr(cross + 1));
    if (!w || !h || *w <= 0 || *h <= 0) {
        return std::nullopt;
    }
    return foundation::Size{*w, *h};
}

std::optional<nlohmann::ordered_json> parsePayload(const std::string& text) {
    auto payload = foundation::JsonReader::parse(text);
    // Text that fails to parse, and JSON that is not an object (such as an array), give nothing.
    if (payload.is_discarded() || !payload.is_object()) {
        return std::nullopt;
    }
    return payload;
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& arguments,
                                              std::string* error) {
    // Sets the message only when a place for it was given, and always yields nothing.
    auto fail = [error](std::string message) -> std::optional<CommandLine> {
        if (error) {
            *error = std::move(message);
        }
        return std::nullopt;
    };
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        auto option = std::find_if(options().begin(), options().end(),
                                   [&](const Option& o) { return o.name == name; });
        auto step = std::find_if(headlessSteps().begin(), headlessSteps().end(),
                                 [&](const HeadlessStep& s) { return s.option == name; });
        const bool isOption = option != options().end();
        if (!isOption && step == headlessSteps().end()) {
            return fail("unknown argument \"" + name + "\"");
        }
        // An empty argument name means the option or step takes no value.
        const std::string argumentName(isOption ? option->argument : step->argument);
        std::string argument;
        if (!argumentName.empty()) {
            // A value-taking name as the last argument fails, e.g. "--size needs WxH".
            if (i + 1 >= arguments.size()) {
                return fail(name + " needs " + argumentName);
            }
            argument = arguments[++i];
        }
        const bool valid =
            isOption ? option->apply(line, argument) : !step->valid || step->valid(argument);
        if (!valid) {
            // Only options carry a rule. For example, --scale 5 reports: --scale: "5" is not N
            // (from 1 to 4).
            std::string rule = isOption && !option->rule.empty()
                                   ? " (" + std::string(option->rule) + ")"
                                   : std::string();
            return fail(name + ": \"" + argument + "\" is not " + argumentName + rule);
        }
        if (!isOption) {
            // Options only change the line; steps are recorded with their table entry and value,
            // in order.
            line.steps.push_back({&*step, argument});
        }
    }
    // Checked after the loop so that a --headless given after the steps still counts.
    for (const Step& step : line.steps) {
        // A window run can take only steps that have a handOver.
        if (!line.headless && !step.kind->handOver) {
            return fail(std::string(step.kind->option) + " needs --headless");
        }
    }
    return line;
}

std::string CommandLine::usage(const std::string& program) {
    std::string synopsis = "usage: " + program;
    std::string lines;
    auto add = [&](std::string_view name, std::string_view argument, std::string_view help) {
        std::string option(name);
        if (!argument.empty()) {
            option += ' ';
            option += argument;
        }
        synopsis += " [" + option + "]";
        // Names shorter than 28 are padded so help starts at column 30. "--size WxH" (10
        // characters) gets 18 spaces; longer names put help on the next line, indented 30.
        constexpr std::size_t kColumn = 28;
        lines += "  " + option;
        lines += option.size() < kColumn ? std::string(kColumn - option.size(), ' ')
                                         : "\n" + std::string(kColumn + 2, ' ');
        lines += help;
        lines += '\n';
    };
    for (const auto& option : options()) {
        add(option.name, option.argument, option.help);
    }
    for (const auto& step : headlessSteps()) {
        add(step.option, step.argument, step.help);
    }
    // The bound is truncated to whole seconds for the text.
    const auto bound = std::to_string(static_cast<int>(HeadlessRunner::kMaxOutsideWorkSeconds));
    return synopsis + "\n\n" + std::string(kWindowHelp) + "\n\n" + lines + "\n" +
           std::string(kSettleHelp) + bound +
           " seconds), then until the view animations started have\n"
           "ended, and again while drawing the screen starts picture decodes.\n";
}

} // namespace desktop
