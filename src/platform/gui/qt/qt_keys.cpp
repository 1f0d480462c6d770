/*
 * Qt key events and modifier flags become the program's own key codes and modifier bits. Function
 * keys, letters and digits are mapped by range, named keys by a table, and what remains by the
 * character it types.
 */
#include "platform/gui/qt/qt_keys.h"

#include "platform/gui/codes.h"

namespace gui::qt {

int KeyCode(const QKeyEvent* e) {
    int k = e->key();
    // Both ranges are consecutive, so F5 becomes kKeyF1 + 4.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return kKeyF1 + (k - Qt::Key_F1);
    // Qt numbers these keys by their ASCII capitals and digits, so the A key gives 65 with or
    // without Shift.
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
    switch (k) {
    case Qt::Key_Backspace: return kKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyEnter;
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_Space: return kKeySpace;
    case Qt::Key_PageUp: return kKeyPageUp;
    case Qt::Key_PageDown: return kKeyPageDown;
    case Qt::Key_End: return kKeyEnd;
    case Qt::Key_Home: return kKeyHome;
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Insert: return kKeyInsert;
    case Qt::Key_Delete: return kKeyDelete;
    default: break;
    }
    // Other printable keys come as their character.
    QString t = e->text();
    // Zero means no code: the key typed nothing, or more than one UTF-16 unit.
    return t.size() == 1 ? t.at(0).unicode() : 0;
}

unsigned Modifiers(Qt::KeyboardModifiers m) {
    unsigned out = 0;
    if (m & Qt::ShiftModifier) out |= kModShift;
    if (m & Qt::ControlModifier) out |= kModCtrl;
    if (m & Qt::AltModifier) out |= kModAlt;
    return out;
}

}  // namespace gui::qt
