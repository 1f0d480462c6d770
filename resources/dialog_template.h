#pragma once
// Dialog templates as data: the look of every dialog, in dialog units.
// Each dialog's file defines one DialogTemplate and registers it with a
// static DialogRegistration, so the platform finds it by name.

#include <string_view>
#include <vector>

namespace gui {

enum class ControlKind {
    Static,       // text; kRight / kCentre / kNoPrefix
    Edit,         // kPassword, kMultiLine, kReadOnly, kAutoHScroll, kBorder
    PushButton,   // kDefault makes it the default button
    CheckBox,     // checks itself only with kAuto
    RadioButton,  // checks itself (and unchecks its group) only with kAuto
    GroupBox,
    ListBox,    // kSorted, kExtendedSel, kMultiSel, kUseTabStops, kHScroll, kVScroll, kNotify
    ComboBox,   // kDropDownList (no edit field) or editable; kSorted
    ScrollBar,  // vertical; horizontal with kHorizontal
};

// Style flags, or-ed together.
enum : unsigned {
    kTabStop = 1u << 0,
    kGroup = 1u << 1,  // starts a group of radio buttons
    kDisabled = 1u << 2,
    kHidden = 1u << 3,
    kDefault = 1u << 4,  // default push button (Enter)
    kAuto = 1u << 5,     // check box / radio button that checks itself
    kSorted = 1u << 6,
    kExtendedSel = 1u << 7,
    kMultiSel = 1u << 8,
    kUseTabStops = 1u << 9,  // list items with tab characters in their text
    kHScroll = 1u << 10,
    kVScroll = 1u << 11,
    kNotify = 1u << 12,
    kNoIntegralHeight = 1u << 13,
    kDropDownList = 1u << 14,
    kPassword = 1u << 15,
    kMultiLine = 1u << 16,
    kReadOnly = 1u << 17,
    kAutoHScroll = 1u << 18,
    kBorder = 1u << 19,
    kNoPrefix = 1u << 20,  // "&" shown as is
    kRight = 1u << 21,
    kCentre = 1u << 22,
    kHorizontal = 1u << 23,  // scroll bar
    kWantReturn = 1u << 24,  // multi-line edit keeps Enter
};

struct ControlTemplate {
    ControlKind kind;
    int id;                   // -1 for controls nobody addresses
    const char* text;         // "&" marks the access key
    int x, y, width, height;  // dialog units
    unsigned style = 0;
};

struct DialogTemplate {
    const char* name;  // "DLG_INPUT"
    const char* title;
    int width, height;  // dialog units
    int font_size = 8;  // font hint: points and face
    const char* font_face = "MS Sans Serif";
    std::vector<ControlTemplate> controls;
    // Where a dialog that is not centred opens: its corner in dialog units
    // from the corner of the main window's client area.
    int x = 0, y = 0;
};

// nullptr when no dialog of that name is registered.
const DialogTemplate* FindDialogTemplate(std::string_view name);
// Every registered template, in name order.
std::vector<const DialogTemplate*> AllDialogTemplates();

struct DialogRegistration {
    explicit DialogRegistration(const DialogTemplate& t);
};

}  // namespace gui
