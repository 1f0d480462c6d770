#include "ui/layout.h"

#include <algorithm>

#include "common/program_options.h"
#include "platform/gui/platform.h"
#include "ui/fonts.h"

MainLayout g_layout;

namespace {

// Rows of the two button columns, slot by slot: ChgDir, MkDir, RmDir, mask,
// View, Exec, Rename, Delete, ReList, DirInfo.
constexpr int kLocalColumn = 13;
constexpr int kRemoteColumn = 23;
constexpr int kSendRow = 11;
constexpr int kReceiveRow = 12;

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
    const int B = t + H - 46 * v / 8;
    const int h = std::min(D / 10, 14 * v / 8);
    int slot_y[10];
    for (int i = 0; i < 10; ++i)
        slot_y[i] = i < 3 ? dir_top + i * h : std::min(B - (10 - i) * h, t + 83 * v / 8 + (i - 3) * h);
    for (int i = 0; i < 10; ++i) {
        p[kLocalColumn + i] = {SX - 12 * u, slot_y[i], 27 * u / 4, h};
        p[kRemoteColumn + i] = {W - 33 * u / 4, slot_y[i], 27 * u / 4, h};
    }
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
    L.local_frame = {7 * u / 4 - u, top, SX - 12 * u + 27 * u / 4 + 2 * u / 4, bottom};
    L.remote_frame = {SX, top, W - 33 * u / 4 + 27 * u / 4 + 2 * u / 4, bottom};
    L.send_label = "=>>";
    L.receive_label = "<<=";
}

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

    const int local_y = t + 9 * v + 4;
    const int remote_y = t + H + 99 * v / 8 - 18 * v + 4;
    // Eleven slots: the column's first four, the transfer button, the rest.
    for (int j = 0; j < 11; ++j) {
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
    if (W < L.sx) L.sx = 1;
    W = std::max(W, 200);
    H = std::max(H, 100);
    if (60 * u > W) u = 4 * W / 240;
    if (25 * v > H) v = 8 * H / 200;
    L.u = u;
    L.v = v;
    L.t = L.bontop ? 12 * v / 8 : 0;
    if (L.sx <= 0) L.sx = 33 * u;
    if (L.sy <= 0) L.sy = L.t + 83 * v / 8;
    L.sy = std::max(L.sy, L.t + 31 * v / 8);
    L.sy = std::min(L.sy, L.t + H - 46 * v / 8);

    if (L.alternate)
        Stacked(L, u, v, W, H);
    else
        SideBySide(L, u, v, W, H);

    for (int k = 0; k < 7; ++k)
        L.place[36 + k] = {k * (W / 7) + (W % 7) / 2, L.bontop ? 1 : H - 11 * v / 8, W / 7, 10 * v / 8};
}

void ApplyLayout(gui::Window& w) {
    gui::FontSpec before = SelectShellFont();
    g_layout.alternate = g_options.layout;
    g_layout.bontop = g_options.bontop;
    gui::Size client = w.ClientSize();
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
    for (int id : {kIdLocalDirs, kIdLocalFiles, kIdRemoteDirs, kIdRemoteFiles}) w.InvalidateControl(id);
    w.Invalidate();
    w.Update();
}

void OnResize(gui::Window& w, gui::SizeKind kind, int width, int height) {
    MainLayout& L = g_layout;
    if (width == L.last_width && height == L.last_height) return;
    if (&w != gui::GetPlatform().MainWindow() || kind == gui::SizeKind::Minimized || L.in_pass) return;
    if (height != L.last_height && !(height == L.stored_height && L.sy == L.stored_sy)) L.sy = 0;
    if (width != L.last_width && !(width == L.stored_width && L.sx == L.stored_sx)) L.sx = 0;
    L.last_width = width;
    L.last_height = height;
    L.in_pass = true;
    ApplyLayout(w);
    L.in_pass = false;
}

void Relayout(gui::Window& w) {
    g_layout.last_width = 10;
    g_layout.last_height = 10;
    w.ShowWindow(gui::ShowState::Hidden);
    // A 0 by 0 size resets both splitters; the pass itself uses the real
    // client size.
    OnResize(w, gui::SizeKind::Restored, 0, 0);
    w.ShowWindow(gui::ShowState::Normal);
}
