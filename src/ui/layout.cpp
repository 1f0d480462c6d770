/*
 * Turns the client size and the dialog base units into a rectangle for every control, then moves
 * the controls there. ComputeLayout settles units and splitters first, because both arrangements
 * build on them, and then fills in the side-by-side or the stacked one. ApplyLayout runs it on the
 * real window and updates fonts, labels and painting. OnResize drops size reports that need no
 * pass, and Relayout gets past that filter to force one. All of them share g_layout.
 */
#include "ui/layout.h"

#include <algorithm>
#include <cstdint>

#include "common/program_options.h"
#include "platform/gui/platform.h"
#include "ui/fonts.h"

namespace {

// Rows of the two button columns, slot by slot: ChgDir, MkDir, RmDir, mask,
// View, Exec, Rename, Delete, ReList, DirInfo.
constexpr int kLocalColumn = 13;
constexpr int kRemoteColumn = 23;
constexpr int kSendRow = 11;
constexpr int kReceiveRow = 12;

// Local panel left of SX, remote panel right of it, directory lists above SY and file lists below.
// The indices into place are the rows of kControlTable.
void SideBySide(MainLayout& L, int u, int v, int W, int H) {
    const int t = L.t, SX = L.sx, SY = L.sy;
    gui::Rect* p = L.place;
    p[0] = {7 * u / 4, t + 14 * v / 8, SX - 7 * u / 4 - 6 * u, 11 * v};
    p[1] = {SX + u, t + 14 * v / 8, W - SX - 3 * u, 11 * v};
    const int dir_top = t + 31 * v / 8;
    const int dir_h = SY - t - 31 * v / 8 - v / 4;
    const int file_h = t + H - SY - 46 * v / 8;
    p[7] = {7 * u / 4, dir_top, SX - 7 * u / 4 - 13 * u, dir_h};
    p[8] = {7 * u / 4, SY, SX - 7 * u / 4 - 13 * u, file_h};
    p[9] = {SX + u, dir_top, W - SX - 33 * u / 4 - 2 * u, dir_h};
    p[10] = {SX + u, SY, W - SX - 33 * u / 4 - 2 * u, file_h};

    const int D = dir_h + file_h;
    // B is the bottom edge of the file lists. The ten buttons share the lists' height D, each at
    // most 14 * v / 8 high.
    const int B = t + H - 46 * v / 8;
    const int h = std::min(D / 10, 14 * v / 8);
    // The first three buttons stay at the top beside the directory lists. The other seven start at
    // the default splitter height, or higher if they would pass B. With t = 0, v = 16 and H = 400,
    // h is 24 and B is 308: slot 3 moves up from 166 to 140, and slot 9 ends exactly at 308.
    int slot_y[10];
    for (int i = 0; i < 10; ++i)
        slot_y[i] = i < 3 ? dir_top + i * h : std::min(B - (10 - i) * h, t + 83 * v / 8 + (i - 3) * h);
    for (int i = 0; i < 10; ++i) {
        p[kLocalColumn + i] = {SX - 12 * u, slot_y[i], 27 * u / 4, h};
        p[kRemoteColumn + i] = {W - 33 * u / 4, slot_y[i], 27 * u / 4, h};
    }
    // The transfer buttons fit between the local button column, which ends at about SX - 5 * u,
    // and the splitter.
    p[kReceiveRow] = {SX - 4 * u, slot_y[4], 14 * u / 4, h};
    p[kSendRow] = {SX - 4 * u, slot_y[6], 14 * u / 4, h};

    const int mode_y = t + H - 42 * v / 8;
    p[33] = {W / 2 - 75 * u / 4, mode_y, 39 * u / 4, 10 * v / 8};
    p[34] = {W / 2 - 25 * u / 4, mode_y, 39 * u / 4, 10 * v / 8};
    p[35] = {W / 2 + 25 * u / 4, mode_y, 39 * u / 4, 10 * v / 8};
    p[4] = {10 * u / 4, mode_y, 38 * u / 4, v};
    p[5] = {W - 10 * u / 4 - 38 * u / 4, mode_y, 38 * u / 4, v};
    p[2] = {10 * u / 4, t + H - 30 * v / 8, W - 27 * u / 4, v};
    p[3] = {10 * u / 4, t + H - 22 * v / 8, W - 27 * u / 4, v};
    p[6] = {W - 4 * u, t + H - 30 * v / 8, 10 * u / 4, 2 * v};

    L.local_caption = {7 * u / 4, t + v / 4};
    L.remote_caption = {SX + u, t + v / 4};
    const int top = t + v / 2 + v / 4;
    const int bottom = t + H - 42 * v / 8 - 2 * v / 8;
    // A Box holds two corners, not a size: the right edge lies 2 * u / 4 beyond the panel's button
    // column.
    L.local_frame = {7 * u / 4 - u, top, SX - 12 * u + 27 * u / 4 + 2 * u / 4, bottom};
    L.remote_frame = {SX, top, W - 33 * u / 4 + 27 * u / 4 + 2 * u / 4, bottom};
    L.send_label = "=>>";
    L.receive_label = "<<=";
}

// Local panel above the remote one, each with its buttons in a row below the lists. The splitter
// places are not used here; the remote lists take up the extra window height.
void Stacked(MainLayout& L, int u, int v, int W, int H) {
    const int t = L.t;
    const int s = (W - 4 * u) / 11;
    gui::Rect* p = L.place;
    const int local_path_y = t + 2 * v - 12 * v / 8;
    const int remote_path_y = t + 99 * v / 8 - 12 * v / 8;
    p[0] = {15 * u, local_path_y, W - 42 * u / 4 - 15 * u, v};
    p[1] = {15 * u, remote_path_y, W - 42 * u / 4 - 15 * u, v};
    p[7] = {7 * u / 4, t + 2 * v, 20 * u, 7 * v};
    p[8] = {91 * u / 4, t + 2 * v, W - 24 * u, 7 * v};
    p[9] = {7 * u / 4, t + 99 * v / 8, 20 * u, H - 18 * v};
    p[10] = {91 * u / 4, t + 99 * v / 8, W - 24 * u, H - 18 * v};

    // Both button rows start 4 pixels below their lists: the local lists end at t + 2 * v + 7 * v.
    const int local_y = t + 9 * v + 4;
    const int remote_y = t + H + 99 * v / 8 - 18 * v + 4;
    // Eleven slots: the column's first four, the transfer button, the rest.
    for (int j = 0; j < 11; ++j) {
        // After the transfer button the column index lags the slot by one: slot 5 takes row 17,
        // View.
        int local_row = j < 4 ? kLocalColumn + j : j == 4 ? kSendRow : kLocalColumn + j - 1;
        int remote_row = j < 4 ? kRemoteColumn + j : j == 4 ? kReceiveRow : kRemoteColumn + j - 1;
        p[local_row] = {7 * u / 4 + j * s, local_y, s, 10 * v / 8};
        p[remote_row] = {7 * u / 4 + j * s, remote_y, s, 10 * v / 8};
    }
    p[4] = {W - 10 * u, local_path_y, 38 * u / 4, v};
    p[5] = {W - 10 * u, remote_path_y, 38 * u / 4, v};
    p[33] = {W - 10 * u, t + H - 31 * v / 8, 33 * u / 4, v};
    p[34] = {W - 10 * u, t + H - 31 * v / 8 + v, 33 * u / 4, v};
    p[35] = {W - 10 * u, t + H + 10, 33 * u / 4, v};
    p[2] = {10 * u / 4, t + H - 30 * v / 8, W - 67 * u / 4, v};
    p[3] = {10 * u / 4, t + H - 22 * v / 8, W - 67 * u / 4, v};
    p[6] = {W - 14 * u, t + H - 30 * v / 8, 10 * u / 4, 2 * v};

    L.local_caption = {7 * u / 4, t + 2 * v - 10 * v / 8};
    L.remote_caption = {7 * u / 4, t + 99 * v / 8 - 10 * v / 8};
    L.send_label = "Send";
    L.receive_label = "Receive";
}

}  // namespace

