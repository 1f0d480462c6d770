/*
 * Checks where PlaceBeside puts a window next to an anchor: right, left, below, then above, with a
 * gap of 8. Each row gives the exact rectangle expected, and the two helpers then check separately
 * that it clears the anchor and stays on the screen.
 */
#include <gtest/gtest.h>

#include "platform/gui/place_beside.h"

namespace {

using gui::PlaceBeside;
using gui::Rect;
using gui::Size;

// Strict comparisons: rectangles that merely share an edge do not overlap.
bool Overlap(Rect a, Rect b) {
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

bool Inside(Rect r, Rect screen) {
    return r.x >= screen.x && r.y >= screen.y && r.Right() <= screen.Right() && r.Bottom() <= screen.Bottom();
}

struct Case {
    const char* name;
    Rect anchor;
    Size wanted;
    Rect screen;
    Rect placed;
};

TEST(PlaceBeside, TakesTheFirstSideWithRoomAndStaysOnTheScreen) {
    const Rect screen{0, 0, 1280, 1024};
    // In the first row the anchor ends at 390 + 500 = 890, so the window starts at 898 and its 380
    // fit in the 382 left. In the second, y moves up from 700 to 1024 - 480 = 544. With room
    // nowhere, right and left both offer 254, and the right wins the tie.
    const Case cases[] = {
        {"room on the right", {390, 300, 500, 400}, {380, 480}, screen, {898, 300, 380, 480}},
        {"level with the anchor as far as the screen allows",
         {100, 700, 400, 300},
         {380, 480},
         screen,
         {508, 544, 380, 480}},
        {"no room on the right: the left", {800, 300, 470, 400}, {560, 480}, screen, {232, 300, 560, 480}},
        {"too wide for either side: below", {100, 100, 1080, 300}, {560, 480}, screen, {100, 408, 560, 480}},
        {"at the foot of the screen: above", {100, 600, 1080, 400}, {560, 480}, screen, {100, 112, 560, 480}},
        {"room nowhere: the roomiest side, cut to it",
         {262, 184, 500, 400},
         {560, 480},
         {0, 0, 1024, 768},
         {770, 184, 254, 480}},
        {"a screen that does not start at 0",
         {1670, 300, 500, 400},
         {380, 480},
         {1280, 0, 1280, 1024},
         {2178, 300, 380, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect r = PlaceBeside(c.anchor, c.wanted, c.screen);
        EXPECT_EQ(r, c.placed);
        EXPECT_FALSE(Overlap(r, c.anchor));
        EXPECT_TRUE(Inside(r, c.screen));
    }
}

TEST(PlaceBeside, AnAnchorFillingTheScreenStillLeavesAReadableWindowOnIt) {
    const Rect screen{0, 0, 800, 600};
    // No side has room here, so the width stops shrinking at 160 and the window must cover the
    // anchor; hence no overlap check.
    const Rect r = PlaceBeside(screen, {560, 480}, screen);
    EXPECT_EQ(r.width, 160);
    EXPECT_EQ(r.height, 480);
    EXPECT_TRUE(Inside(r, screen));
}

}  // namespace
