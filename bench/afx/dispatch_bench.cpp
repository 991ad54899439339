// What a message costs on its way through the framework: a row found in a
// chained table, a notification reflected to the child, a measure request
// passed to the control, against the window system's own dispatch.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/afx/afxwin.h"
#include "platform/display/headless/headless_display.h"
#include "platform/user/platform.h"

namespace {

// Gives the handlers a visible side effect. It runs on across benchmarks and is never reset, so
// its value is not a result.
int g_handled = 0;

// Serves three benchmarks: its table has one reflected row for the notification, MeasureItem
// answers the measure request, and LB_GETCOUNT has no row here at all.
class CBenchList : public CListBox {
public:
    static const MessageMap<CBenchList> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }
    void OnSelChange() { ++g_handled; }
    // A constant height keeps the handler's own work negligible, leaving the route to it as the
    // cost.
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override { mis->itemHeight = 20; }
};
const MessageMap<CBenchList> CBenchList::messageMap{&CListBox::messageMap,
                                                    {
                                                        onReflected(LBN_SELCHANGE, &CBenchList::OnSelChange),
                                                    }};

// A table of 16 rows whose last row is the one asked for, over CWnd's.
class CBenchWindow : public CWnd {
public:
    static const MessageMap<CBenchWindow> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }
    // Returns the running count, so the sender receives a value that changes with every call.
    LRESULT OnUser(WPARAM, LPARAM) { return ++g_handled; }
};
// The rows share one handler and differ just in message number, so a front-to-back search passes
// fifteen rows before WM_USER + 16. Adding a row after it would change what BM_LastOfSixteenRows
// measures.
const MessageMap<CBenchWindow> CBenchWindow::messageMap{&CWnd::messageMap,
                                                        {
                                                            on(WM_USER + 1, &CBenchWindow::OnUser),
                                                            on(WM_USER + 2, &CBenchWindow::OnUser),
                                                            on(WM_USER + 3, &CBenchWindow::OnUser),
                                                            on(WM_USER + 4, &CBenchWindow::OnUser),
                                                            on(WM_USER + 5, &CBenchWindow::OnUser),
                                                            on(WM_USER + 6, &CBenchWindow::OnUser),
                                                            on(WM_USER + 7, &CBenchWindow::OnUser),
                                                            on(WM_USER + 8, &CBenchWindow::OnUser),
                                                            on(WM_USER + 9, &CBenchWindow::OnUser),
                                                            on(WM_USER + 10, &CBenchWindow::OnUser),
                                                            on(WM_USER + 11, &CBenchWindow::OnUser),
                                                            on(WM_USER + 12, &CBenchWindow::OnUser),
                                                            on(WM_USER + 13, &CBenchWindow::OnUser),
                                                            on(WM_USER + 14, &CBenchWindow::OnUser),
                                                            on(WM_USER + 15, &CBenchWindow::OnUser),
                                                            on(WM_USER + 16, &CBenchWindow::OnUser),
                                                        }};

// Keeps the window system up for one benchmark run. Declare it before any window object: locals
// are destroyed in reverse order, so the windows then go while the system is still running.
struct Platform {
    Platform() { user::Initialize(std::make_unique<display::HeadlessDisplay>()); }
    ~Platform()
    {
        // The framework's temporary objects are released first, while the window system they refer
        // to still exists.
        AfxFreeTemporaryObjects();
        user::Shutdown();
    }
};

// The baseline: a bare list box with no framework object attached, sent the same LB_GETCOUNT as
// the next benchmark, so the difference between the two is the framework's share.
void BM_WindowSystemOnly(benchmark::State& state)
{
    Platform platform;
    const HWND plain = ::CreateWindowEx(0, "ListBox", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(::SendMessage(plain, LB_GETCOUNT, 0, 0));
    ::DestroyWindow(plain);
}
BENCHMARK(BM_WindowSystemOnly);

// The class's own table has no match for the message, so the lookup has to go on along the chain
// to the base tables before the list box can answer.
void BM_UnlistedMessageThroughTheTables(benchmark::State& state)
{
    Platform platform;
    CBenchList list;
    list.CreateEx(0, "ListBox", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(list.SendMessage(LB_GETCOUNT));
}
BENCHMARK(BM_UnlistedMessageThroughTheTables);

void BM_LastOfSixteenRows(benchmark::State& state)
{
    Platform platform;
    CBenchWindow wnd;
    wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(wnd.SendMessage(WM_USER + 16));
}
BENCHMARK(BM_LastOfSixteenRows);

// A list box, with `style` too, in a parent window.
struct ListInParent {
    // The requests sent to the parent name the child by this id, so it must be the one the list
    // was created with.
    static constexpr int kId = 1000;
    explicit ListInParent(DWORD style)
    {
        // The parent's window must exist before the list can be created as its child.
        parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr);
        list.Create(WS_CHILD | style, CRect(0, 0, 100, 100), &parent, kId);
    }
    // Member order matters: the platform is constructed first and destroyed last, and the list
    // goes before its parent.
    Platform platform;
    CWnd parent;
    CBenchList list;
};

// Sends the parent the WM_COMMAND a list box would send on a selection change, without changing
// any selection, so no list work or repaint enters the time. The parent's framework code passes it
// back to the list, where OnSelChange counts it.
void BM_ReflectedNotification(benchmark::State& state)
{
    ListInParent w(LBS_NOTIFY);
    // The id goes in the low word and the code in the high one: id 1000 with LBN_SELCHANGE, which
    // is 1, gives 65536 + 1000 = 66536.
    const WPARAM code = MAKEWPARAM(ListInParent::kId, LBN_SELCHANGE);
    const auto from = reinterpret_cast<LPARAM>(w.list.m_hWnd);
    for (auto _ : state) benchmark::DoNotOptimize(w.parent.SendMessage(WM_COMMAND, code, from));
}
BENCHMARK(BM_ReflectedNotification);

// Sends WM_MEASUREITEM to the parent, from where it is passed to the list's MeasureItem override.
void BM_MeasureRequestToTheControl(benchmark::State& state)
{
    ListInParent w(LBS_OWNERDRAWVARIABLE);
    // One structure serves all iterations, since MeasureItem writes itemHeight and leaves the type
    // and id set here alone.
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_LISTBOX;
    mis.CtlID = ListInParent::kId;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            w.parent.SendMessage(WM_MEASUREITEM, ListInParent::kId, reinterpret_cast<LPARAM>(&mis)));
}
BENCHMARK(BM_MeasureRequestToTheControl);

}  // namespace
