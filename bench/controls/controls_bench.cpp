// What a keystroke costs in the edit control, with a short text and with a
// megabyte: a typed character (at the end and in the middle) and a Backspace,
// each with the repaint it causes. Latin text, and Arabic, which is shaped
// and reads right to left.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/display/headless/headless_display.h"
#include "platform/user/platform.h"
#include "platform/winapi.h"

namespace {

class EditOnScreen {
public:
    // `textBytes` of `word` repeated, a space after each.
    explicit EditOnScreen(std::size_t textBytes, const std::string& word = std::string(1, 'x'))
    {
        user::Initialize(std::make_unique<display::HeadlessDisplay>());
        parent_ =
            CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 100, nullptr, nullptr, nullptr, nullptr);
        edit_ = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 300, 20,
                               parent_, reinterpret_cast<HMENU>(713), nullptr, nullptr);
        SendMessage(edit_, EM_LIMITTEXT, 0, 0);  // as the inspector's editor: no limit to stop the typing
        std::string text;
        if (word.size() == 1) text.assign(textBytes, word[0]);
        while (text.size() + word.size() < textBytes) text += word + ' ';
        SetWindowText(edit_, text.c_str());
        size_ = text.size();
        SetFocus(edit_);
        user::PumpMessages();
    }
    ~EditOnScreen() { user::Shutdown(); }
    HWND edit() const { return edit_; }
    std::size_t size() const { return size_; }
    void caretAt(std::size_t pos) { SendMessage(edit_, EM_SETSEL, pos, static_cast<LPARAM>(pos)); }

private:
    HWND parent_ = nullptr;
    HWND edit_ = nullptr;
    std::size_t size_ = 0;
};

const std::string kArabicWord = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7";  // "مرحبا"
constexpr WPARAM kArabicLetter = 0x0628;                                     // ب

// A keystroke in `bytes` of Arabic words, at the end or in the middle.
void TypeArabic(benchmark::State& state, bool atEnd)
{
    EditOnScreen screen(static_cast<std::size_t>(state.range(0)), kArabicWord);
    screen.caretAt(atEnd ? screen.size() : screen.size() / 2 / kArabicWord.size() * kArabicWord.size());
    for (auto _ : state) {
        SendMessage(screen.edit(), WM_CHAR, kArabicLetter, 1);
        user::PumpMessages();
    }
}
void TypeArabicAtEnd(benchmark::State& state) { TypeArabic(state, true); }
void TypeArabicInTheMiddle(benchmark::State& state) { TypeArabic(state, false); }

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
BENCHMARK(TypeArabicAtEnd)->Arg(100)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(TypeArabicInTheMiddle)->Arg(100)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BackspaceAtEnd)->Arg(100)->Arg(1 << 20)->Unit(benchmark::kMicrosecond)->Iterations(20000);
