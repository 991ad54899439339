// Pop-up menus: the menus themselves (CreatePopupMenu, AppendMenu, ...) and
// TrackPopupMenu, which shows one in a pop-up window of the class "#32768"
// and runs its own loop until the user chooses or dismisses it.
//
// TrackPopupMenu sends to its owner, in order:
// - WM_ENTERMENULOOP(TRUE), WM_INITMENU(menu), WM_INITMENUPOPUP(menu, 0)
//   before the menu shows, so the owner can enable and check its items;
// - WM_MENUSELECT(MAKEWPARAM(id, flags), menu) each time the highlight
//   moves onto an item (by key or mouse): flags are MF_HILITE, the item's
//   MF_GRAYED, MF_DISABLED and MF_CHECKED, and MF_MOUSESELECT when the mouse
//   moved it; the highlight leaving every item sends nothing;
// - once the menu is gone, WM_UNINITMENUPOPUP(menu, 0), then
//   WM_MENUSELECT(MAKEWPARAM(0, 0xFFFF), 0): the menu has closed;
// - WM_EXITMENULOOP(TRUE) after them;
// - then, without TPM_RETURNCMD or TPM_NONOTIFY, posts WM_COMMAND(id, 0) for
//   the chosen item.
// Every key goes to the menu while it shows: Up, Down, Home, End move the
// highlight over the items (separators are passed over, disabled items are
// not); Enter chooses the highlighted item; a mnemonic ("&x"), with or
// without Alt, chooses its item, or moves between the items that share it;
// Escape and F10 dismiss the menu. The mouse highlights the item under it; a
// release over an enabled item chooses it (the right button's too with
// TPM_RIGHTBUTTON); a press outside the menu dismisses it and is eaten with
// its release. Losing the capture or the activation dismisses it too. The
// focus and the activation stay where they were.
#pragma once

namespace user {

void RegisterMenuClass();
// Destroys every menu left; Shutdown calls it.
void ResetMenus();

}  // namespace user
