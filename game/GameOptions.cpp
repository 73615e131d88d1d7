/*
 * Parses the command line into a ParsedOptions, checking each value as it is read. The loop goes
 * from left to right, finds the flag and its value, then stores the value in the matching option.
 * The first fault fills error and returns at once, leaving the options partly filled, so a caller
 * must look at error before using them. Giving an option again replaces its earlier value, except
 * for --picture, which adds to a list. The one check that spans two options waits until the loop
 * is done.
 */
#include "GameOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace tolvane::game {

const char kUsage[] =
    "usage: tolvane-game [--dir DIR] [--plugin PATH] [--frames N] [--fps F] [--keys FILE]\n"
    "                    [--key-storm N] [--game-version V] [--fiber-stack BYTES] [--trace FILE]\n"
    "                    [--picture FRAME:FILE]...\n"
    "  --dir DIR         the game's working directory (default: the current one)\n"
    "  --plugin PATH     the plug-in to load (default: tolvane.asi beside tolvane-game)\n"
    "  --frames N        run N frames, then unload the plug-in and exit (default: until interrupted)\n"
    "  --fps F           frames per second, 0 for as fast as possible (default: 60)\n"
    "  --keys FILE       key script: one 'FRAME down|up KEY [alt]' per line, '#' starts a comment\n"
    "  --key-storm N     also send N random letter key events at random moments\n"
    "  --game-version V  the value that getGameVersion returns (default: 2)\n"
    "  --fiber-stack BYTES\n"
    "                    stack size of each script fiber, as the real hook chooses it (default: 64 MiB)\n"
    "  --trace FILE      write every native call to FILE as one JSON line\n"
    "  --picture FRAME:FILE\n"
    "                    at the end of frame FRAME, draw what the scripts drew into the PNG image FILE\n"
    "                    (1920x1080); may be given again for more pictures\n";

namespace {

// Accepts text only if all of it is a number that fits the type: "12x" stops at the x and fails,
// and an overflow sets error. from_chars skips no spaces and takes no plus sign, and it takes a
// minus only for signed types.
template <typename Number>
bool ParseInteger(std::string_view text, Number &out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

bool ParseRate(const std::string &text, double &out) {
    // strtod alone would also take leading spaces, signs, exponents, hex, "inf" and "nan"; this
    // check leaves only digits and dots.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos)
        return false;
    char *end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // "1.2.3" stops at the second dot and fails here, as does a lone ".". A run of digits too long
    // for a double becomes infinity, which isfinite refuses.
    return *end == '\0' && std::isfinite(out) && out >= 0;
}

std::string BadValue(std::string_view flag, const std::string &value, std::string_view what) {
    return "invalid value '" + value + "' for " + std::string(flag) + " (" + std::string(what) + ")";
}

}  // namespace

ParsedOptions ParseGameOptions(int argc, const char *const *argv) {
    ParsedOptions parsed;
    GameOptions &o = parsed.options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help, so a later fault can still set error alongside help.
            o.help = true;
            continue;
        }
        if (arg.substr(0, 2) != "--") {
            parsed.error = "unexpected argument '" + std::string(arg) + "' (try --help)";
            return parsed;
        }
        std::string_view flag = arg;
        std::string value;
        // Kept apart from value, so that "--dir=" counts as an empty value given inline and does
        // not swallow the next argument.
        bool inlineValue = false;
        // Splits at the first equals sign only, so "--trace=a=b" names the file "a=b".
        if (auto equals = arg.find('='); equals != std::string_view::npos) {
            flag = arg.substr(0, equals);
            value = std::string(arg.substr(equals + 1));
            inlineValue = true;
        }
        static constexpr std::string_view kFlags[] = {"--dir",       "--plugin",       "--frames", "--fps",
                                                      "--keys",      "--key-storm",    "--trace",
                                                      "--game-version", "--picture", "--fiber-stack"};
        // Checked before a value is taken, so a misspelt flag is reported as unknown rather than
        // as lacking a value. A new flag needs both an entry in kFlags and a branch below; with
        // the entry alone it would be accepted and ignored.
        bool known = false;
        for (auto candidate : kFlags)
            known = known || candidate == flag;
        if (!known) {
            parsed.error = "unknown option '" + std::string(flag) + "' (try --help)";
            return parsed;
        }
        if (!inlineValue) {
            if (i + 1 >= argc) {
                parsed.error = "option " + std::string(flag) + " needs a value";
                return parsed;
            }
            // The next argument is taken as it stands, even if it looks like a flag: "--dir --fps"
            // makes "--fps" the directory.
            value = argv[++i];
        }
        if (flag == "--dir" || flag == "--plugin" || flag == "--keys" || flag == "--trace") {
            if (value.empty()) {
                parsed.error = "option " + std::string(flag) + " needs a value";
                return parsed;
            }
            (flag == "--dir" ? o.dir : flag == "--plugin" ? o.plugin : flag == "--keys" ? o.keys : o.trace) = value;
        } else if (flag == "--frames") {
            std::uint64_t frames = 0;
            // Parsed in 64 bits and then limited, because the run hands frame numbers on as 32-bit
            // values; 4294967296 is refused. Zero is allowed and differs from leaving the option
            // out, which sets no limit.
            if (!ParseInteger(value, frames) || frames > 0xFFFFFFFFu) {
                parsed.error = BadValue(flag, value, "a number of frames, 0 or more");
                return parsed;
            }
            o.frames = frames;
        } else if (flag == "--fps") {
            if (!ParseRate(value, o.fps)) {
                parsed.error = BadValue(flag, value, "frames per second, 0 or more");
                return parsed;
            }
        } else if (flag == "--key-storm") {
            if (!ParseInteger(value, o.keyStorm)) {
                parsed.error = BadValue(flag, value, "a number of events, 0 or more");
                return parsed;
            }
        } else if (flag == "--picture") {
            const std::size_t colon = value.find(':');
            PictureRequest picture;
            // The missing colon is tested first, and the last test refuses an empty path. Only the
            // first colon splits, so "120:a:b.png" means frame 120 and the path "a:b.png".
            if (colon == std::string::npos || !ParseInteger(std::string_view(value).substr(0, colon), picture.frame) ||
                picture.frame == 0 || picture.frame > 0xFFFFFFFFu || colon + 1 == value.size()) {
                parsed.error = BadValue(flag, value, "FRAME:FILE, with a frame from 1");
                return parsed;
            }
            picture.path = value.substr(colon + 1);
            o.pictures.push_back(std::move(picture));
        } else if (flag == "--fiber-stack") {
            // At least a page for the guard below the stack and a little use.
            if (!ParseInteger(value, o.fiberStack) || o.fiberStack < 65536) {
                parsed.error = BadValue(flag, value, "a number of bytes, 65536 or more");
                return parsed;
            }
        } else if (flag == "--game-version") {
            if (!ParseInteger(value, o.gameVersion)) {
                parsed.error = BadValue(flag, value, "an integer");
                return parsed;
            }
        }
    }
    // Done after the loop because --frames may follow --picture. With --frames 100 a picture of
    // frame 100 passes and one of 101 is refused; without --frames there is no upper limit to
    // compare with.
    if (o.frames) {
        for (const PictureRequest &picture : o.pictures)
            if (picture.frame > *o.frames) {
                parsed.error = "--picture " + std::to_string(picture.frame) + ":" + picture.path +
                               " is after the last frame (" + std::to_string(*o.frames) + ")";
                return parsed;
            }
    }
    return parsed;
}

}  // namespace tolvane::game
