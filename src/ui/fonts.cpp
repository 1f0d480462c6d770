/*
 * Chooses the fonts for labels, buttons and list boxes, and keeps the derived specs in one
 * mutex-guarded state. The shell font follows g_layout.v, so asking for it before and after a
 * layout pass shows whether the pass changed it. The list font follows g_options.font: loading
 * reads it from the configuration, the chooser replaces and stores it, and both finish by applying
 * it to the main window if there is one. That last step takes the mutex again, so it must run
 * after the lock is released.
 */
#include "ui/fonts.h"

#include <mutex>

#include "common/ini_file.h"
#include "common/program_options.h"
#include "common/settings.h"
#include "platform/gui/platform.h"
#include "ui/control_table.h"
#include "ui/layout_state.h"

namespace {

struct FontState {
    std::mutex mutex;
    bool custom_made = false;
    gui::FontSpec custom{gui::StockFont::Custom};
    bool scaled_made = false;
    gui::FontSpec scaled;
    int shell_v = 0;
};

FontState& Fonts() {
    static FontState state;
    return state;
}

// Computes a * b / c in 64 bits, rounding to nearest for a positive c: 12 * 96 / 140 becomes (1152
// + 70) / 140 = 8.
int MulDiv(int a, int b, int c) {
    long long p = static_cast<long long>(a) * b;
    long long q = (p >= 0 ? p + c / 2 : p - c / 2) / c;
    return static_cast<int>(q);
}

const int kListWindows[] = {kIdLocalDirs, kIdLocalFiles, kIdRemoteDirs, kIdRemoteFiles,
                            kIdLocalMask, kIdRemoteMask, kIdLocalPath,  kIdRemotePath};

// Choice 4 is the custom font; 3 and unknown values fall back to AnsiFixed.
gui::FontSpec StockFor(int choice, const gui::FontSpec& custom) {
    switch (choice) {
    case 0: return {gui::StockFont::SystemVariable};
    case 1: return {gui::StockFont::SystemFixed};
    case 2: return {gui::StockFont::AnsiVariable};
    case 4: return custom;
    default: return {gui::StockFont::AnsiFixed};
    }
}

}  // namespace

// Buttons and static texts get the shell font, dialogs only lose the system default, and other
// queries keep the paint's initial values.
gui::ControlPaint ControlColour(gui::ColourQuery q) {
    gui::ControlPaint paint;
    switch (q) {
    case gui::ColourQuery::Button:
    case gui::ColourQuery::Static:
        paint.system_default = false;
        paint.has_font = true;
        paint.font = SelectShellFont();
        break;
    case gui::ColourQuery::Dialog: paint.system_default = false; break;
    default: break;
    }
    return paint;
}

gui::FontSpec SelectShellFont() {
    FontState& f = Fonts();
    std::lock_guard lock(f.mutex);
    const int v0 = gui::GetPlatform().DialogBaseUnits().v;
    // Before the first layout pass g_layout.v is 0, and the platform's own unit stands in.
    const int v = g_layout.v ? g_layout.v : v0;
    const gui::FontSpec stock{gui::StockFont::AnsiVariable};
    // The font is worked out only when v changes. With v shrunk to 12 at 96 pixels per inch, the
    // height becomes -8.
    if (v != f.shell_v) {
        f.shell_v = v;
        f.scaled_made = false;
        if (v != v0 && g_options.scale) {
            f.scaled = gui::FontSpec{
                gui::StockFont::Custom, -MulDiv(v, gui::GetPlatform().LogPixelsY(), 140), 0, 0, 2, ""};
            f.scaled_made = true;
            return f.scaled;
        }
        return stock;
    }
    if (v != v0 && g_options.scale) return f.scaled_made ? f.scaled : stock;
    return stock;
}

gui::FontSpec SelectListFont() {
    FontState& f = Fonts();
    std::lock_guard lock(f.mutex);
    return StockFor(g_options.font, f.custom);
}

void ApplyListFont(gui::Window& w) {
    gui::FontSpec font = SelectListFont();
    for (int id : kListWindows) {
        w.SetFont(id, font);
        w.InvalidateControl(id);
    }
}

void LoadListFont() {
    {
        FontState& f = Fonts();
        std::lock_guard lock(f.mutex);
        // Reads the keys only once, so a later call applies the font again without overwriting
        // what the chooser set.
        if (!f.custom_made) {
            g_options.font = IniReadInt(kConfigSection, "FONT", 1);
            g_options.fheight = IniReadInt(kConfigSection, "FHEIGHT", -11);
            g_options.fwidth = IniReadInt(kConfigSection, "FWIDTH", 0);
            g_options.fweight = IniReadInt(kConfigSection, "FWEIGHT", 400);
            g_options.fpitch = IniReadInt(kConfigSection, "FPITCH", 49) & 0xFF;
            g_options.fname = IniReadString(kConfigSection, "FNAME", "Courier New", 31);
            f.custom = {gui::StockFont::Custom, g_options.fheight, g_options.fwidth,
                        g_options.fweight,      g_options.fpitch,  g_options.fname};
            f.custom_made = true;
        }
    }
    if (gui::Window* w = gui::GetPlatform().MainWindow()) ApplyListFont(*w);
}

void ChooseListFont(gui::Dialog* owner) {
    gui::FontSpec chosen;
    {
        FontState& f = Fonts();
        std::lock_guard lock(f.mutex);
        // Without an earlier load, the chooser starts from the font values in g_options.
        if (!f.custom_made)
            f.custom = {gui::StockFont::Custom, g_options.fheight, g_options.fwidth,
                        g_options.fweight,      g_options.fpitch,  g_options.fname};
        chosen = f.custom;
    }
    // The chooser works on a copy with the mutex released, so font queries can still be answered
    // while it runs.
    gui::GetPlatform().ChooseFont(chosen);
    chosen.stock = gui::StockFont::Custom;
    // Keeps the face name within the 31 characters that LoadListFont reads back.
    if (chosen.face.size() > 31) chosen.face.resize(31);
    g_options.font = 4;
    g_options.fheight = chosen.height;
    g_options.fwidth = chosen.width;
    g_options.fweight = chosen.weight;
    g_options.fpitch = chosen.pitch_and_family & 0xFF;
    g_options.fname = chosen.face;
    WriteIntSetting(kConfigSection, "FHEIGHT", chosen.height);
    WriteIntSetting(kConfigSection, "FWIDTH", chosen.width);
    WriteIntSetting(kConfigSection, "FWEIGHT", chosen.weight);
    WriteIntSetting(kConfigSection, "FPITCH", g_options.fpitch);
    WriteIntSetting(kConfigSection, "FONT", 4);
    WriteConfigString("FNAME", chosen.face.c_str());
    {
        // The state must hold the new font before ApplyListFont, which fetches it from here.
        // Setting custom_made also stops a later LoadListFont from reading the keys over it.
        FontState& f = Fonts();
        std::lock_guard lock(f.mutex);
        f.custom = chosen;
        f.custom_made = true;
    }
    if (gui::Window* w = gui::GetPlatform().MainWindow()) ApplyListFont(*w);
}

// Clears only the markers: the next LoadListFont reads the configuration again, and a shell_v of 0
// makes the next SelectShellFont start afresh.
void ReleaseFonts() {
    FontState& f = Fonts();
    std::lock_guard lock(f.mutex);
    f.custom_made = false;
    f.scaled_made = false;
    f.shell_v = 0;
}
