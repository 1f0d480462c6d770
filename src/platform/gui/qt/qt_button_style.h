#pragma once
// The style of the main window's push buttons. Their places come from the
// layout in dialog units, and some are narrower than their label in the
// UI font ("=>>" in a 14u/4 button, "Rename" in a 27u/4 one): such a label
// is drawn in a smaller size of the button's font instead of being cut.

class QStyle;

namespace gui::qt {

// One style for the application, deleted with it.
QStyle* NarrowButtonStyle();

}  // namespace gui::qt
