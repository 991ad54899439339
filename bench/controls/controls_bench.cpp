// What a keystroke costs in the edit control, with a short text and with a
// megabyte: a typed character (at the end and in the middle) and a Backspace,
// each with the repaint it causes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/display/headless/headless_display.h"
#include "platform/user/platform.h"
#include "platform/winapi.h"

namespace {

class EditOnScreen {
public:
    explicit EditOnScreen(std::size_t textBytes)
    {
        user::Initialize(std::make_unique<display::HeadlessDisplay>());
        parent_ =
            CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 100, nullptr, nullptr, nullptr, nullptr);
        edit_ = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 300, 20,
                               parent_, reinterpret_cast<HMENU>(713), nullptr, nullptr);
        SendMessage(edit_, EM_LIMITTEXT, 0, 0);  // as the inspector's editor: no limit to stop the typing
        std::string text(textBytes, 'x');
        SetWindowText(edit_, text.c_str());
        SetFocus(edit_);
        user::PumpMessages();
    }
    ~EditOnScreen() { user::Shutdown(); }
    HWND edit() const { return edit_; }
    void caretAt(std::size_t pos) { SendMessage(edit_, EM_SETSEL, pos, static_cast<LPARAM>(pos)); }

private:
    HWND parent_ = nullptr;
    HWND edit_ = nullptr;
};

void TypeAtEnd(benchmark::State& state)
{
    EditOnScreen screen(static_cast<std::size_t>(state.range(0)));
    screen.caretAt(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        SendMessage(screen.edit(), WM_CHAR, 'y', 1);
        user::PumpMessages();
    }
}

void TypeInTheMiddle(benchmark::State& state)
{
    EditOnScreen screen(static_cast<std::size_t>(state.range(0)));
    screen.caretAt(static_cast<std::size_t>(state.range(0)) / 2);
    for (auto _ : state) {
        SendMessage(screen.edit(), WM_CHAR, 'y', 1);
        user::PumpMessages();
    }
}

void BackspaceAtEnd(benchmark::State& state)
{
    // Enough text that the iterations never run out of characters to delete.
    EditOnScreen screen(static_cast<std::size_t>(state.range(0)) + 200000);
    screen.caretAt(static_cast<std::size_t>(state.range(0)) + 200000);
    for (auto _ : state) {
        SendMessage(screen.edit(), WM_CHAR, VK_BACK, 1);
        user::PumpMessages();
    }
}

}  // namespace

BENCHMARK(TypeAtEnd)->Arg(100)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(TypeInTheMiddle)->Arg(100)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BackspaceAtEnd)->Arg(100)->Arg(1 << 20)->Unit(benchmark::kMicrosecond)->Iterations(20000);
