// A person's mouse and keyboard on a compositor of the wlroots family: a
// client that adds a pointer and a keyboard of its own to the seat and moves
// them as the test says, one command a line on standard input, answering each
// with "ok" once the compositor has it (or "error" for one it does not know):
//   move X Y          the pointer to X, Y of the output's logical pixels
//   down B / up B     button B (1 left, 2 middle, 3 right)
//   wheel N           N notches, positive away from the user
//   keydown K / keyup K   the key of evdev code K, in the keymap of --layout
// The devices stay while the client runs, so the seat keeps them.
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto* g = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !g->seat)
        g->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        g->pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        g->keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}

void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistry{Global, GlobalRemove};

std::uint32_t NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::uint32_t>(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

// The keyboard's keymap as the compositor takes it: text in a shared file.
bool SendKeymap(zwp_virtual_keyboard_v1* keyboard, xkb_keymap* keymap)
{
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    if (!text) return false;
    const std::size_t size = std::strlen(text) + 1;
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    const bool written = fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size);
    std::free(text);
    if (written) zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, size);
    if (fd >= 0) close(fd);
    return written;
}

std::uint32_t Button(int b) { return b == 2 ? BTN_MIDDLE : b == 3 ? BTN_RIGHT : BTN_LEFT; }

}  // namespace

int main(int argc, char** argv)
{
    std::string layout = "us";
    std::uint32_t width = 1024, height = 768;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--layout") == 0) layout = argv[++i];
        else if (std::strcmp(argv[i], "--extent") == 0 && i + 2 < argc) {
            width = static_cast<std::uint32_t>(std::stoul(argv[++i]));
            height = static_cast<std::uint32_t>(std::stoul(argv[++i]));
        }
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "wayland_test_input: no compositor\n");
        return 2;
    }
    Globals g;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistry, &g);
    wl_display_roundtrip(display);
    if (!g.seat || !g.pointers || !g.keyboards) {
        std::fprintf(stderr, "wayland_test_input: the compositor offers no virtual pointer or keyboard\n");
        return 2;
    }
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{nullptr, nullptr, layout.c_str(), nullptr, nullptr};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) {
        std::fprintf(stderr, "wayland_test_input: no keymap for layout %s\n", layout.c_str());
        return 2;
    }
    xkb_state* state = xkb_state_new(keymap);
    zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g.pointers, g.seat);
    zwp_virtual_keyboard_v1* keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(g.keyboards, g.seat);
    if (!SendKeymap(keyboard, keymap)) return 2;
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string verb;
        long a = 0, b = 0;
        in >> verb >> a >> b;
        const std::uint32_t t = NowMs();
        bool known = true;
        if (verb == "move") {
            zwlr_virtual_pointer_v1_motion_absolute(pointer, t, static_cast<std::uint32_t>(a),
                                                    static_cast<std::uint32_t>(b), width, height);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (verb == "down" || verb == "up") {
            zwlr_virtual_pointer_v1_button(pointer, t, Button(static_cast<int>(a)),
                                           verb == "down" ? WL_POINTER_BUTTON_STATE_PRESSED
                                                          : WL_POINTER_BUTTON_STATE_RELEASED);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (verb == "wheel") {
            // Wayland's vertical axis grows towards the user; a notch is 15 units.
            zwlr_virtual_pointer_v1_axis_source(pointer, WL_POINTER_AXIS_SOURCE_WHEEL);
            zwlr_virtual_pointer_v1_axis_discrete(pointer, t, WL_POINTER_AXIS_VERTICAL_SCROLL,
                                                  wl_fixed_from_int(static_cast<int>(-15 * a)), static_cast<int>(-a));
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (verb == "keydown" || verb == "keyup") {
            const bool down = verb == "keydown";
            const auto code = static_cast<std::uint32_t>(a);
            zwp_virtual_keyboard_v1_key(keyboard, t, code,
                                        down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
            // Evdev codes are X key codes less 8.
            xkb_state_update_key(state, code + 8, down ? XKB_KEY_DOWN : XKB_KEY_UP);
            zwp_virtual_keyboard_v1_modifiers(keyboard, xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED),
                                              xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED),
                                              xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED),
                                              xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE));
        } else {
            known = false;
        }
        if (wl_display_roundtrip(display) < 0) {
            std::fprintf(stderr, "wayland_test_input: the compositor went away\n");
            return 1;
        }
        std::cout << (known ? "ok" : "error") << std::endl;
    }
    zwp_virtual_keyboard_v1_destroy(keyboard);
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    xkb_state_unref(state);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    wl_display_disconnect(display);
    return 0;
}
