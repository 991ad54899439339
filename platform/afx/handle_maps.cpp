// The handle-to-object maps of the framework.
#include "platform/afx/handle_maps.h"

#include <unordered_map>

#include "platform/afx/dc.h"
#include "platform/afx/gdi_objects.h"
#include "platform/afx/win_app.h"
#include "platform/afx/wnd.h"

namespace afx {
namespace {

// Finds the framework object for a handle. Permanent() holds the windows registered by
// AddPermanentWindow as plain pointers and deletes none of them; Temps() holds wrappers made on
// first request, one set for each kind. Asking a set twice for one handle gives the same wrapper
// until AfxFreeTemporaryObjects destroys them, after which earlier pointers must not be used.
std::unordered_map<HWND, CWnd*>& Permanent()
{
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

// One set of temporaries for each kind of object FromHandle gives out.
struct Temporaries {
    TemporaryObjects<HWND, CWnd, HWND> windows{&CWnd::m_hWnd};
    TemporaryObjects<HDC, CDC, HDC> dcs{&CDC::m_hDC};
    TemporaryObjects<HGDIOBJ, CGdiObject, HGDIOBJ> gdiObjects{&CGdiObject::m_hObject};
    // The sets are separate, so one handle may have a CGdiObject and a CFont wrapper at once. The
    // inherited m_hObject member pointer converts to one of the derived class.
    TemporaryObjects<HGDIOBJ, CFont, HGDIOBJ> fonts{&CFont::m_hObject};
    TemporaryObjects<HGDIOBJ, CBrush, HGDIOBJ> brushes{&CBrush::m_hObject};
    TemporaryObjects<HGDIOBJ, CPen, HGDIOBJ> pens{&CPen::m_hObject};
    TemporaryObjects<HGDIOBJ, CRgn, HGDIOBJ> regions{&CRgn::m_hObject};
};

Temporaries& Temps()
{
    static Temporaries temps;
    return temps;
}

}  // namespace

CWnd* PermanentWindow(HWND hwnd)
{
    const auto it = Permanent().find(hwnd);
    return it == Permanent().end() ? nullptr : it->second;
}

// emplace keeps an existing entry, so a second object for the same window is refused, not swapped
// in.
bool AddPermanentWindow(HWND hwnd, CWnd* wnd) { return Permanent().emplace(hwnd, wnd).second; }
// Removing a handle that has no entry does nothing.
void RemovePermanentWindow(HWND hwnd) { Permanent().erase(hwnd); }

CWnd* TemporaryWindow(HWND hwnd) { return Temps().windows.Get(hwnd); }
CDC* TemporaryDC(HDC hdc) { return Temps().dcs.Get(hdc); }
CGdiObject* TemporaryGdiObject(HGDIOBJ h) { return Temps().gdiObjects.Get(h); }
CFont* TemporaryFont(HGDIOBJ h) { return Temps().fonts.Get(h); }
CBrush* TemporaryBrush(HGDIOBJ h) { return Temps().brushes.Get(h); }
CPen* TemporaryPen(HGDIOBJ h) { return Temps().pens.Get(h); }
CRgn* TemporaryRgn(HGDIOBJ h) { return Temps().regions.Get(h); }

}  // namespace afx

void AfxFreeTemporaryObjects()
{
    afx::Temporaries& t = afx::Temps();
    t.windows.Free();
    t.dcs.Free();
    t.gdiObjects.Free();
    t.fonts.Free();
    t.brushes.Free();
    t.pens.Free();
    t.regions.Free();
}
