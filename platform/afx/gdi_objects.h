// Drawing objects of the framework: each wraps one handle of the drawing
// layer and deletes it with itself.
#pragma once

#include "platform/gdi/gdi_api.h"
#include "platform/wintypes.h"

class CDC;

class CGdiObject {
public:
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject();

    // A wrapper for a handle that nobody wrapped yet; it does not own the
    // handle and lives until the framework is next idle.
    static CGdiObject* FromHandle(HGDIOBJ h);

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL Attach(HGDIOBJ h);  // FALSE when it holds a handle already or h is null
    HGDIOBJ Detach();
    BOOL DeleteObject();  // FALSE when there is nothing to delete
    int GetObject(int size, LPVOID out) const;

protected:
    // Takes a newly made handle, deleting the one held before. FALSE for null.
    BOOL Adopt(HGDIOBJ h);
};

class CFont : public CGdiObject {
public:
    static CFont* FromHandle(HFONT h);
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }

    BOOL CreateFontIndirect(const LOGFONT* lf);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCTSTR face);
    // A font of `pointTenths` tenths of a point: lfHeight = -MulDiv(tenths,
    // LOGPIXELSY of pDC or of the screen, 720).
    BOOL CreatePointFont(int pointTenths, LPCTSTR face, CDC* pDC = nullptr);
    // The same with lf->lfHeight in tenths of a point.
    BOOL CreatePointFontIndirect(const LOGFONT* lf, CDC* pDC = nullptr);
    int GetLogFont(LOGFONT* lf) const;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF c);
    static CBrush* FromHandle(HBRUSH h);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    BOOL CreateSolidBrush(COLORREF c);
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF c);
    static CPen* FromHandle(HPEN h);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    BOOL CreatePen(int style, int width, COLORREF c);
};

class CRgn : public CGdiObject {
public:
    static CRgn* FromHandle(HRGN h);
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    BOOL CreateRectRgn(int l, int t, int r, int b);
    BOOL CreateRectRgnIndirect(LPCRECT rc);
    // This region becomes a <mode> b (b is not read for RGN_COPY); the answers
    // are the region's kind, or ERROR.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* src) { return CombineRgn(src, nullptr, RGN_COPY); }
    int GetRgnBox(LPRECT rc) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
    int OffsetRgn(int x, int y);
    int OffsetRgn(POINT p) { return OffsetRgn(p.x, p.y); }
};
