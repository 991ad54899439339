#include "fuzz/ui/random_actions.h"

#include <iterator>

#include "platform/winapi.h"

namespace uifuzz {
namespace {

// Keys a user presses, Escape and Enter (which end dialogs) less often.
constexpr int kKeys[] = {VK_F4,   VK_UP,    VK_DOWN,    VK_LEFT,  VK_RIGHT, VK_HOME, VK_END,    VK_PRIOR,
                         VK_NEXT, VK_TAB,   VK_TAB,     VK_SPACE, VK_BACK,  VK_BACK, VK_DELETE, VK_INSERT,
                         'A',     'C',      'V',        'X',      'Z',      '1',     VK_F1,     VK_F10,
                         VK_MENU, VK_SHIFT, VK_CONTROL, VK_F4,    VK_DOWN,  VK_UP};
constexpr int kRareEndingKeys[] = {VK_RETURN, VK_ESCAPE};
constexpr int kPickerRows[] = {3, 4, 8, 12};  // the colours, the font, the icon

// What a user types: every width of UTF-8, combining marks, right to left.
constexpr const char* kPieces[] = {"a",
                                   "Z",
                                   "7",
                                   " ",
                                   "-",
                                   ".",
                                   "/",
                                   "\xC3\xA9",
                                   "\xC3\x9F",
                                   "\xE4\xB8\xAD\xE6\x96\x87",
                                   "\xE6\x97\xA5",
                                   "\xF0\x9F\x98\x80",
                                   "e\xCC\x81",
                                   "\xD7\xA2\xD7\x91",
                                   "RGB(",
                                   ",",
                                   ")",
                                   "Sans",
                                   "true",
                                   "\t"};

}  // namespace

std::uint64_t RandomActions::bits()
{
    // splitmix64: tiny, fully specified, the same everywhere
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int RandomActions::below(int n) { return n <= 0 ? 0 : static_cast<int>(bits() % static_cast<std::uint64_t>(n)); }

int RandomActions::between(int low, int high) { return low + below(high - low + 1); }

bool RandomActions::chance(int percent) { return below(100) < percent; }

std::string RandomActions::text()
{
    std::string s;
    for (int n = between(1, 8); n > 0; --n) s += kPieces[below(static_cast<int>(std::size(kPieces)))];
    return s;
}

Action RandomActions::next(const Scene& scene)
{
    const bool pickerOpen = scene.pickerOpen;
    // A far point is well off every screen; a near one is on or just off this one.
    const auto coordinate = [this](int size) { return chance(30) ? between(-30000, 30000) : between(-50, size + 50); };
    const int button = chance(85) ? 0 : between(1, 2);

    // weights: row, window, point, divider, drag, move, press/release, wheel, key, type, paste, close, minimize, restore, wait
    // (few clicks at random windows on the dialog alone: OK and Cancel would end most runs early)
    const int weightsDialog[] = {60, 4, 4, 12, 6, 6, 4, 6, 30, 20, 8, 1, 2, 4, 4};
    const int weightsPicker[] = {6, 68, 4, 2, 12, 6, 4, 4, 40, 28, 10, 3, 2, 4, 4};
    const int* weights = pickerOpen ? weightsPicker : weightsDialog;
    int total = 0;
    for (int i = 0; i < 15; ++i) total += weights[i];
    int pick = below(total), which = 0;
    while (pick >= weights[which]) pick -= weights[which++];
    if (scene.minimized && chance(30)) which = 13;  // restore
    // In a picker, a typed name is often confirmed: that is what brings up
    // the file and font pickers' message boxes.
    const bool confirm = pickerOpen && typed_ && chance(30);
    typed_ = false;
    if (confirm) {
        Action enter;
        enter.kind = ActionKind::Key;
        enter.arg = {VK_RETURN, 0};
        return enter;
    }

    Action a;
    switch (which) {
    case 0:
        a.kind = ActionKind::ClickRow;
        // the rows with a picker more often, and a double click on their
        // button's place: the first click shows the button, the second opens its dialog
        if (chance(30)) {
            const int part = below(4);
            a.arg = {kPickerRows[below(4)], part, button, part == 3 && chance(50) ? 2 : 1};
        } else {
            a.arg = {below(17), below(4), button, chance(15) ? 2 : 1};
        }
        break;
    case 1:
        a.kind = ActionKind::ClickWindow;
        a.arg = {below(1000), below(100), below(100), button + 3 * (chance(10) ? 1 : 0)};
        break;
    case 2:
        a.kind = ActionKind::ClickAt;
        a.arg = {coordinate(1024), coordinate(768), button};
        break;
    case 3:
        a.kind = ActionKind::DragDivider;
        a.arg = chance(40) ? std::array<int, 4>{between(-30000, 30000), between(-30000, 30000), chance(80), 0}
                           : std::array<int, 4>{between(-150, 150), between(-20, 20), chance(90), 0};
        break;
    case 4:
        a.kind = ActionKind::DragWindow;
        a.arg = {below(1000), coordinate(1024), coordinate(768), chance(80)};
        break;
    case 5:
        a.kind = ActionKind::Move;
        a.arg = {coordinate(1024), coordinate(768)};
        break;
    case 6:
        a.kind = chance(50) ? ActionKind::Press : ActionKind::Release;
        a.arg = {button};
        break;
    case 7:
        a.kind = ActionKind::Wheel;
        a.arg = {below(1000), chance(50) ? between(1, 3) : -between(1, 3)};
        break;
    case 8:
        a.kind = ActionKind::Key;
        // Enter more often in a picker: it asks for the typed name there
        if (pickerOpen && chance(8)) a.arg[0] = VK_RETURN;
        else a.arg[0] = chance(4) ? kRareEndingKeys[below(2)] : kKeys[below(static_cast<int>(std::size(kKeys)))];
        a.arg[1] = chance(30) ? between(1, 7) : 0;
        break;
    case 9:
        a.kind = ActionKind::Type;
        a.text = text();
        typed_ = true;
        break;
    case 10: {
        a.kind = ActionKind::Paste;
        // one mebibyte is slow to lay out: it comes once in a while
        int kind = below(kPasteKinds - 1);
        if (kind >= kPasteHuge) ++kind;
        if (chance(3)) kind = kPasteHuge;
        a.arg = {kind, between(1, 300), below(3)};
        break;
    }
    case 11:
        a.kind = ActionKind::Close;
        a.arg = {below(1000)};
        break;
    case 12:
        a.kind = ActionKind::Minimize;
        a.arg = {below(1000)};
        break;
    case 13:
        a.kind = ActionKind::Restore;
        a.arg = {below(1000)};
        break;
    default:
        a.kind = ActionKind::Wait;
        a.arg = {chance(50) ? between(1, 600) : between(600, 5000)};
        break;
    }
    return a;
}

}  // namespace uifuzz
