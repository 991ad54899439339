// The X11 display's keys as a module of their own (x11_keys.h): the program
// maps xkbcommon, xcb-xkb and xcb-imdkit only once its first frame is shown.
#include "platform/display/x11/x11_input_method.h"
#include "platform/display/x11/x11_keyboard.h"
#include "platform/display/x11/x11_keys.h"
#include "platform/module/program_module.h"

namespace {

using namespace display::x11;

KeyboardInput* OpenKeyboard(xcb_connection_t* c) { return new Keyboard(c); }

TextInput* OpenInputMethod(xcb_connection_t* c, int screen, TextInput::KeyBack keyBack, TextInput::Committed committed)
{
    return InputMethod::Open(c, screen, std::move(keyBack), std::move(committed)).release();
}

constexpr KeysCalls kCalls{OpenKeyboard, OpenInputMethod};

}  // namespace

MQ_MODULE_ENTRY(const display::x11::KeysCalls*) { return &kCalls; }
