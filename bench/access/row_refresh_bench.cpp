// What a reader's tree costs each time the inspector's list draws one of its
// 17 rows: the row drawn, then the tree's turn between messages.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/access/access_tree.h"
#include "platform/display/headless/headless_display.h"
#include "platform/user/platform.h"
#include "platform/user/window_observer.h"
#include "platform/winapi.h"

namespace {

constexpr int kRows = 17;
WNDPROC g_listProc = nullptr;
// Counts LB_GETROWTEXT requests, including those RowWordsProc turns down as out of range.
long g_wordsAsked = 0;

// Words made on each request, as the inspector formats an entry's value.
LRESULT RowWordsProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // WPARAM is unsigned, so an index of -1 arrives as a huge value and fails the same range test
    // as row 17.
    if (msg == LB_GETROWTEXT) {
        ++g_wordsAsked;
        if (wp >= kRows) return LB_ERR;
        auto* words = reinterpret_cast<LBROWTEXT*>(lp);
        words->name = "Property " + std::to_string(wp);
        words->description = "value of row " + std::to_string(wp);
        return TRUE;
    }
    return CallWindowProc(g_listProc, hwnd, msg, wp, lp);
}

// Sets up a list whose rows the tree has already read, then times redrawing one row per iteration,
// moving down the list and wrapping after the last.
void OneRowDrawn(benchmark::State& state)
{
    user::Initialize(std::make_unique<display::HeadlessDisplay>(1024, 768));
    {
        // The inner block ends the tree's life before user::Shutdown runs.
        a11y::Tree tree("bench");
        user::SetWindowObserver(&tree);
        HWND top = CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 10, 10, 400, 500, nullptr, nullptr, nullptr,
                                  nullptr);
        HWND list = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY, 0, 0, 400,
                                   480, top, nullptr, nullptr, nullptr);
        // The swap returns the list box's previous procedure, which RowWordsProc needs for every
        // message it does not answer itself.
        g_listProc =
            reinterpret_cast<WNDPROC>(SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RowWordsProc)));
        // Without LBS_HASSTRINGS the last argument is item data, not text, so zero will do; the
        // words come from RowWordsProc.
        for (int i = 0; i < kRows; ++i) SendMessage(list, LB_ADDSTRING, 0, 0);
        benchmark::DoNotOptimize(tree.rowOf(list, 0));  // a client has seen the rows
        // Drains the painting and tree work left by the set-up, so the first iteration does not
        // pay for it.
        user::PumpMessages();
        tree.idle();
        int row = 0;
        // Drops the requests made during set-up; the counter below must cover the loop alone.
        g_wordsAsked = 0;
        for (auto _ : state) {
            RECT rc{};
            SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc));
            InvalidateRect(list, &rc, FALSE);
            user::PumpMessages();
            tree.idle();
            row = (row + 1) % kRows;
        }
        // An average: 34 requests over 17 iterations would show as 2.
        state.counters["rows read a draw"] =
            static_cast<double>(g_wordsAsked) / static_cast<double>(state.iterations());
        // The observer is a plain pointer to a local, so it is withdrawn before the tree goes out
        // of scope.
        user::SetWindowObserver(nullptr);
        DestroyWindow(top);
    }
    user::Shutdown();
}
BENCHMARK(OneRowDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
