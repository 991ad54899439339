// Dialogs: the modal run and how it ends, data exchange attaching a control
// before OnInitDialog returns, the default owner, the main window pointer,
// centring, and the common-dialog wrappers' owner and results.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/afx/afxdlgs.h"
#include "tests/afx/afx_fixture.h"
#include "tests/afx/dialog_test_ids.h"

namespace {

using afx_test::AfxTest;

// Posted as the wParam of WM_COMMAND. Each value fits the low word, so the notification code in
// the high word stays zero, as in a menu command, and the onCommand rows can match.
constexpr UINT kOpenNested = 0x8101;
constexpr UINT kOpenColor = 0x8102;
constexpr UINT kOpenFont = 0x8103;
constexpr UINT kOpenFile = 0x8104;
constexpr UINT kValidate = 0x8105;

// Shared by the list and the dialog, so the order of their entries shows when the control was
// attached. SetUp empties it once per test, not per case.
std::vector<std::string> g_events;

// Its overrides run only for a window attached to the object, so each leaves a trace the tests can
// see: an entry in g_events, or a row height of 20.
class CRecordingList : public CListBox {
public:
    void PreSubclassWindow() override { g_events.push_back("PreSubclassWindow"); }
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override { mis->itemHeight = 20; }
};

// Serves as main, nested and modeless dialog over two templates with different controls. Tests
// drive it by posting the command ids above and read the outcome from its public members after the
// run.
class CTestDlg : public CDialog {
public:
    explicit CTestDlg(UINT id = IDD_TEST_DIALOG, CWnd* parent = nullptr) : CDialog(id, parent) {}
    static const MessageMap<CTestDlg> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }

    CRecordingList m_list;
    // Points at a local of OnOpenNested, so it is non-null only while the nested dialog runs. Only
    // a step executed during that run may use it.
    CTestDlg* m_pNested = nullptr;
    INT_PTR m_nestedResult = 0;
    // Zero is neither IDOK nor IDCANCEL, so a picker that never ran cannot pass for one that
    // ended.
    INT_PTR m_pickResult = 0;
    COLORREF m_color = 0;

    int m_number = 7;
    CString m_text = "seven";
    // Starts at -1, which equals neither TRUE nor FALSE: a validate command that never arrived
    // fails both kinds of case.
    BOOL m_validated = -1;

    void DoDataExchange(CDataExchange* pDX) override
    {
        // One exchange serves both templates, so each row runs only if its control exists. The
        // nested template has no list, and its runs record no PreSubclassWindow.
        if (GetDlgItem(IDC_TEST_LIST)) DDX_Control(pDX, IDC_TEST_LIST, m_list);
        if (GetDlgItem(IDC_TEST_EDIT)) DDX_Text(pDX, IDC_TEST_EDIT, m_number);
    }
    void OnValidate() { m_validated = UpdateData(TRUE); }
    BOOL OnInitDialog() override
    {
        g_events.push_back("OnInitDialog starts");
        // The base class runs the first exchange, UpdateData(FALSE). The list is attached and the
        // field filled inside this call, so both are ready for the lines after it.
        CDialog::OnInitDialog();
        g_events.push_back("base OnInitDialog returned");
        // Must follow the base call, since m_list has no window before it. The added row gives the
        // list a height to ask the attached object for.
        if (m_list.m_hWnd) m_list.AddString("");
        return TRUE;
    }
    void OnOpenNested()
    {
        // No parent is passed, so the owner has to come from the application's main window.
        // DoModal then blocks inside this command handler, and the outer dialog resumes only when
        // the nested one ends.
        CTestDlg nested(IDD_NESTED_DIALOG);
        m_pNested = &nested;
        m_nestedResult = nested.DoModal();
        m_pNested = nullptr;
    }
    void OnOpenColor()
    {
        CColorDialog dlg(RGB(10, 20, 30));
        m_pickResult = dlg.DoModal();
        m_color = dlg.GetColor();
    }
    void OnOpenFont()
    {
        // The parent given is a child control, yet the test expects the picker to be owned by the
        // top-level dialog that contains it.
        CFontDialog dlg(nullptr, CF_EFFECTS | CF_SCREENFONTS, nullptr, &m_list);
        m_pickResult = dlg.DoModal();
    }
    void OnOpenFile()
    {
        // The filter is made of description and pattern pairs separated by bars, with a double bar
        // closing the list.
        CFileDialog dlg(TRUE, nullptr, nullptr, 0, "Gif Files (*.gif)|*.gif||");
        m_pickResult = dlg.DoModal();
    }
};
// Chaining to CDialog's table keeps the inherited handling of IDOK and IDCANCEL, which the rows
// here do not list.
const MessageMap<CTestDlg> CTestDlg::messageMap{&CDialog::messageMap,
                                                {
                                                    onCommand(kOpenNested, &CTestDlg::OnOpenNested),
                                                    onCommand(kOpenColor, &CTestDlg::OnOpenColor),
                                                    onCommand(kOpenFont, &CTestDlg::OnOpenFont),
                                                    onCommand(kOpenFile, &CTestDlg::OnOpenFile),
                                                    onCommand(kValidate, &CTestDlg::OnValidate),
                                                }};

