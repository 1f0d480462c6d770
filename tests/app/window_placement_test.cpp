#include "app/window_placement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PlacementCase {
    const char* loc;
    WindowPlacement expected;
};

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacementTest, ReadsTheNumbersThatCount) {
    const PlacementCase& c = GetParam();
    WindowPlacement got = ParseWindowPlacement(c.loc);
    EXPECT_EQ(got.left, c.expected.left);
    EXPECT_EQ(got.top, c.expected.top);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
    EXPECT_EQ(got.split_x, c.expected.split_x);
    EXPECT_EQ(got.split_y, c.expected.split_y);
}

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

}  // namespace
