// The program's start: display, window system, application object.
#include "platform/afx/startup.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/access/access.h"
#include "platform/afx/handle_maps.h"
#include "platform/afx/win_app.h"
#include "platform/display/display_choice.h"
#include "platform/gdi/font_resolver.h"
#include "platform/gdi/glyph_store.h"
#include "platform/user/first_frame.h"
#include "platform/user/platform.h"

namespace {

std::string BaseName(const char* path)
{
    const std::string_view p = path ? path : "";
    const auto slash = p.rfind('/');
    // "/usr/bin/tool" gives "tool"; a path without a slash is returned whole, and a null path
    // gives "".
    return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

// Saves the headless screen once: when input first runs out, or at the end.
class Screenshot {
public:
    Screenshot(display::HeadlessDisplay* screen, std::string path, std::string program)
            : m_screen(screen), m_path(std::move(path)), m_program(std::move(program))
    {
    }
    bool wanted() const { return m_screen && !m_path.empty(); }
    bool failed() const { return m_failed; }
    void take()
    {
        if (!wanted() || m_taken) return;
        m_taken = true;
        if (!m_screen->savePng(m_path)) {
            m_failed = true;
            std::fprintf(stderr, "%s: could not write the screenshot to %s\n", m_program.c_str(), m_path.c_str());
        }
    }

private:
    // Not owned: it belongs to the display handed to user::Initialize, so the last take() comes
    // before user::Shutdown. Null on any display but the headless one.
    display::HeadlessDisplay* m_screen;
    std::string m_path;
    std::string m_program;
    bool m_taken = false;
    bool m_failed = false;
};

// With no session bus named and none where the session keeps it, libdbus (in
// the accessibility bridge) launches one through dbus-x11's dbus-launch, and
// that bus outlives the program: the program starts none of its own
// ("disabled:" names no bus). Set before a second thread runs, as setenv must
// be.
void NeverLaunchASessionBus()
{
    if (const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS"); named && *named) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string own = runtime && *runtime ? "unix:path=" + std::string(runtime) + "/bus" : "disabled:";
    setenv("DBUS_SESSION_BUS_ADDRESS", own.c_str(), 1);
}

}  // namespace

int AfxWinMain(int argc, char** argv)
{
    const std::string program = BaseName(argc > 0 ? argv[0] : nullptr);
    CWinApp* app = AfxGetApp();
    if (!app) {
        std::fprintf(stderr, "%s: the program has no application object\n", program.c_str());
        return 1;
    }
    NeverLaunchASessionBus();
    // fontconfig takes milliseconds to read its configuration and caches, and
    // FreeType to load. The first text needs only what an earlier run stored
    // of its answers, checked while the display connects (FreeType loads
    // then too); without them, fontconfig reads until the first text is
    // measured.
    gdi::UseStoredAnswers(gdi::StoredAnswersPath());
    gdi::UseStoredGlyphs(gdi::CacheFilePath("glyphs"));
    display::DisplayChoice choice = display::ChooseDisplay(program);
    if (!choice.display) {
        std::fprintf(stderr, "%s\n", choice.error.c_str());
        return 2;
    }
    display::HeadlessDisplay* headless = choice.headless;
    Screenshot screenshot(headless, choice.screenshotPath, program);
    if (screenshot.wanted()) {
        // the first time the program waits for input: the picture, then Escape
        headless->addStep([&screenshot, headless] {
            screenshot.take();
            headless->pressKey(VK_ESCAPE);
        });
    }

    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    user::Initialize(std::move(choice.display));
    app->SetProgramInfo(argc > 0 ? argv[0] : nullptr, commandLine);
    a11y::Start(app->m_pszAppName);
    // What the start learnt of fonts is saved once the first frame is out (the
    // program may be ended at any time after), and again at the end for what
    // was learnt since.
    user::AfterFirstFrame(gdi::SaveFontAnswers);
    user::AfterFirstFrame(gdi::SaveStoredGlyphs);

    int status = 0;
    if (app->InitInstance()) {
        status = app->Run();
    } else {
        // no message loop: the program ends here, successfully
        if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
        app->ExitInstance();
    }
    screenshot.take();
    gdi::SaveStoredGlyphs();
    AfxFreeTemporaryObjects();
    a11y::Stop();
    user::Shutdown();
    gdi::SaveFontAnswers();  // what the run learnt after its first frame
    gdi::AwaitSavedFontAnswers();
    return screenshot.failed() ? 1 : status;
}