class DialogTest : public AfxTest {
protected:
    void SetUp() override
    {
        AfxTest::SetUp();
        g_events.clear();
    }
    // DoModal blocks, so whatever should happen during the run is queued first and runs in order
    // from inside it. The lambdas capture locals by reference, and those must outlive the run.
    void step(std::function<void()> f) { display().addStep(std::move(f)); }
    void clickControl(HWND dlg, int id)
    {
        // GetWindowRect gives screen coordinates, and the click lands on the midpoint: edges at
        // 100 and 150 give 125.
        RECT rc{};
        ::GetWindowRect(::GetDlgItem(dlg, id), &rc);
        display().click((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    CWinApp app{"dialog tests"};
};

TEST_F(DialogTest, DoModalReturnsHowTheDialogWasEnded)
{
    struct Case {
        const char* name;
        std::function<void(HWND)> end;
        INT_PTR result;
    };
    const Case cases[] = {
        {"OK button", [this](HWND dlg) { clickControl(dlg, IDOK); }, IDOK},
        {"Enter", [this](HWND) { display().pressKey(VK_RETURN); }, IDOK},
        {"Cancel button", [this](HWND dlg) { clickControl(dlg, IDCANCEL); }, IDCANCEL},
        {"Escape", [this](HWND) { display().pressKey(VK_ESCAPE); }, IDCANCEL},
        {"close box", [this](HWND dlg) { display().closeWindow(desktopWindowOf(dlg)); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestDlg dlg;
        // The handle is read when the step runs. Taken here, before DoModal creates the window, it
        // would still be null.
        step([&] { c.end(dlg.m_hWnd); });
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.m_hWnd, nullptr) << "the window is gone and the object detached";
        // The list window is destroyed along with its parent, so the member object must have let
        // go of its handle too.
        EXPECT_EQ(dlg.m_list.m_hWnd, nullptr);
    }
}

TEST_F(DialogTest, DataExchangeAttachesTheControlOnceBeforeOnInitDialogReturns)
{
    CTestDlg dlg;
    int measuredHeight = 0;
    step([&] {
        measuredHeight = dlg.m_list.GetItemHeight(0);
        dlg.UpdateData(TRUE);  // a later exchange leaves the attached control alone
        display().pressKey(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The extra UpdateData and the exchange made by OK both pass through DDX_Control again. A
    // second attachment would show as another PreSubclassWindow entry.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"OnInitDialog starts", "PreSubclassWindow", "base OnInitDialog returned"}));
    EXPECT_EQ(measuredHeight, 20) << "the row added in OnInitDialog was measured by the attached object";
}

TEST_F(DialogTest, ANumberFieldTakesAWholeNumberAndSaysSoOtherwise)
{
    struct Case {
        const char* typed;
        BOOL accepted;
        int number;
    };
    // Blanks around the number are accepted, but trailing letters, an empty field and a value
    // beyond the int maximum of 2147483647 are refused. A refusal leaves m_number at its initial
    // 7.
    const Case cases[] = {
        {" 42 ", TRUE, 42}, {"-5", TRUE, -5}, {"12x", FALSE, 7}, {"", FALSE, 7}, {"99999999999", FALSE, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CTestDlg dlg(IDD_NESTED_DIALOG);
        CString shownFirst;
        HWND messageBox = nullptr;
        HWND dialogWindow = nullptr;
        HWND messageBoxOwner = nullptr;
        step([&] {
            dlg.GetDlgItemText(IDC_TEST_EDIT, shownFirst);
            dlg.SetDlgItemText(IDC_TEST_EDIT, c.typed);
            // Posted rather than sent, so this step finishes before the exchange starts. For bad
            // input the exchange blocks in a message box, which the next step answers.
            dlg.PostMessage(WM_COMMAND, kValidate);
        });
        if (!c.accepted) {
            // Queued only when a box is expected. Without one, its Enter would reach the dialog
            // and press OK.
            step([&] {
                messageBox = ::GetActiveWindow();  // the answer to bad input
                messageBoxOwner = ::GetWindow(messageBox, GW_OWNER);
                dialogWindow = dlg.m_hWnd;
                display().pressKey(VK_RETURN);
            });
        }
        // Cancelling runs no exchange, so m_number and m_validated keep what the validate command
        // left. OK would validate a second time and raise another box for bad input.
        step([&] { display().pressKey(VK_ESCAPE); });
        dlg.DoModal();
        EXPECT_STREQ(shownFirst, "7") << "UpdateData(FALSE) filled the field";
        EXPECT_EQ(dlg.m_validated, c.accepted);
        EXPECT_EQ(dlg.m_number, c.number);
        if (!c.accepted) {
            // Shows that the step ran. Otherwise both handles would be null and the owner
            // comparison below would pass without testing anything.
            ASSERT_NE(dialogWindow, nullptr);
            EXPECT_NE(messageBox, dialogWindow);
            EXPECT_EQ(messageBoxOwner, dialogWindow);
        }
    }
}

// The number field held to 1..10 by DDV_MinMaxInt.
class CRangeDlg : public CTestDlg {
public:
    CRangeDlg() : CTestDlg(IDD_NESTED_DIALOG) {}
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The transfer comes first because the range check works on the value just stored and, on
        // failure, returns the focus to the control last exchanged. Typing 11 sets m_number to 11
        // before it is refused.
        CTestDlg::DoDataExchange(pDX);
        DDV_MinMaxInt(pDX, m_number, 1, 10);
    }
};

// A number outside the range is answered with the framework's message, and
// OK leaves the dialog open on the field, its text selected; one inside ends it.
TEST_F(DialogTest, MinMaxIntValidationKeepsTheDialogOpenOnAValueOutsideTheRange)
{
    // The result is how the run finally ends. A refused number keeps the dialog open, so IDCANCEL
    // comes from the Escape in the last step, and it also decides whether the two extra steps are
    // queued.
    struct Case {
        const char* typed;
        INT_PTR result;
        int number;
    };
    // the exchange stores the number before the validation refuses it, as the framework does
    const Case cases[] = {
        {"1", IDOK, 1}, {"10", IDOK, 10}, {"0", IDCANCEL, 0}, {"11", IDCANCEL, 11}, {"-4", IDCANCEL, -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CRangeDlg dlg;
        std::string said;
        bool openOnTheField = false;
        step([&] {
            dlg.SetDlgItemText(IDC_TEST_EDIT, c.typed);
            display().pressKey(VK_RETURN);
        });
        if (c.result == IDCANCEL) {
            step([&] {
                const HWND box = ::GetActiveWindow();
                // The message is the text of one of the box's child windows. Matching its first
                // word passes over the other children, such as the button.
                for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
                    char text[128] = {};
                    ::GetWindowText(child, text, sizeof text);
                    if (std::string(text).find("Please") == 0) said = text;
                }
                display().pressKey(VK_RETURN);
            });
            step([&] {
                // Starting at 1 keeps an unanswered EM_GETSEL from looking like a selection that
                // begins at 0. With 11 typed, a full selection reads 0 to 2.
                DWORD start = 1, end = 0;
                ::SendDlgItemMessage(dlg.m_hWnd, IDC_TEST_EDIT, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                     reinterpret_cast<LPARAM>(&end));
                openOnTheField = dlg.IsWindowVisible() && ::GetFocus() == dlg.GetDlgItem(IDC_TEST_EDIT)->m_hWnd &&
                    start == 0 && end == std::strlen(c.typed);
                display().pressKey(VK_ESCAPE);
            });
        }
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.m_number, c.number);
        if (c.result == IDCANCEL) {
            EXPECT_EQ(said, "Please enter an integer between 1 and 10.");
            EXPECT_TRUE(openOnTheField);
        }
    }
}

// A dialog whose PreTranslateMessage records the keys it is offered and,
// as a case asks, takes Enter itself or leaves out the base class.
class CFilteringDlg : public CTestDlg {
public:
    enum class Filter { Base, TakesEnter, SkipsBase };
    explicit CFilteringDlg(Filter filter) : m_filter(filter) {}
    BOOL PreTranslateMessage(MSG* msg) override
    {
        // Recorded before the filter decides, so all three cases expect the same single Enter.
        if (msg->message == WM_KEYDOWN) m_keys.push_back(static_cast<int>(msg->wParam));
        // TRUE reports the message as handled: it is not dispatched, and the base class never sees
        // the key.
        if (m_filter == Filter::TakesEnter && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) return TRUE;
        // FALSE lets the loop dispatch the key as ordinary input, but the base class's dialog keys
        // are skipped, so Enter presses nothing.
        if (m_filter == Filter::SkipsBase) return FALSE;
        return CTestDlg::PreTranslateMessage(msg);
    }
    Filter m_filter;
    std::vector<int> m_keys;
};

// The modal run offers every message to PreTranslateMessage before it is
// dispatched, and the dialog's keyboard handling is the base class's part of
// it: Enter presses OK only where the base class runs.
TEST_F(DialogTest, TheModalRunOffersEachMessageToPreTranslateMessageFirst)
{
    struct Case {
        const char* name;
        CFilteringDlg::Filter filter;
        INT_PTR result;
    };
    const Case cases[] = {
        {"the base class: Enter presses OK", CFilteringDlg::Filter::Base, IDOK},
        {"Enter taken: the close box ends it", CFilteringDlg::Filter::TakesEnter, IDCANCEL},
        {"no base class: no dialog keys, the close box ends it", CFilteringDlg::Filter::SkipsBase, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFilteringDlg dlg(c.filter);
        // Both inputs are queued together. Where Enter presses OK the dialog ends with IDOK first;
        // in the other two cases it survives Enter and the close box ends it.
        step([&] {
            display().pressKey(VK_RETURN);
            display().closeWindow(desktopWindowOf(dlg.m_hWnd));
        });
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.m_keys, (std::vector<int>{VK_RETURN}));
    }
}

std::vector<UINT> g_offered;  // what a modal window's PreTranslateMessage was offered

class CModalWindow : public CWnd {
public:
    static const MessageMap<CModalWindow> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }
    LRESULT OnEnd(WPARAM wParam, LPARAM)
    {
        EndModalLoop(static_cast<int>(wParam));
        return 0;
    }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        // Lower numbers, such as paint messages, are left out, so the list holds just what the
        // test posts. WM_APP lies above WM_USER and would be recorded if it were offered.
        if (msg->message >= WM_USER) g_offered.push_back(msg->message);
        return msg->message == WM_USER + 1;  // taken: never dispatched
    }
};
const MessageMap<CModalWindow> CModalWindow::messageMap{&CWnd::messageMap, {on(WM_USER, &CModalWindow::OnEnd)}};

// RunModalLoop runs until EndModalLoop, whose result it returns; WM_QUIT ends
// it with -1 and goes on to the loop outside; MLF_SHOWONIDLE shows the window
// once the queue is empty.
TEST_F(DialogTest, RunModalLoopEndsWithEndModalLoopOrTheQuitRequest)
{
    CModalWindow wnd;
    // Created without WS_VISIBLE, which the MLF_SHOWONIDLE check at the end depends on.
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "modal", WS_OVERLAPPED | WS_CAPTION, 100, 100, 200, 100, nullptr, nullptr));
    g_offered.clear();
    // The first message is taken and never dispatched, the second ends the loop with its wParam of
    // 5, and the third must still be queued when the loop returns.
    wnd.PostMessage(WM_USER + 1, 9);
    wnd.PostMessage(WM_USER, 5);
    wnd.PostMessage(WM_APP, 6);
    EXPECT_EQ(wnd.RunModalLoop(), 5);
    EXPECT_EQ(g_offered, (std::vector<UINT>{WM_USER + 1, WM_USER}));
    MSG m;
    ASSERT_TRUE(::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_APP) << "left for the loop outside";

    ::PostQuitMessage(3);
    EXPECT_EQ(wnd.RunModalLoop(), -1);
    // Fetches the exit code 3 that the -1 did not carry. Removing the message also keeps it from
    // ending the next modal run.
    ASSERT_TRUE(::PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(m.wParam, 3u);

    bool visibleWhenIdle = false;
    step([&] {
        visibleWhenIdle = wnd.IsWindowVisible();
        wnd.PostMessage(WM_USER, 8);
    });
    EXPECT_FALSE(wnd.IsWindowVisible());
    EXPECT_EQ(wnd.RunModalLoop(MLF_SHOWONIDLE), 8);
    EXPECT_TRUE(visibleWhenIdle);
}

TEST_F(DialogTest, AModelessDialogTakesItsKeysThroughPreTranslateMessageAndGoesWithItsObject)
{
    // Kept outside the block so that the handle can still be tested after the dialog object is
    // destroyed.
    HWND hwnd = nullptr;
    {
        CTestDlg dlg(IDD_NESTED_DIALOG);
        ASSERT_TRUE(dlg.Create(IDD_NESTED_DIALOG));
        hwnd = dlg.m_hWnd;
        EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &dlg);
        EXPECT_EQ(g_events, (std::vector<std::string>{"OnInitDialog starts", "base OnInitDialog returned"}));
        EXPECT_FALSE(dlg.Create(IDD_NESTED_DIALOG)) << "it has its window already";
        // No modal loop runs here, so the test builds the key message itself and offers it as a
        // message loop would, addressed to the control with the focus.
        MSG escape;
        escape.hwnd = ::GetFocus();
        escape.message = WM_KEYDOWN;
        escape.wParam = VK_ESCAPE;
        EXPECT_TRUE(dlg.PreTranslateMessage(&escape));
        pump();
        // Ending a modeless dialog only hides it. The window is destroyed with the object, as the
        // check after the block confirms.
        EXPECT_FALSE(::IsWindowVisible(hwnd)) << "Escape ended it";
    }
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(DialogTest, TheApplicationIsNamedAfterTheProgramUnlessGivenAName)
{
    CWinApp unnamed;
    EXPECT_STREQ(unnamed.m_pszAppName, "test_afx");
    EXPECT_EQ(AfxGetApp(), &unnamed) << "the last one made";
    EXPECT_STREQ(app.m_pszAppName, "dialog tests");
    // the program's own templates, then the platform's
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(IDD_TEST_DIALOG), RT_DIALOG), ::GetModuleHandle(nullptr));
}

// No steps are queued, since a dialog that cannot be created must return without running a loop.
// -1 cannot be confused with a button's id.
TEST_F(DialogTest, ADialogThatCannotBeMadeReturnsMinusOne)
{
    CTestDlg missing(IDD_MISSING_DIALOG);
    EXPECT_EQ(missing.DoModal(), -1);
    CDialog none;
    EXPECT_EQ(none.DoModal(), -1);
}

TEST_F(DialogTest, TheMainDialogIsCentredOwnsDialogsWithoutAParentAndIsForgottenAtItsEnd)
{
    CTestDlg main;
    // Set before the dialog has a window. The nested dialog looks for its owner during the run,
    // when the handle exists, and the pointer must be null again once the main window is gone.
    app.m_pMainWnd = &main;
    CRect mainRect;
    HWND nestedOwner = nullptr;
    HWND mainWindow = nullptr;
    BOOL mainEnabledDuringNested = TRUE;
    step([&] {
        main.GetWindowRect(mainRect);
        main.PostMessage(WM_COMMAND, kOpenNested);
    });
    step([&] {
        // A failure here leaves only this lambda, not the test. The later check of mainWindow is
        // needed so that two null handles do not compare equal.
        ASSERT_NE(main.m_pNested, nullptr);
        nestedOwner = ::GetWindow(main.m_pNested->m_hWnd, GW_OWNER);
        mainWindow = main.m_hWnd;
        mainEnabledDuringNested = main.IsWindowEnabled();
        display().pressKey(VK_ESCAPE);
    });
    // The previous Escape ended just the nested dialog and let OnOpenNested return; this one ends
    // the main dialog.
    step([&] { display().pressKey(VK_ESCAPE); });
    EXPECT_EQ(main.DoModal(), IDCANCEL);
    EXPECT_EQ(main.m_nestedResult, IDCANCEL);
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_EQ(nestedOwner, mainWindow);
    EXPECT_FALSE(mainEnabledDuringNested) << "the owner waits for the nested dialog";
    EXPECT_EQ(app.m_pMainWnd, nullptr);

    const RECT work = display().workArea();
    // Half the space left over goes before the window: a work area from 0 to 800 and a width of
    // 300 give 250. Integer division drops an odd pixel, so a width of 301 gives 249.
    EXPECT_EQ(mainRect.left, work.left + (work.right - work.left - mainRect.Width()) / 2);
    EXPECT_EQ(mainRect.top, work.top + (work.bottom - work.top - mainRect.Height()) / 2);
}

TEST_F(DialogTest, CommonDialogsAreOwnedByTheMainWindowAndReportTheirEnding)
{
    struct Case {
        const char* name;
        UINT command;
        int key;
        INT_PTR result;
    };
    const Case cases[] = {
        {"colour, confirmed", kOpenColor, VK_RETURN, IDOK},
        {"colour, cancelled", kOpenColor, VK_ESCAPE, IDCANCEL},
        {"font, parent a child control", kOpenFont, VK_ESCAPE, IDCANCEL},
        {"open file", kOpenFile, VK_ESCAPE, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestDlg main;
        app.m_pMainWnd = &main;
        HWND pickerOwner = nullptr;
        HWND mainWindow = nullptr;
        step([&] { main.PostMessage(WM_COMMAND, c.command); });
        step([&] {
            const HWND picker = ::GetActiveWindow();
            // If no picker opened, the active window is the main dialog itself. Recording null
            // then makes the owner comparison fail.
            pickerOwner = picker != main.m_hWnd ? ::GetWindow(picker, GW_OWNER) : nullptr;
            mainWindow = main.m_hWnd;
            display().pressKey(c.key);
        });
        // Runs after the picker has closed and ends the main dialog, so DoModal's own result tells
        // nothing about the case and is not checked.
        step([&] { display().pressKey(VK_ESCAPE); });
        main.DoModal();
        EXPECT_EQ(main.m_pickResult, c.result);
        ASSERT_NE(mainWindow, nullptr);
        EXPECT_EQ(pickerOwner, mainWindow);
        if (c.command == kOpenColor && c.result == IDOK) {
            EXPECT_EQ(main.m_color, RGB(10, 20, 30)) << "confirmed unchanged: the initial colour";
        }
    }
}

}  // namespace
