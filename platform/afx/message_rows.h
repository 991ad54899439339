// The row builders of the message tables (declared in cmd_target.h): each
// takes the handler's signature from its member pointer and cracks wParam and
// lParam into the arguments that signature names. Included by wnd.h, as the
// cracking needs CWnd and CDC.
#pragma once

#include <type_traits>

#include "platform/afx/cmd_target.h"
#include "platform/afx/dc.h"
#include "platform/afx/geometry.h"

class CWnd;

namespace afx {

template <class...> inline constexpr bool kNoCracking = false;

// Args<A...>::call(f, m) calls f with the arguments of signature A...
// cracked from message m. A signature that is not listed does not compile.
template <class... A> struct Args {
    static_assert(kNoCracking<A...>, "no cracking is known for this handler signature; take (WPARAM, LPARAM)");
};

// void OnPaint(), HCURSOR OnQueryDragIcon(), UINT OnGetDlgCode(), ...
template <> struct Args<> {
    template <class F> static auto call(F&& f, const MessageArgs&) { return f(); }
};
// LRESULT OnAnything(WPARAM, LPARAM): the message as it came
template <> struct Args<WPARAM, LPARAM> {
    template <class F> static auto call(F&& f, const MessageArgs& m) { return f(m.wParam, m.lParam); }
};
// int OnCreate(LPCREATESTRUCT), BOOL OnNcCreate(LPCREATESTRUCT)
template <> struct Args<LPCREATESTRUCT> {
    template <class F> static auto call(F&& f, const MessageArgs& m)
    {
        return f(reinterpret_cast<LPCREATESTRUCT>(m.lParam));
    }
};
// void OnLButtonDown(UINT flags, CPoint), OnMouseMove, OnLButtonUp, ...
template <> struct Args<UINT, CPoint> {
    template <class F> static auto call(F&& f, const MessageArgs& m)
    {
        return f(static_cast<UINT>(m.wParam), CPoint(m.lParam));
    }
};
// void OnCaptureChanged(CWnd*) (lParam); OnSetFocus(CWnd*), OnKillFocus(CWnd*) (wParam)
template <> struct Args<CWnd*> {
    template <class F> static auto call(F&& f, const MessageArgs& m)
    {
        const auto handle = m.message == WM_CAPTURECHANGED ? static_cast<UINT_PTR>(m.lParam) : m.wParam;
        return f(CWnd::FromHandle(reinterpret_cast<HWND>(handle)));
    }
};
// BOOL OnSetCursor(CWnd*, UINT hitTest, UINT message), int OnMouseActivate(CWnd*, UINT, UINT)
template <> struct Args<CWnd*, UINT, UINT> {
    template <class F> static auto call(F&& f, const MessageArgs& m)
    {
        return f(CWnd::FromHandle(reinterpret_cast<HWND>(m.wParam)),
                 static_cast<UINT>(static_cast<SHORT>(LOWORD(m.lParam))), static_cast<UINT>(HIWORD(m.lParam)));
    }
};
// void OnContextMenu(CWnd*, CPoint screen)
template <> struct Args<CWnd*, CPoint> {
    template <class F> static auto call(F&& f, const MessageArgs& m)
    {
        return f(CWnd::FromHandle(reinterpret_cast<HWND>(m.wParam)), CPoint(m.lParam));
    }
};
// void OnActivate(UINT state, CWnd* other, BOOL minimized)
template <> struct Args<UINT, CWnd*, BOOL> {
    template <class F> static auto call(F&& f, const MessageArgs& m)
    {
        return f(static_cast<UINT>(LOWORD(m.wParam)), CWnd::FromHandle(reinterpret_cast<HWND>(m.lParam)),
                 static_cast<BOOL>(HIWORD(m.wParam) != 0));
    }
};
// void OnSize(UINT type, int cx, int cy)
template <> struct Args<UINT, int, int> {
    template <class F> static auto call(F&& f, const MessageArgs& m)
    {
        return f(static_cast<UINT>(m.wParam), static_cast<int>(LOWORD(m.lParam)), static_cast<int>(HIWORD(m.lParam)));
    }
};
// void OnMove(int x, int y)
template <> struct Args<int, int> {
    template <class F> static auto call(F&& f, const MessageArgs& m)
    {
        return f(GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam));
    }
};
// void OnKeyDown(UINT key, UINT repeat, UINT flags), OnKeyUp, OnChar, OnSysKeyDown, ...
template <> struct Args<UINT, UINT, UINT> {
    template <class F> static auto call(F&& f, const MessageArgs& m)
    {
        return f(static_cast<UINT>(m.wParam), static_cast<UINT>(LOWORD(m.lParam)), static_cast<UINT>(HIWORD(m.lParam)));
    }
};
// void OnTimer(UINT_PTR id)
template <> struct Args<UINT_PTR> {
    template <class F> static auto call(F&& f, const MessageArgs& m) { return f(static_cast<UINT_PTR>(m.wParam)); }
};
// void OnSysCommand(UINT id, LPARAM)
template <> struct Args<UINT, LPARAM> {
    template <class F> static auto call(F&& f, const MessageArgs& m)
    {
        return f(static_cast<UINT>(m.wParam), m.lParam);
    }
};
// void OnShowWindow(BOOL show, UINT status), void OnEnable... (BOOL)
template <> struct Args<BOOL, UINT> {
    template <class F> static auto call(F&& f, const MessageArgs& m)
    {
        return f(static_cast<BOOL>(m.wParam), static_cast<UINT>(m.lParam));
    }
};
template <> struct Args<BOOL> {
    template <class F> static auto call(F&& f, const MessageArgs& m) { return f(static_cast<BOOL>(m.wParam)); }
};
// void OnWindowPosChanged(WINDOWPOS*), OnWindowPosChanging(WINDOWPOS*)
template <> struct Args<WINDOWPOS*> {
    template <class F> static auto call(F&& f, const MessageArgs& m)
    {
        return f(reinterpret_cast<WINDOWPOS*>(m.lParam));
    }
};
// BOOL OnMouseWheel(UINT flags, short delta, CPoint screen)
template <> struct Args<UINT, short, CPoint> {
    template <class F> static auto call(F&& f, const MessageArgs& m)
    {
        return f(static_cast<UINT>(LOWORD(m.wParam)), static_cast<short>(HIWORD(m.wParam)), CPoint(m.lParam));
    }
};
// Owner-draw requests: void OnDrawItem(int id, LPDRAWITEMSTRUCT), OnMeasureItem,
// OnDeleteItem, int OnCompareItem
template <class S> struct ItemArgs {
    template <class F> static auto call(F&& f, const MessageArgs& m)
    {
        return f(static_cast<int>(m.wParam), reinterpret_cast<S>(m.lParam));
    }
};
template <> struct Args<int, LPDRAWITEMSTRUCT> : ItemArgs<LPDRAWITEMSTRUCT> {
};
template <> struct Args<int, LPMEASUREITEMSTRUCT> : ItemArgs<LPMEASUREITEMSTRUCT> {
};
template <> struct Args<int, LPDELETEITEMSTRUCT> : ItemArgs<LPDELETEITEMSTRUCT> {
};
template <> struct Args<int, LPCOMPAREITEMSTRUCT> : ItemArgs<LPCOMPAREITEMSTRUCT> {
};
// BOOL OnEraseBkgnd(CDC*): the context is wrapped for the call
template <> struct Args<CDC*> {
    template <class F> static auto call(F&& f, const MessageArgs& m)
    {
        CDC dc;
        dc.Attach(reinterpret_cast<HDC>(m.wParam));
        return f(&dc);  // the wrapper never deletes the context
    }
};
// HBRUSH OnCtlColor(CDC*, CWnd* control, UINT ctlColor) for every WM_CTLCOLOR*
template <> struct Args<CDC*, CWnd*, UINT> {
    template <class F> static auto call(F&& f, const MessageArgs& m)
    {
        CDC dc;
        dc.Attach(reinterpret_cast<HDC>(m.wParam));
        return f(&dc, CWnd::FromHandle(reinterpret_cast<HWND>(m.lParam)), m.message - WM_CTLCOLORMSGBOX);
    }
};

