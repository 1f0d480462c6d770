#include "platform/gui/qt/qt_window_manager.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

namespace gui::qt {

namespace {

// The window that a window's _NET_SUPPORTING_WM_CHECK names, or none.
xcb_window_t CheckWindow(xcb_connection_t* c, xcb_atom_t check, xcb_window_t on) {
    // A window that is gone answers with an error, taken here so that it
    // does not reach the event loop.
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* prop =
        xcb_get_property_reply(c, xcb_get_property(c, 0, on, check, XCB_ATOM_WINDOW, 0, 1), &error);
    std::free(error);
    xcb_window_t named = XCB_WINDOW_NONE;
    if (prop && xcb_get_property_value_length(prop) == sizeof named)
        std::memcpy(&named, xcb_get_property_value(prop), sizeof named);
    std::free(prop);
    return named;
}

}  // namespace

bool WindowManagerPresent() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Other platforms place and maximise windows themselves.
    if (!x11) return true;
    xcb_connection_t* c = x11->connection();
    const char* name = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::strlen(name), name), nullptr);
    const xcb_atom_t check = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(atom);
    if (check == XCB_ATOM_NONE) return false;
    // A running manager names its check window on the root, and the check
    // window names itself; the root's mark outlives a manager that ended,
    // its window does not.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_window_t window = CheckWindow(c, check, root);
    return window != XCB_WINDOW_NONE && CheckWindow(c, check, window) == window;
}

}  // namespace gui::qt