void ComputeLayout(MainLayout& L, gui::BaseUnits units, int width, int height) {
    int u = units.u, v = units.v;
    int W = width, H = height;
    int SX = 0;
    if (L.split_x > 0) {
        // The first pass after a splitter was put records the width its place refers to. A
        // splitter at 300 of 600 pixels then lands at 450 when the width is 900.
        if (L.split_x_width <= 0) L.split_x_width = std::max(W, 1);
        const int64_t scaled = int64_t{L.split_x} * W / L.split_x_width;
        // Put right of the client area (or left of it, which reads as a
        // large unsigned number), the local panel collapses.
        SX = scaled > W ? 1 : std::max<int>(1, static_cast<int>(scaled));
    }
    // The minimum size comes before the units are shrunk, which keeps shrunken units at 3 by 4 or
    // more.
    W = std::max(W, 200);
    H = std::max(H, 100);
    // Shrinks the units until 60 * u fits the width and 25 * v the height: a width of 320 turns u
    // = 8 into 5, a height of 300 turns v = 16 into 12.
    if (60 * u > W) u = 4 * W / 240;
    if (25 * v > H) v = 8 * H / 200;
    L.u = u;
    L.v = v;
    L.t = L.bontop ? 12 * v / 8 : 0;
    // The default place makes the two panels, and their lists, equally wide.
    if (SX <= 0) SX = W / 2 + 9 * u / 4;
    int SY = L.split_y > 0 ? L.split_y : L.t + 83 * v / 8;
    // Leaves room for the rows above and below the lists. As 25 * v is at most H by now, the lower
    // limit can't exceed the upper one.
    SY = std::max(SY, L.t + 31 * v / 8);
    SY = std::min(SY, L.t + H - 46 * v / 8);
    L.sx = SX;
    L.sy = SY;

    if (L.alternate)
        Stacked(L, u, v, W, H);
    else
        SideBySide(L, u, v, W, H);

    // Seven equal buttons form the bar, with the leftover pixels split between the ends: at a
    // width of 800 each is 114 wide and the first starts at 1.
    for (int k = 0; k < 7; ++k)
        L.place[36 + k] = {k * (W / 7) + (W % 7) / 2, L.bontop ? 1 : H - 11 * v / 8, W / 7, 10 * v / 8};
}

