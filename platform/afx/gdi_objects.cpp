// Drawing objects of the framework.
#include "platform/afx/gdi_objects.h"

#include <cstring>
#include <utility>

#include "platform/afx/dc.h"
#include "platform/afx/handle_maps.h"
#include "platform/text/utf8.h"
#include "platform/user/user_api.h"

// Makes drawing objects and ties a handle's life to its wrapper. The Create methods pass the
// platform's new handle to Adopt, which deletes the old one and keeps the new; the destructor
// deletes what is still held. Attach and Detach move ownership in and out without deleting.
// FromHandle instead gives a temporary wrapper from the handle maps, which clear m_hObject before
// destroying it, so its destructor deletes nothing.
CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) { return h ? afx::TemporaryGdiObject(h) : nullptr; }

BOOL CGdiObject::Attach(HGDIOBJ h)
{
    // Refusing while a handle is held keeps that one from being lost undeleted.
    if (m_hObject || !h) return FALSE;
    m_hObject = h;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() { return std::exchange(m_hObject, nullptr); }

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject) return FALSE;
    // Detach empties m_hObject first, so the wrapper no longer names the handle, whatever the
    // platform's deletion answers.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int size, LPVOID out) const { return m_hObject ? ::GetObject(m_hObject, size, out) : 0; }

BOOL CGdiObject::Adopt(HGDIOBJ h)
{
    // A failed creation arrives as null and leaves the present handle in place.
    if (!h) return FALSE;
    DeleteObject();
    m_hObject = h;
    return TRUE;
}

// ---- fonts --------------------------------------------------------------------------

CFont* CFont::FromHandle(HFONT h) { return h ? afx::TemporaryFont(h) : nullptr; }

BOOL CFont::CreateFontIndirect(const LOGFONT* lf) { return lf && Adopt(::CreateFontIndirect(lf)); }

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, LPCTSTR face)
{
    return Adopt(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                              outPrecision, clipPrecision, quality, pitchAndFamily, face));
}

namespace {

// At most LF_FACESIZE - 1 bytes, cut where a UTF-8 character starts.
void CopyFaceName(char (&to)[LF_FACESIZE], const char* face)
{
    std::memset(to, 0, sizeof to);
    text::CopyText(face ? face : "", to, sizeof to);
}

}  // namespace

BOOL CFont::CreatePointFont(int pointTenths, LPCTSTR face, CDC* pDC)
{
    LOGFONT lf;
    lf.lfCharSet = DEFAULT_CHARSET;
    // Still tenths of a point here; CreatePointFontIndirect turns them into pixels.
    lf.lfHeight = pointTenths;
    CopyFaceName(lf.lfFaceName, face);
    return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lf, CDC* pDC)
{
    if (!lf) return FALSE;
    LOGFONT pixels = *lf;
    // Without a usable pDC the screen's context is borrowed for its resolution, and only a
    // borrowed one is released below.
    const HDC hdc = pDC && pDC->m_hDC ? pDC->m_hDC : ::GetDC(nullptr);
    const int dpi = hdc ? ::GetDeviceCaps(hdc, LOGPIXELSY) : 96;
    if (hdc && !(pDC && pDC->m_hDC)) ::ReleaseDC(nullptr, hdc);
    // An inch has 720 tenths of a point, so 120 tenths at 96 dpi give 120 * 96 / 720 = 16, stored
    // as -16. The minus asks for character height rather than cell height; a negative input counts
    // by its size.
    pixels.lfHeight = -::MulDiv(lf->lfHeight < 0 ? -lf->lfHeight : lf->lfHeight, dpi, 720);
    return CreateFontIndirect(&pixels);
}

int CFont::GetLogFont(LOGFONT* lf) const { return lf ? GetObject(sizeof(LOGFONT), lf) : 0; }

// ---- brushes and pens -------------------------------------------------------------------

CBrush::CBrush(COLORREF c) { CreateSolidBrush(c); }
CBrush* CBrush::FromHandle(HBRUSH h) { return h ? afx::TemporaryBrush(h) : nullptr; }
BOOL CBrush::CreateSolidBrush(COLORREF c) { return Adopt(::CreateSolidBrush(c)); }

CPen::CPen(int style, int width, COLORREF c) { CreatePen(style, width, c); }
CPen* CPen::FromHandle(HPEN h) { return h ? afx::TemporaryPen(h) : nullptr; }
BOOL CPen::CreatePen(int style, int width, COLORREF c) { return Adopt(::CreatePen(style, width, c)); }

// ---- regions --------------------------------------------------------------------------

CRgn* CRgn::FromHandle(HRGN h) { return h ? afx::TemporaryRgn(h) : nullptr; }
BOOL CRgn::CreateRectRgn(int l, int t, int r, int b) { return Adopt(::CreateRectRgn(l, t, r, b)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT rc) { return rc && Adopt(::CreateRectRgnIndirect(rc)); }

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    // The platform combines into an existing region, so this object must already hold one. A null
    // a or b goes on as a null handle, which is how CopyRgn leaves out b.
    return ::CombineRgn(*this, a ? static_cast<HRGN>(*a) : nullptr, b ? static_cast<HRGN>(*b) : nullptr, mode);
}

int CRgn::GetRgnBox(LPRECT rc) const { return ::GetRgnBox(*this, rc); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
int CRgn::OffsetRgn(int x, int y) { return ::OffsetRgn(*this, x, y); }
