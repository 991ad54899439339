// Device contexts of the framework.
#include "platform/afx/dc.h"

#include <utility>

#include "platform/afx/handle_maps.h"
#include "platform/afx/wnd.h"

// Forwards drawing, selection, attribute and clipping calls to GDI on the handle in m_hDC.
// Selecting a font, brush or pen returns the previous one as a framework object, which the caller
// keeps to select again when done. The contexts of a window attach their handle in the constructor
// and give it back in the destructor, keeping the window's handle in m_hWnd because the release
// needs it. Wrappers from FromHandle are temporary and must not be stored.
CDC* CDC::FromHandle(HDC hdc) { return hdc ? afx::TemporaryDC(hdc) : nullptr; }

BOOL CDC::Attach(HDC hdc)
{
    // Replacing a held handle would lose it with nobody left to release it, so the caller must
    // Detach first.
    if (m_hDC || !hdc) return FALSE;
    m_hDC = hdc;
    return TRUE;
}

// Returns the handle and clears the member in one step. The caller then owes the release: the
// destructors of CClientDC and CWindowDC skip theirs when m_hDC is null.
HDC CDC::Detach() { return std::exchange(m_hDC, nullptr); }

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

CGdiObject* CDC::SelectStockObject(int index)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}
CFont* CDC::SelectObject(CFont* font)
{
    // A null font becomes a null handle, which GDI refuses, so the current font stays selected.
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}
CBrush* CDC::SelectObject(CBrush* brush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}
CPen* CDC::SelectObject(CPen* pen)
{
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr)));
}
HGDIOBJ CDC::SelectObject(HGDIOBJ obj) { return ::SelectObject(m_hDC, obj); }
CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

COLORREF CDC::SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
int CDC::SetROP2(int rop) { return ::SetROP2(m_hDC, rop); }
int CDC::GetROP2() const { return ::GetROP2(m_hDC); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }

// Fills with the colour through the background colour, which it leaves set
// to that colour, as the original framework does.
void CDC::FillSolidRect(LPCRECT rc, COLORREF c)
{
    // The fill is an empty text drawn with ETO_OPAQUE, which paints the rectangle in the
    // background colour, so no brush has to be made or selected.
    if (!rc) return;
    ::SetBkColor(m_hDC, c);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rc, "", 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF c)
{
    // Turns a size into edges: x 10, y 20, cx 30, cy 40 gives right 40 and bottom 60, which are
    // themselves outside the fill.
    const RECT rc{x, y, x + cx, y + cy};
    FillSolidRect(&rc, c);
}

void CDC::FillRect(LPCRECT rc, CBrush* brush)
{
    if (rc && brush) ::FillRect(m_hDC, rc, static_cast<HBRUSH>(brush->m_hObject));
}

void CDC::FrameRect(LPCRECT rc, CBrush* brush)
{
    if (rc && brush) ::FrameRect(m_hDC, rc, static_cast<HBRUSH>(brush->m_hObject));
}

void CDC::InvertRect(LPCRECT rc) { ::InvertRect(m_hDC, rc); }
void CDC::DrawFocusRect(LPCRECT rc) { ::DrawFocusRect(m_hDC, rc); }
BOOL CDC::Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
BOOL CDC::Rectangle(LPCRECT rc) { return rc && Rectangle(rc->left, rc->top, rc->right, rc->bottom); }
BOOL CDC::DrawEdge(LPRECT rc, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rc, edge, flags); }

CPoint CDC::MoveTo(int x, int y)
{
    // Zeroed first, so a failed call returns (0, 0) and not stray values.
    POINT old{};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
BOOL CDC::DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }

int CDC::DrawText(LPCTSTR text, int count, LPRECT rc, UINT format)
{
    return ::DrawText(m_hDC, text, count, rc, format);
}
// Passes the byte count, so the text is not cut at an embedded null.
int CDC::DrawText(const CString& text, LPRECT rc, UINT format) { return DrawText(text, text.GetLength(), rc, format); }
BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count) { return ::TextOut(m_hDC, x, y, text, count); }
BOOL CDC::TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }

CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    SIZE size{};
    ::GetTextExtentPoint32(m_hDC, text, count, &size);
    return CSize(size);
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const { return ::GetTextMetrics(m_hDC, tm); }

int CDC::GetClipBox(LPRECT rc) const { return ::GetClipBox(m_hDC, rc); }
int CDC::IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
int CDC::IntersectClipRect(LPCRECT rc)
{
    // A null rectangle leaves the clipping as it was and returns ERROR, the same code GDI gives
    // for a failure.
    return rc ? IntersectClipRect(rc->left, rc->top, rc->right, rc->bottom) : ERROR;
}
int CDC::ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
int CDC::ExcludeClipRect(LPCRECT rc) { return rc ? ExcludeClipRect(rc->left, rc->top, rc->right, rc->bottom) : ERROR; }
// GDI works with a copy of the region, so the caller still owns rgn and may delete it afterwards.
int CDC::SelectClipRgn(CRgn* rgn) { return ::SelectClipRgn(m_hDC, rgn ? static_cast<HRGN>(*rgn) : nullptr); }

// ---- contexts of a window ---------------------------------------------------------

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }
CClientDC::~CClientDC()
{
    // Uses the saved handle and not the CWnd, which may be gone by now. Detach clears m_hDC as it
    // supplies the argument.
    if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }
CWindowDC::~CWindowDC()
{
    if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr)
{
    // Without a window nothing is begun, m_hDC stays null and the destructor skips EndPaint.
    if (m_hWnd) Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // Tests the window and not m_hDC: EndPaint takes the context from m_ps, so the painting is
    // closed even if a caller has detached the handle.
    if (m_hWnd) ::EndPaint(m_hWnd, &m_ps);
    // EndPaint has released the context already; this only clears the member.
    Detach();
}