void ApplyLayout(gui::Window& w) {
    // Only the arranging is the pass: the redraw at its end must paint the
    // frames and captions at their new places, not be skipped as a paint
    // in the middle of the pass.
    g_layout.in_pass = true;
    // Must be taken before ComputeLayout changes g_layout.v; comparing it with the font afterwards
    // spares the controls a needless SetFont.
    gui::FontSpec before = SelectShellFont();
    g_layout.alternate = g_options.layout;
    g_layout.bontop = g_options.bontop;
    gui::Size client = w.ClientSize();
    // Passes the platform's true units, not the shrunken ones of the last pass, so that a window
    // made larger gets its full-size controls back.
    ComputeLayout(g_layout, gui::GetPlatform().DialogBaseUnits(), client.width, client.height);
    gui::FontSpec shell = SelectShellFont();
    for (int row = 0; row < kControlCount; ++row) {
        int key = ControlKey(row);
        w.MoveControl(key, g_layout.place[row]);
        gui::ControlKind k = kControlTable[row].kind;
        bool labelled = k == gui::ControlKind::PushButton || k == gui::ControlKind::Static ||
                        k == gui::ControlKind::RadioButton || k == gui::ControlKind::CheckBox;
        if (labelled && !(shell == before)) w.SetFont(key, shell);
    }
    w.SetText(kIdSend, g_layout.send_label);
    w.SetText(kIdReceive, g_layout.receive_label);
    g_layout.in_pass = false;
    for (int id : {kIdLocalDirs, kIdLocalFiles, kIdRemoteDirs, kIdRemoteFiles}) w.InvalidateControl(id);
    w.Invalidate();
    w.Update();
}

void OnResize(gui::Window& w, gui::SizeKind kind, int width, int height) {
    MainLayout& L = g_layout;
    // The reported size only serves to detect a change; ApplyLayout asks the window for its client
    // size itself.
    if (width == L.last_width && height == L.last_height) return;
    if (&w != gui::GetPlatform().MainWindow() || kind == gui::SizeKind::Minimized || L.in_pass) return;
    L.last_width = width;
    L.last_height = height;
    ApplyLayout(w);
}

void Relayout(gui::Window& w) {
    g_layout.split_x = g_layout.split_x_width = g_layout.split_y = 0;
    // Any size other than the 0 by 0 passed below will do, as OnResize would otherwise drop the
    // call as unchanged.
    g_layout.last_width = 10;
    g_layout.last_height = 10;
    w.ShowWindow(gui::ShowState::Hidden);
    // The pass itself uses the real client size.
    OnResize(w, gui::SizeKind::Restored, 0, 0);
    w.ShowWindow(gui::ShowState::Normal);
}
