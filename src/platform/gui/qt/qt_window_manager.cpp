#include "platform/gui/qt/qt_window_manager.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

namespace gui::qt {

bool WindowManagerPresent() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Other platforms place and maximise windows themselves.
    if (!x11) return true;
    xcb_connection_t* c = x11->connection();
    // A running window manager of the desktop standard names its check
    // window on the root window.
    const char* name = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::strlen(name), name), nullptr);
    bool present = false;
    if (atom && atom->atom != XCB_ATOM_NONE) {
        xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_get_property_reply_t* prop = xcb_get_property_reply(
            c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        present = prop && xcb_get_property_value_length(prop) == 4;
        std::free(prop);
    }
    std::free(atom);
    return present;
}

}  // namespace gui::qt
