/*
 * Lets the user drag the borders between the panes and shows the matching cursor. Pressing the
 * button picks a splitter and captures the mouse, moves shift an inverted bar, and release erases
 * the bar and lays the window out anew. The drag flags, the bar and the last pointer position live
 * in g_layout between these events.
 */
#include "ui/splitters.h"

#include <cstdint>

#include "common/worker_busy.h"
#include "session/session.h"
#include "ui/layout.h"
#include "ui/window_session.h"

namespace {

// Pointer positions as the window reports them: two unsigned 16-bit halves,
// so a point left of or above the client area reads as a large number.
int Unsigned16(int n) { return static_cast<uint16_t>(n); }

// With sx at 200 this accepts 196 to 201; the horizontal test below, with sy at 200, accepts 196
// to 204.
bool OnVerticalSplitter(int x) { return x > g_layout.sx - 5 && x < g_layout.sx + 2; }
bool OnHorizontalSplitter(int y) { return y > g_layout.sy - 5 && y < g_layout.sy + 5; }

gui::Rect Bar(gui::Window& w, int x, int y) {
    gui::Size c = w.ClientSize();
    if (g_layout.drag_v) return {x - 1, 0, 3, c.height};
    return {0, y - 1, c.width, 3};
}

// Inverting the same rectangle twice restores the pixels, so the old bar is erased by inverting it
// again before the new one is drawn. g_layout.bar must therefore stay exactly as drawn until then.
void DrawBar(gui::Window& w, int x, int y) {
    if (g_layout.bar_drawn) w.InvertRect(g_layout.bar);
    g_layout.bar = Bar(w, x, y);
    w.InvertRect(g_layout.bar);
    g_layout.bar_drawn = true;
}

}  // namespace

bool SplitterLeftDown(gui::Window& w, int x, int y) {
    if (g_layout.alternate) return false;
    x = Unsigned16(x);
    y = Unsigned16(y);
    // The vertical splitter is tested first and wins where both zones overlap, so only one drag
    // flag is set.
    if (OnVerticalSplitter(x))
        g_layout.drag_v = true;
    else if (OnHorizontalSplitter(y))
        g_layout.drag_h = true;
    else
        return false;
    w.CaptureMouse(true);
    // No bar is on the screen yet; a leftover true would make DrawBar invert an old rectangle and
    // leave a mark.
    g_layout.bar_drawn = false;
    DrawBar(w, x, y);
    return true;
}

bool SplitterMouseMove(gui::Window& w, int x, int y) {
    // Stored even when nothing is dragged, because SplitterSetCursor gets no coordinates and
    // relies on these.
    g_layout.mouse_x = Unsigned16(x);
    g_layout.mouse_y = Unsigned16(y);
    if (!g_layout.drag_v && !g_layout.drag_h) return false;
    DrawBar(w, g_layout.mouse_x, g_layout.mouse_y);
    return true;
}

bool SplitterLeftUp(gui::Window& w, int x, int y) {
    if (!g_layout.drag_v && !g_layout.drag_h) return false;
    bool vertical = g_layout.drag_v;
    g_layout.drag_v = g_layout.drag_h = false;
    w.CaptureMouse(false);
    // Erased before the layout changes, while the pixels under the bar are still those it was
    // drawn over.
    if (g_layout.bar_drawn) w.InvertRect(g_layout.bar);
    g_layout.bar_drawn = false;
    if (vertical) {
        g_layout.split_x = Unsigned16(x);
        // Keeps the client width at which this position was chosen, together with the position.
        g_layout.split_x_width = w.ClientSize().width;
    } else {
        g_layout.split_y = Unsigned16(y);
    }
    ApplyLayout(w);
    // Where the pass held the splitter is where it stays: one released
    // outside stays at the edge when the window grows afterwards.
    if (vertical)
        g_layout.split_x = g_layout.sx;
    else
        g_layout.split_y = g_layout.sy;
    return true;
}

bool SplitterSetCursor(gui::Window& w, int control_key) {
    // The wait cursor comes before the control test, so it also shows over controls while the
    // session is busy without the worker.
    if (WindowSession().state.busy != 0 && !WorkerBusy()) {
        w.SetCursor(gui::Cursor::Wait);
        return true;
    }
    if (control_key != gui::kNoControl || g_layout.alternate) return false;
    if (OnVerticalSplitter(g_layout.mouse_x))
        w.SetCursor(gui::Cursor::SplitH);
    else if (OnHorizontalSplitter(g_layout.mouse_y))
        w.SetCursor(gui::Cursor::SplitV);
    else
        return false;
    return true;
}
