// What the desktop announces on the root windows of an X server: a service's
// property (the accessibility bus puts its address there) and the X
// resources' Xft.dpi. Both displays that speak to an X server ask it here,
// each on the one connection it has.
#pragma once

#include <xcb/xcb.h>

#include <string>
#include <string_view>

namespace display::x11 {

// True when the root window of screen `screen` carries `name`.
bool RootHasProperty(xcb_connection_t* c, int screen, std::string_view name);

// The device scale the desktop's Xft.dpi asks for (desktop_scale.h) is read
// from the resources every screen shares (RESOURCE_MANAGER, kept on the first
// screen's root), overridden by those of the program's screen (its
// SCREEN_RESOURCES). One root's resources text in two steps, so that requests
// of one round go out together.
xcb_get_property_cookie_t AskResources(xcb_connection_t* c, const xcb_screen_t* root, xcb_atom_t property);
std::string ReadResources(xcb_connection_t* c, xcb_get_property_cookie_t asked);

// The scale of the last Xft.dpi line in an X resource database's text; 1
// without one.
int ScaleFromResources(std::string_view resources);

}  // namespace display::x11
