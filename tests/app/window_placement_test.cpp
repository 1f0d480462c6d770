/*
 * Runs two table-driven suites over window placement: one parses a LOC text on top of a base
 * placement, the other derives a first placement from a screen's work area. Each table row becomes
 * a test with its own name, so a failure points at the text or screen concerned. Rows hand their
 * input over as plain values and depend on no other row.
 */
#include "app/window_placement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PlacementCase {
    const char* loc;
    WindowPlacement expected;
};

// What a piece of LOC leaves alone stays as the placement without LOC.
constexpr WindowPlacement kBase{10, 10, 500, 440, 0, 0};

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacementTest, ReadsTheNumbersThatCount) {
    const PlacementCase& c = GetParam();
    WindowPlacement got = ParseWindowPlacement(c.loc, kBase);
    EXPECT_EQ(got.left, c.expected.left);
    EXPECT_EQ(got.top, c.expected.top);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
    EXPECT_EQ(got.split_x, c.expected.split_x);
    EXPECT_EQ(got.split_y, c.expected.split_y);
}

// Left and top count only once another number follows them, so "20,30" sets left to 20 and keeps
// top at 10. Width and height come in together with the fourth number, the two splits together
// with the sixth. Spaces and a seventh number change nothing.
INSTANTIATE_TEST_SUITE_P(
    Loc, WindowPlacementTest,
    ::testing::Values(PlacementCase{"", {10, 10, 500, 440, 0, 0}},
                      PlacementCase{"640", {10, 10, 500, 440, 0, 0}},
                      PlacementCase{"20,30", {20, 10, 500, 440, 0, 0}},
                      PlacementCase{"20,30,600", {20, 30, 500, 440, 0, 0}},
                      PlacementCase{"20,30,600,400", {20, 30, 600, 400, 0, 0}},
                      PlacementCase{"20,30,600,400,7", {20, 30, 600, 400, 0, 0}},
                      PlacementCase{"20,30,600,400,250,170", {20, 30, 600, 400, 250, 170}},
                      PlacementCase{" 20, -5,600,400,250,170,9", {20, -5, 600, 400, 250, 170}}),
    [](const testing::TestParamInfo<PlacementCase>& info) {
        // GoogleTest wants unique names made of letters, digits and underscores, so "20,30"
        // becomes Loc20_30 and -5 becomes minus5.
        std::string name = "Loc";
        for (const char* p = info.param.loc; *p; ++p) {
            if (*p == ',')
                name += '_';
            else if (*p == '-')
                name += "minus";
            else if (*p != ' ')
                name += *p;
        }
        return name == "Loc" ? std::string("Empty") : name;
    });

struct WorkAreaCase {
    const char* name;
    gui::Rect work_area;
    gui::Rect expected;  // left, top, width, height
};

class DefaultPlacementTest : public ::testing::TestWithParam<WorkAreaCase> {};

TEST_P(DefaultPlacementTest, TwoThirdsOfTheWorkAreaCentred) {
    const WorkAreaCase& c = GetParam();
    WindowPlacement got = DefaultPlacement(c.work_area);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ((gui::Rect{got.left, got.top, got.width, got.height}), c.expected);
    EXPECT_EQ(got.split_x, 0);
    EXPECT_EQ(got.split_y, 0);
}

// Sizes and margins round down: 1856 * 2 / 3 gives 1237, half of the remaining 619 is 309, and the
// area's own left edge of 64 makes 373.
INSTANTIATE_TEST_SUITE_P(
    Screens, DefaultPlacementTest,
    ::testing::Values(WorkAreaCase{"Screen1280x1024", {0, 0, 1280, 1024}, {213, 171, 853, 682}},
                      WorkAreaCase{"Screen1920x1080", {0, 0, 1920, 1080}, {320, 180, 1280, 720}},
                      WorkAreaCase{"Screen800x600", {0, 0, 800, 600}, {133, 100, 533, 400}},
                      // A panel along the top and a dock on the left.
                      WorkAreaCase{"PanelsTakePart", {64, 32, 1856, 1048}, {373, 207, 1237, 698}},
                      // The second of two screens side by side.
                      WorkAreaCase{"SecondScreen", {1920, 0, 1280, 1024}, {2133, 171, 853, 682}}),
    [](const testing::TestParamInfo<WorkAreaCase>& info) { return std::string(info.param.name); });

}  // namespace
