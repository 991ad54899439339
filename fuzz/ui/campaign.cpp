/*
 * Plays a feed of user actions against the main dialog on a headless display and stops at the
 * first broken invariant or when the feed runs dry. RunCampaign sets up the platform and one
 * warm-up run, and Campaign::run then starts the dialog again and again. Within a run, step is
 * queued on the display's script: it checks the invariants, asks the feed for an action, carries
 * it out and queues itself again. The message hook feeds the same Invariants object between those
 * checks.
 */
#include "fuzz/ui/campaign.h"

#include "platform/afx/win_app.h"
#include "platform/user/platform.h"

namespace uifuzz {
namespace {

class Campaign {
public:
    Campaign(display::HeadlessDisplay& screen, ActionFeed feed, const CampaignOptions& options)
            : screen_(screen), feed_(std::move(feed)), options_(options), driver_(screen),
              invariants_(screen, options.memoryLimit)
    {
        // The hook captures this, so it must not outlive the object; the destructor takes it out
        // again.
        user::SetMessageHook([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == WM_COMMAND || message == WM_NCCREATE || message == WM_NCDESTROY)
                invariants_.noteMessage(dialog(), hwnd, message, wParam, lParam);
        });
    }
    ~Campaign() { user::SetMessageHook(nullptr); }

    CampaignResult run();

private:
    void step();
    void picture();
    static CInspectorDlg* dialog() { return dynamic_cast<CInspectorDlg*>(AfxGetApp()->m_pMainWnd); }

    display::HeadlessDisplay& screen_;
    ActionFeed feed_;
    const CampaignOptions& options_;
    UiDriver driver_;
    Invariants invariants_;
    CampaignResult result_;
    bool fed_ = false;  // the feed has no more actions
    bool wasPicker_ = false;
};

void Campaign::picture()
{
    const std::string path =
        options_.shotFolder + "/" + options_.shotPrefix + "-" + std::to_string(result_.actions) + ".png";
    screen_.savePng(path);
}

void Campaign::step()
{
    // The first failure is kept. The check also refreshes what pickerOpen answers, so it has to
    // come before the lines below.
    if (result_.failure.empty()) result_.failure = invariants_.check(dialog());
    if (!result_.failure.empty()) return;  // no next step: every modal loop ends
    // Counts only the change from closed to open: a message box over an open picker adds nothing.
    if (invariants_.pickerOpen() && !wasPicker_) ++result_.pickers;
    wasPicker_ = invariants_.pickerOpen();
    // With shotEvery 50 the pictures come at 0, 50 and 100 actions; 0 turns them off and never
    // reaches the division.
    if (options_.shotEvery && result_.actions % options_.shotEvery == 0 && !options_.shotFolder.empty()) picture();

    Scene scene;
    scene.pickerOpen = invariants_.pickerOpen();
    for (HWND h : CaptionedWindows()) scene.minimized |= IsIconic(h) != FALSE;
    std::optional<Action> action = feed_(scene);
    if (!action) {
        fed_ = true;
        return;
    }
    // Written and flushed before the action runs, so that a crash leaves its cause as the
    // journal's last line.
    if (options_.journal) {
        std::fprintf(options_.journal, "%s\n", FormatAction(*action).c_str());
        std::fflush(options_.journal);
    }
    ++result_.actions;
    if (action->kind == ActionKind::Paste && PasteIsInvalid(action->arg[0])) invariants_.outsideBytes();
    driver_.perform(*action, dialog());
    screen_.addStep([this] { step(); });
}

CampaignResult Campaign::run()
{
    CWinApp* app = AfxGetApp();
    while (result_.failure.empty() && !fed_) {
        invariants_.sessionStarts();
        // A step queued by the last action may still wait if that action ended the dialog; adding
        // another would run two chains at once.
        if (screen_.scriptDone()) screen_.addStep([this] { step(); });
        ++result_.sessions;
        if (options_.journal)
            std::fprintf(options_.journal, "%s %llu\n", kRunMark, static_cast<unsigned long long>(result_.sessions));
        app->InitInstance();  // as the program runs it: the dialog, modally, once
        // Makes dialog() answer null until the next dialog is set.
        app->m_pMainWnd = nullptr;
        AfxFreeTemporaryObjects();
        if (result_.failure.empty()) result_.failure = invariants_.sessionEnded();
    }
    result_.events = driver_.eventCount();
    result_.editedRows = invariants_.editedRows();
    result_.opened = invariants_.opened();
    return result_;
}

}  // namespace

CampaignResult RunCampaign(ActionFeed feed, const CampaignOptions& options)
{
    auto display = std::make_unique<display::HeadlessDisplay>(1024, 768);
    display::HeadlessDisplay& screen = *display;
    user::Initialize(std::move(display));
    // What the window system makes once and keeps (shared icons, the caption
    // font) is made before counting what each run must give back: by a first
    // run that Escape ends, and the message boxes' icons.
    screen.addStep([&screen] { screen.pressKey(VK_ESCAPE); });
    AfxGetApp()->InitInstance();
    for (int id = 32512; id <= 32516; ++id) LoadIcon(nullptr, MAKEINTRESOURCE(id));  // IDI_APPLICATION .. IDI_ASTERISK
    // The Campaign is a temporary, gone at the end of this statement, so its hook is removed
    // before Shutdown.
    CampaignResult result = Campaign(screen, std::move(feed), options).run();
    user::Shutdown();
    return result;
}

}  // namespace uifuzz
