#pragma once
// The geometry of the main window: base units, splitters, and the place of
// every control, computed with the integer arithmetic of the layout rules.

#include "platform/gui/geometry.h"
#include "platform/gui/window.h"
#include "ui/control_table.h"
#include "ui/layout_state.h"

inline constexpr const char* kLocalCaption = "Local System";
inline constexpr const char* kRemoteCaption = "Remote Host";

// The geometry pass for a client area of width by height with the given
// true base units; writes the results into layout (and its splitters).
void ComputeLayout(MainLayout& layout, gui::BaseUnits units, int width, int height);

// The pass on the real window: compute, move every control, relabel the
// transfer buttons, redraw once.
void ApplyLayout(gui::Window& w);
// A new client size lays the window out again; the splitters keep their
// places as MainLayout's inputs say.
void OnResize(gui::Window& w, gui::SizeKind kind, int width, int height);
// After LAYOUT or BONTOP changed in g_options: both splitters go back to
// their default places.
void Relayout(gui::Window& w);
