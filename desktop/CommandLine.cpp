#include "desktop/CommandLine.h"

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
constexpr double kMinScale = 1;
constexpr double kMaxScale = 4;

// Options that set up the run rather than act in it; each takes one argument but --headless.
// `rule` says what the argument must be beyond its form.
struct Option {
    std::string_view name;
    std::string_view argument;
    std::string_view rule;
    std::function<bool(CommandLine&, const std::string&)> apply;
};

const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--headless", "", "",
         [](CommandLine& line, const std::string&) {
             line.headless = true;
             return true;
         }},
        {"--size", "WxH", "each side from 1 to 2048 points",
         [](CommandLine& line, const std::string& text) {
             auto size = parseSize(text);
             if (!size || size->width < 1 || size->height < 1 || size->width > kMaxSide ||
                 size->height > kMaxSide) {
                 return false;
             }
             line.size = *size;
             return true;
         }},
        {"--scale", "N", "from 1 to 4",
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
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<double> parseNumber(const std::string& text) {
    return number(text);
}

std::optional<foundation::Point> parsePoint(const std::string& text) {
    auto comma = text.find(',');
    if (comma == std::string::npos) {
        return std::nullopt;
    }
    auto x = number(std::string_view(text).substr(0, comma));
    auto y = number(std::string_view(text).substr(comma + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return foundation::Point{*x, *y};
}

std::optional<foundation::Size> parseSize(const std::string& text) {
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
    if (payload.is_discarded() || !payload.is_object()) {
        return std::nullopt;
    }
    return payload;
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& arguments,
                                              std::string* error) {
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
        const std::string argumentName(isOption ? option->argument : step->argument);
        std::string argument;
        if (!argumentName.empty()) {
            if (i + 1 >= arguments.size()) {
                return fail(name + " needs " + argumentName);
            }
            argument = arguments[++i];
        }
        const bool valid =
            isOption ? option->apply(line, argument) : !step->valid || step->valid(argument);
        if (!valid) {
            std::string rule = isOption && !option->rule.empty()
                                   ? " (" + std::string(option->rule) + ")"
                                   : std::string();
            return fail(name + ": \"" + argument + "\" is not " + argumentName + rule);
        }
        if (!isOption) {
            line.steps.push_back({&*step, argument});
        }
    }
    for (const Step& step : line.steps) {
        if (!line.headless && !step.kind->handOver) {
            return fail(std::string(step.kind->option) + " needs --headless");
        }
    }
    return line;
}

std::string CommandLine::usage(const std::string& program) {
    std::string text = "usage: " + program;
    auto add = [&](std::string_view name, std::string_view argument) {
        text += " [";
        text += name;
        if (!argument.empty()) {
            text += ' ';
            text += argument;
        }
        text += ']';
    };
    for (const auto& option : options()) {
        add(option.name, option.argument);
    }
    for (const auto& step : headlessSteps()) {
        add(step.option, step.argument);
    }
    return text;
}

} // namespace desktop
