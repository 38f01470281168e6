/*
 * Turns the command line into a filled SimOptions in one pass from left to right, then checks the
 * combinations that can only be judged once the whole line is read. A branch either stores its
 * value or returns the message to print, so parsing stops at the first problem and can leave the
 * options half filled. Values typed by the user go through shown() before they enter a message,
 * while the number helpers accept a text only if all of it is a number.
 */
#include "sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "level/GlobalData.h"
#include "platform/TextEscape.h"
#include "sim/DataFolder.h"
#include "sim/Excerpt.h"

namespace {

// A value from the command line as a message shows it: its start, escaped for the terminal.
std::string shown(std::string_view text) { return TextEscape::Printable(Excerpt(text)); }

// The whole text must be the number: "12" passes, "12x" stops at the x and fails, and so do an
// empty text, a leading space or "+", and a value too large for Number. For the unsigned seed "-1"
// fails as well.
template <class Number>
bool parseNumber(const char* text, Number& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end && text != end;
}

bool parseSeconds(const char* text, double& out) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // strtod also reads "inf" and "nan", and turns "1e400" into infinity. NaN would slip past both
    // range comparisons, since they are false for it, so the isfinite test is needed.
    if (end == text || *end != '\0' || !std::isfinite(value) || value < 0.0 || value > SimOptions::kMaxSeconds)
        return false;
    out = value;
    return true;
}

std::string badSeconds(const std::string& option, const char* text) {
    return "bad " + option + ": " + shown(text) + " (give 0 to 60 seconds)";
}

}  // namespace

const char* SimOptions::usage() {
    return "usage: linklings-sim [--data DIR] [--level N | --daily YYYY-MM-DD] [--seed S] [--store FILE] "
           "(--board | --script FILE [--from-start] | --autoplay [--games K] [--cell-seconds T] "
           "[--chain-seconds T] [--skill casual|good|expert])";
}

// Expects options with mode None, or the first mode option would be refused. A mode may be given
// once, even "--board --board" fails; for the other options a repeat replaces the earlier value.
std::optional<std::string> SimOptions::parse(int argc, char** argv, SimOptions& options) {
    options.dataFolder = defaultDataFolder();
    auto setMode = [&](Mode m) -> std::optional<std::string> {
        if (options.mode != Mode::None) return std::string("choose one of --board, --script and --autoplay");
        options.mode = m;
        return std::nullopt;
    };
    // The default level is 1, so the number alone can't tell "--level 1" from no --level at all.
    bool levelGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A value is taken as it stands, even if it looks like an option: "--data --board" names a
        // folder "--board" and sets no mode.
        const bool hasValue = i + 1 < argc;
        auto missing = [&arg] { return std::optional<std::string>(arg + " needs a value"); };
        if (arg == "--board") {
            if (auto e = setMode(Mode::Board)) return e;
        } else if (arg == "--autoplay") {
            if (auto e = setMode(Mode::Autoplay)) return e;
        } else if (arg == "--script") {
            if (!hasValue) return missing();
            if (auto e = setMode(Mode::Script)) return e;
            options.scriptFile = argv[++i];
        } else if (arg == "--from-start") {
            options.fromStart = true;
        } else if (arg == "--data") {
            if (!hasValue) return missing();
            options.dataFolder = argv[++i];
        } else if (arg == "--store") {
            if (!hasValue) return missing();
            options.storeFile = argv[++i];
        } else if (arg == "--level") {
            if (!hasValue) return missing();
            if (!parseNumber(argv[++i], options.level) || options.level < 1) return "bad level: " + shown(argv[i]);
            levelGiven = true;
        } else if (arg == "--daily") {
            if (!hasValue) return missing();
            options.daily = CalendarDate::Parse(argv[++i]);
            if (!options.daily) return "bad --daily: " + shown(argv[i]) + " (give a day as YYYY-MM-DD)";
        } else if (arg == "--seed") {
            if (!hasValue) return missing();
            if (!parseNumber(argv[++i], options.seed)) return "bad seed: " + shown(argv[i]);
        } else if (arg == "--games") {
            if (!hasValue) return missing();
            if (!parseNumber(argv[++i], options.games) || options.games < 1) return "bad game count: " + shown(argv[i]);
        } else if (arg == "--cell-seconds" || arg == "--chain-seconds") {
            if (!hasValue) return missing();
            double& seconds = arg == "--cell-seconds" ? options.secondsPerCell : options.secondsBetweenChains;
            if (!parseSeconds(argv[++i], seconds)) return badSeconds(arg, argv[i]);
        } else if (arg == "--skill") {
            if (!hasValue) return missing();
            const auto skill = BotSkill::Named(argv[++i]);
            if (!skill) return "bad --skill: " + shown(argv[i]) + " (give " + BotSkill::Names() + ")";
            options.skill = *skill;
        } else {
            return "unknown option: " + shown(arg);
        }
    }
    // These checks wait for the end of the loop so that the order of options doesn't matter:
    // "--from-start --script FILE" is as good as the reverse.
    if (options.mode == Mode::None) return std::string("nothing to do: give --board, --script or --autoplay");
    if (options.daily && levelGiven) return std::string("choose one of --level and --daily");
    if (options.daily) options.level = GlobalData::DAILY_LEVEL;
    if (options.fromStart && options.mode != Mode::Script) return std::string("--from-start goes with --script");
    return std::nullopt;
}
