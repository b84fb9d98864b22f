/*
 * Turns argv into AppOptions, one option per turn of the loop, and stops at the first bad one with
 * a one-line message. The helpers check a value completely before they store it, and a name that
 * is not a common option is looked up in the program's extras and handed to its apply. Results go
 * straight into the caller's struct, so after an error the options read before it are already
 * stored.
 */
#include "app/common/AppOptions.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/FloatText.hpp"
#include "engine/storage/JsonSyntax.hpp"

namespace {

// Accepts digits only, as from_chars takes no sign or leading space for an unsigned type. The end
// must also be the end of the text: "12a" fails, though out then already holds 12, so callers pass
// a local.
bool ParseUnsigned(std::string_view s, uint64_t& out) {
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// "844x390": both sides whole numbers within the bounds.
bool ParseWindowSize(std::string_view s, int& width, int& height) {
    // Splits at the first x. "844x390x2" leaves "390x2" for the height, which ParseUnsigned
    // refuses, as it does the empty side of "x390".
    const size_t x = s.find('x');
    if (x == std::string_view::npos) return false;
    uint64_t w = 0, h = 0;
    if (!ParseUnsigned(s.substr(0, x), w) || !ParseUnsigned(s.substr(x + 1), h)) return false;
    // Checked in 64 bits before the casts: 4294967616 cut down to an int would pass as 320.
    if (w < AppOptions::kMinWindowWidth || h < AppOptions::kMinWindowHeight ||
        w > AppOptions::kMaxWindowSide || h > AppOptions::kMaxWindowSide)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::string FormatNumber(double v) {
    return eng::FloatText::Shortest(v);
}

} // namespace

// Both bounds are included, and out keeps its old value on failure.
bool AppOptions::WholeNumber(std::string_view name, std::string_view text, uint64_t lo, uint64_t hi,
                             uint64_t& out, std::string& error) {
    uint64_t v = 0;
    // from_chars refuses a number too large for 64 bits instead of clamping it in silence.
    if (!ParseUnsigned(text, v) || v < lo || v > hi) {
        error = std::string(name) + " wants a whole number from " + std::to_string(lo) + " to " +
                std::to_string(hi) + ", not '" + eng::JsonSyntax::Escape(text) + "'";
        return false;
    }
    out = v;
    return true;
}

bool AppOptions::Number(std::string_view name, std::string_view text, double lo, double hi, double& out,
                        std::string& error) {
    // strtod reads up to a terminating zero, which a string_view does not promise, hence the copy.
    const std::string copy(text);
    char* end = nullptr;
    const double v = copy.empty() ? 0 : std::strtod(copy.c_str(), &end);
    // The end test refuses "2s". The finite test refuses "inf", an overflowing "1e999" and "nan",
    // which would otherwise get through because both range comparisons are false for it.
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(v) || v < lo || v > hi) {
        error = std::string(name) + " wants a number from " + FormatNumber(lo) + " to " + FormatNumber(hi) +
                ", not '" + eng::JsonSyntax::Escape(text) + "'";
        return false;
    }
    out = v;
    return true;
}

bool AppOptions::Folder(std::string_view name, std::string_view text, std::string& out, std::string& error) {
    std::error_code ec;
    // With an error code is_directory returns false instead of throwing, so a path that can't be
    // examined gets the same message as one that is no folder.
    if (text.empty() || !std::filesystem::is_directory(std::filesystem::path(text), ec)) {
        error =
            std::string(name) + " wants a folder that exists, not '" + eng::JsonSyntax::Escape(text) + "'";
        return false;
    }
    out = text;
    return true;
}

// The one list behind both the usage text and the check of --scene, so a name added here reaches
// both. It is built on the first call and lives until the program ends, as the returned reference
// needs.
const std::vector<std::string_view>& AppOptions::SceneNames() {
    static const std::vector<std::string_view> names = {
        "intro",        "hangar",  "battle",       "result",      "continue", "giveup",  "options",
        "freecoin",     "exit",    "review",       "help",        "trial",    "loading", "advert",
        "interstitial", "banner",  "achievements", "leaderboard", "toast",    "hit",     "critical",
        "kill",         "levelup", "death",        "guide"};
    return names;
}

std::string AppOptions::Usage(std::string_view program, const std::vector<Extra>& extras) {
    std::string u = "usage: " + std::string(program) + " [options]\n";
    u += "  --screenshot FILE      render off-screen and write a PNG of the screen, then exit\n"
         "  --screenshot-at SECS   when to take it, in seconds of game time (default 2)\n"
         "  --scene NAME           start on a screen or with a window open:\n"
         "                         ";
    for (size_t i = 0; i < SceneNames().size(); ++i) u += (i ? ", " : "") + std::string(SceneNames()[i]);
    u += "\n"
         "  --fps N                frame rate: 60 (default) or 30 to save power\n"
         "  --profile DIR          keep the player's profile in DIR\n"
         "  --locale LOCALE        language and region, e.g. ko_KR or en_US (others: English)\n"
         "  --assets DIR           read the stat tables and settings from DIR\n"
         "  --seed N               seed of the random generator (same seed, same game)\n"
         "  --window WxH           window (and screenshot) size in pixels, e.g. 844x390 for a phone\n";
    for (const Extra& e : extras) {
        std::string left = e.name + (e.value.empty() ? "" : " " + e.value);
        // Two spaces, 22 characters and one more space start the help at the same column as in the
        // lines above. A longer name is not cut; it pushes its help to the right.
        if (left.size() < 22) left.resize(22, ' ');
        u += "  " + left + " " + e.help + "\n";
    }
    u += "  --help                 this text\n";
    return u;
}

AppOptions::ParseResult AppOptions::Parse(int argc, const char* const* argv, AppOptions& out,
                                          const std::vector<Extra>& extras) {
    const auto fail = [](std::string message) { return ParseResult{Status::Error, std::move(message)}; };
    bool sawScreenshotAt = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Returns at once, so mistakes after --help go unreported, while one before it has already
        // failed.
        if (arg == "--help" || arg == "-h") return {Status::Help, {}};

        std::string_view name = arg, value;
        bool inlineValue = false;
        // Only arguments with two dashes are split, and at the first equals sign: "--profile=a=b"
        // gives the value "a=b".
        if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        // Fetches the option's value, inline or the next argument.
        const auto takeValue = [&](std::string_view& v) {
            if (inlineValue) {
                v = value;
                return true;
            }
            if (i + 1 >= argc) return false;
            // Advancing i here keeps the loop from reading the value as an option. The argument is
            // taken as it stands, even if it begins with dashes.
            v = argv[++i];
            return true;
        };
        const std::string n(name);
        std::string_view v;

        if (name == "--screenshot" || name == "--screenshot-at" || name == "--scene" || name == "--fps" ||
            name == "--profile" || name == "--locale" || name == "--seed" || name == "--window" ||
            name == "--assets") {
            if (!takeValue(v)) return fail(n + " needs a value");
            // Catches "--fps=" and an empty argument from the shell, which takeValue counts as
            // values.
            if (v.empty()) return fail(n + " needs a value");
        }
        if (name == "--screenshot") {
            out.screenshotPath = v;
        } else if (name == "--screenshot-at") {
            std::string error;
            if (!Number(name, v, 0, kMaxScreenshotAt, out.screenshotAt, error)) return fail(error);
            sawScreenshotAt = true;
        } else if (name == "--scene") {
            bool known = false;
            for (std::string_view s : SceneNames()) known |= s == v;
            if (!known) {
                std::string list;
                for (std::string_view s : SceneNames()) list += (list.empty() ? "" : ", ") + std::string(s);
                return fail("--scene: unknown screen '" + std::string(v) + "' (" + list + ")");
            }
            out.scene = v;
        } else if (name == "--fps") {
            // Compared as text, so "060" is refused as well.
            if (v == "60")
                out.fps = 60;
            else if (v == "30")
                out.fps = 30;
            else
                return fail("--fps is 30 or 60, not '" + std::string(v) + "'");
        } else if (name == "--profile") {
            out.profileDir = v;
        } else if (name == "--locale") {
            out.locale = v;
        } else if (name == "--seed") {
            std::string error;
            if (!WholeNumber(name, v, 0, UINT64_MAX, out.seed, error)) return fail(error);
            // Needed beside the seed because 0 is a seed like any other and can't stand for "none
            // given".
            out.hasSeed = true;
        } else if (name == "--assets") {
            std::string error;
            if (!Folder(name, v, out.assetDir, error)) return fail(error);
        } else if (name == "--window") {
            if (!ParseWindowSize(v, out.windowWidth, out.windowHeight))
                return fail("--window wants WIDTHxHEIGHT in pixels (at least " +
                            std::to_string(kMinWindowWidth) + "x" + std::to_string(kMinWindowHeight) +
                            ", at most " + std::to_string(kMaxWindowSide) + " a side), not '" +
                            std::string(v) + "'");
        } else {
            // Extras are searched last, so a common option wins over an extra of the same name.
            // Among extras with equal names the last one wins.
            const Extra* extra = nullptr;
            for (const Extra& e : extras)
                if (e.name == name) extra = &e;
            if (!extra) return fail("unknown option '" + std::string(arg) + "'");
            // An extra with no value name is a flag: it leaves the next argument alone, and
            // "--flag=1" is an error instead of being silently ignored.
            if (!extra->value.empty()) {
                if (!takeValue(v) || v.empty()) return fail(n + " needs a value");
            } else if (inlineValue) {
                return fail(n + " takes no value");
            }
            std::string error;
            // An extra without an apply function is accepted and does nothing. For a flag v is
            // still empty here.
            if (extra->apply && !extra->apply(v, error)) return fail(n + ": " + error);
        }
    }
    // Tested after the loop because the two options may come in either order.
    if (sawScreenshotAt && !out.screenshot()) return fail("--screenshot-at needs --screenshot FILE");
    return {};
}
