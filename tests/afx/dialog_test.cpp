// Dialogs: the modal run and how it ends, data exchange attaching a control
// before OnInitDialog returns, the default owner, the main window pointer,
// centring, and the common-dialog wrappers' owner and results.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/afx/afxdlgs.h"
#include "tests/afx/afx_fixture.h"
#include "tests/afx/dialog_test_ids.h"

namespace {

using afx_test::AfxTest;

constexpr UINT kOpenNested = 0x8101;
constexpr UINT kOpenColor = 0x8102;
constexpr UINT kOpenFont = 0x8103;
constexpr UINT kOpenFile = 0x8104;

std::vector<std::string> g_events;

class CRecordingList : public CListBox {
public:
    void PreSubclassWindow() override { g_events.push_back("PreSubclassWindow"); }
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override { mis->itemHeight = 20; }
};

class CTestDlg : public CDialog {
public:
    explicit CTestDlg(UINT id = IDD_TEST_DIALOG, CWnd* parent = nullptr) : CDialog(id, parent) {}
    static const MessageMap<CTestDlg> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }

    CRecordingList m_list;
    CTestDlg* m_pNested = nullptr;
    INT_PTR m_nestedResult = 0;
    INT_PTR m_pickResult = 0;
    COLORREF m_color = 0;

    void DoDataExchange(CDataExchange* pDX) override
    {
        if (GetDlgItem(IDC_TEST_LIST)) DDX_Control(pDX, IDC_TEST_LIST, m_list);
    }
    BOOL OnInitDialog() override
    {
        g_events.push_back("OnInitDialog starts");
        CDialog::OnInitDialog();
        g_events.push_back("base OnInitDialog returned");
        if (m_list.m_hWnd) m_list.AddString("");
        return TRUE;
    }
    void OnOpenNested()
    {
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
        CFontDialog dlg(nullptr, CF_EFFECTS | CF_SCREENFONTS, nullptr, &m_list);
        m_pickResult = dlg.DoModal();
    }
    void OnOpenFile()
    {
        CFileDialog dlg(TRUE, nullptr, nullptr, 0, "Gif Files (*.gif)|*.gif||");
        m_pickResult = dlg.DoModal();
    }
};
const MessageMap<CTestDlg> CTestDlg::messageMap{&CDialog::messageMap, {
    onCommand(kOpenNested, &CTestDlg::OnOpenNested),
    onCommand(kOpenColor, &CTestDlg::OnOpenColor),
    onCommand(kOpenFont, &CTestDlg::OnOpenFont),
    onCommand(kOpenFile, &CTestDlg::OnOpenFile),
}};

class DialogTest : public AfxTest {
protected:
    void SetUp() override
    {
        AfxTest::SetUp();
        g_events.clear();
    }
    void step(std::function<void()> f) { display().addStep(std::move(f)); }
    void clickControl(HWND dlg, int id)
    {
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
        step([&] { c.end(dlg.m_hWnd); });
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.m_hWnd, nullptr) << "the window is gone and the object detached";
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
    EXPECT_EQ(g_events, (std::vector<std::string>{"OnInitDialog starts", "PreSubclassWindow", "base OnInitDialog returned"}));
    EXPECT_EQ(measuredHeight, 20) << "the row added in OnInitDialog was measured by the attached object";
}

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
        ASSERT_NE(main.m_pNested, nullptr);
        nestedOwner = ::GetWindow(main.m_pNested->m_hWnd, GW_OWNER);
        mainWindow = main.m_hWnd;
        mainEnabledDuringNested = main.IsWindowEnabled();
        display().pressKey(VK_ESCAPE);
    });
    step([&] { display().pressKey(VK_ESCAPE); });
    EXPECT_EQ(main.DoModal(), IDCANCEL);
    EXPECT_EQ(main.m_nestedResult, IDCANCEL);
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_EQ(nestedOwner, mainWindow);
    EXPECT_FALSE(mainEnabledDuringNested) << "the owner waits for the nested dialog";
    EXPECT_EQ(app.m_pMainWnd, nullptr);

    const RECT work = display().workArea();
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
            pickerOwner = picker != main.m_hWnd ? ::GetWindow(picker, GW_OWNER) : nullptr;
            mainWindow = main.m_hWnd;
            display().pressKey(c.key);
        });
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
