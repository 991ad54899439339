// Device contexts of the framework. A CDC wraps a handle it was given and
// never deletes it; CClientDC, CWindowDC and CPaintDC get their context from
// a window and give it back when they go.
#pragma once

#include "platform/afx/cstring.h"
#include "platform/afx/gdi_objects.h"
#include "platform/afx/geometry.h"
#include "platform/wintypes.h"

class CWnd;

class CDC {
public:
    HDC m_hDC = nullptr;

    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() = default;

    // A wrapper for a context that lives until the framework is next idle.
    static CDC* FromHandle(HDC hdc);
    BOOL Attach(HDC hdc);  // FALSE when it holds a context already or hdc is null
    HDC Detach();
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    int SaveDC();
    BOOL RestoreDC(int saved);
    int GetDeviceCaps(int index) const;

    CGdiObject* SelectStockObject(int index);
    CFont* SelectObject(CFont* font);
    CBrush* SelectObject(CBrush* brush);
    CPen* SelectObject(CPen* pen);
    HGDIOBJ SelectObject(HGDIOBJ obj);
    CFont* GetCurrentFont() const;

    COLORREF SetTextColor(COLORREF c);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF c);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    int SetROP2(int rop);
    int GetROP2() const;
    COLORREF GetPixel(int x, int y) const;
    COLORREF SetPixel(int x, int y, COLORREF c);

    void FillSolidRect(LPCRECT rc, COLORREF c);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF c);
    void FillRect(LPCRECT rc, CBrush* brush);
    void FrameRect(LPCRECT rc, CBrush* brush);
    void InvertRect(LPCRECT rc);
    void DrawFocusRect(LPCRECT rc);
    BOOL Rectangle(int l, int t, int r, int b);
    BOOL Rectangle(LPCRECT rc);
    BOOL DrawEdge(LPRECT rc, UINT edge, UINT flags);
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    BOOL DrawIcon(int x, int y, HICON icon);
    BOOL DrawIcon(POINT p, HICON icon) { return DrawIcon(p.x, p.y, icon); }

    int DrawText(LPCTSTR text, int count, LPRECT rc, UINT format);
    int DrawText(const CString& text, LPRECT rc, UINT format);
    BOOL TextOut(int x, int y, LPCTSTR text, int count);
    BOOL TextOut(int x, int y, const CString& text);
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const;
    BOOL GetTextMetrics(LPTEXTMETRIC tm) const;

    int GetClipBox(LPRECT rc) const;
    int IntersectClipRect(int l, int t, int r, int b);
    int IntersectClipRect(LPCRECT rc);
    int ExcludeClipRect(int l, int t, int r, int b);
    int ExcludeClipRect(LPCRECT rc);
    int SelectClipRgn(CRgn* rgn);  // null: no clipping of the program's own
};

// The client area of a window (or of the screen, for a null window).
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;
    HWND m_hWnd = nullptr;
};

// The whole window, frame included (or the screen, for a null window).
class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;
    HWND m_hWnd = nullptr;
};

// BeginPaint for its lifetime, EndPaint at its end.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    HWND m_hWnd = nullptr;
    PAINTSTRUCT m_ps;
};