// A handler's result as the window procedure returns it.
template <class R> LRESULT ToResult(R r)
{
    if constexpr (std::is_pointer_v<R>) return reinterpret_cast<LRESULT>(r);
    else return static_cast<LRESULT>(r);
}

}  // namespace afx

template <class C, class R, class... A> afx::HandlerRow<C> CCmdTarget::on(UINT message, R (C::*handler)(A...))
{
    afx::MessageRow row;
    row.kind = afx::RowKind::Message;
    row.message = message;
    row.call = [handler](CCmdTarget& target, const afx::MessageArgs& m) -> LRESULT {
        C& self = static_cast<C&>(target);
        auto invoke = [&](A... a) { return (self.*handler)(a...); };
        if constexpr (std::is_void_v<R>) {
            afx::Args<std::remove_cv_t<A>...>::call(invoke, m);
            return 0;
        } else {
            return afx::ToResult(afx::Args<std::remove_cv_t<A>...>::call(invoke, m));
        }
    };
    return {row};
}

namespace afx {
template <class C> HandlerRow<C> CommandRow(RowKind kind, UINT message, UINT code, UINT id, void (C::*handler)())
{
    MessageRow row;
    row.kind = kind;
    row.message = message;
    row.code = code;
    row.id = id;
    row.call = [handler](CCmdTarget& target, const MessageArgs&) -> LRESULT {
        (static_cast<C&>(target).*handler)();
        return 0;
    };
    return {row};
}
}  // namespace afx

template <class C> afx::HandlerRow<C> CCmdTarget::onCommand(UINT id, void (C::*handler)())
{
    return afx::CommandRow(afx::RowKind::Command, WM_COMMAND, 0, id, handler);
}

template <class C> afx::HandlerRow<C> CCmdTarget::onNotify(int code, UINT id, void (C::*handler)())
{
    return afx::CommandRow(afx::RowKind::Notify, WM_COMMAND, static_cast<WORD>(code), id, handler);
}

namespace afx {
// A reflected row's call answers whether the child kept the notification.
template <class C, class F> HandlerRow<C> ReflectedRow(int code, F keeps)
{
    MessageRow row;
    row.kind = RowKind::Reflected;
    row.message = WM_COMMAND;
    row.code = static_cast<WORD>(code);
    row.call = [keeps](CCmdTarget& target, const MessageArgs&) -> LRESULT {
        return keeps(static_cast<C&>(target)) ? TRUE : FALSE;
    };
    return {row};
}
}  // namespace afx

template <class C> afx::HandlerRow<C> CCmdTarget::onReflected(int code, void (C::*handler)())
{
    return afx::ReflectedRow<C>(code, [handler](C& self) {
        (self.*handler)();
        return TRUE;
    });
}

template <class C> afx::HandlerRow<C> CCmdTarget::onReflectedEx(int code, BOOL (C::*handler)())
{
    return afx::ReflectedRow<C>(code, [handler](C& self) { return (self.*handler)(); });
}
