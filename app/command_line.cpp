/*
 * Turns the arguments into a finished answer, an exit status plus the text for both output
 * streams, and leaves printing and exiting to the caller. The scan runs left to right and returns
 * at the first argument that begins with a dash, so whatever follows it goes unread. For --version
 * it calls VersionText, which formats the number held in the program's own resources; an empty
 * result there becomes a failure answer.
 */
#include "app/command_line.h"

#include <string_view>

#include "platform/winapi.h"

namespace {

// Carries its own newline because it also closes the unknown-option message, which adds none.
constexpr const char* kUsage = "Usage: morrowquill [--help | --version]\n";

constexpr const char* kHelp = "Opens Morrowquill's inspector dialog: the properties of a push button,\n"
                              "each editable in place. OK, Cancel, Escape or the close box end it.\n"
                              "\n"
                              "Options:\n"
                              "  --help     show this help and exit\n"
                              "  --version  show the version and exit\n"
                              "\n"
                              "Environment:\n"
                              "  DISPLAY                 the X display to open the dialog on\n"
                              "  WAYLAND_DISPLAY         the Wayland display, where there is no X display\n"
                              "  MORROWQUILL_DISPLAY     x11: the X11 driver, the default wherever DISPLAY\n"
                              "                          is reachable; wayland: the Wayland driver, the\n"
                              "                          default for a session with only WAYLAND_DISPLAY;\n"
                              "                          headless: an in-memory screen (1024x768)\n"
                              "  MORROWQUILL_SCREENSHOT  with the headless screen: save a PNG picture to\n"
                              "                          this file once the dialog is idle, then close it\n"
                              "  MORROWQUILL_SCALE       1 to 4: draw everything that many times larger,\n"
                              "                          for a HiDPI screen; by default the desktop's\n"
                              "                          Xft.dpi decides (192 dpi gives 2)\n"
                              "  NO_AT_BRIDGE            1: do not join the desktop's accessibility bus\n"
                              "\n"
                              "With no display reachable it says so in one line and exits with status 2.\n";

}  // namespace

std::optional<CommandLineAnswer> AnswerCommandLine(int argc, const char* const* argv)
{
    // Starts at 1 to pass over the program name; with no further arguments the answer is nullopt.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The empty test must come first, since arg[0] on an empty view is undefined. A lone "-"
        // is not skipped and ends as an unknown option.
        if (arg.empty() || arg[0] != '-') continue;
        if (arg == "--help") return CommandLineAnswer{0, std::string(kUsage) + "\n" + kHelp, ""};
        if (arg == "--version") {
            const std::string version = VersionText();
            if (version.empty()) return CommandLineAnswer{1, "", "morrowquill: the program has no version resource\n"};
            return CommandLineAnswer{0, version + "\n", ""};
        }
        return CommandLineAnswer{2, "", "morrowquill: unknown option " + std::string(arg) + "; " + kUsage};
    }
    return std::nullopt;
}

std::string VersionText()
{
    const HRSRC res = FindResource(nullptr, MAKEINTRESOURCE(VS_VERSION_INFO), RT_VERSION);
    const void* block = res ? LockResource(LoadResource(nullptr, res)) : nullptr;
    void* value = nullptr;
    UINT length = 0;
    // The path "\" asks for the root block, the fixed-size version record. The length test keeps
    // the reads below from running past a shorter block.
    if (!block || !VerQueryValue(block, "\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) return "";
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    return "Morrowquill " + std::to_string(HIWORD(fixed->dwProductVersionMS)) + "." +
        std::to_string(LOWORD(fixed->dwProductVersionMS)) + "." + std::to_string(HIWORD(fixed->dwProductVersionLS)) +
        "." + std::to_string(LOWORD(fixed->dwProductVersionLS));
}
