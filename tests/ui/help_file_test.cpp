#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Every topic the program opens must have its anchor, or the help viewer
// shows the top of the file instead.
TEST(HelpFile, EveryTopicTheProgramOpensHasAnAnchor) {
    std::ifstream in(TW_SOURCE_DIR "/resources/files/TARNWICK.HLP");
    ASSERT_TRUE(in);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string help = ss.str();
    const int topics[] = {10,  30,  35,  80,  82,  85,  140, 145, 180, 185, 200, 220, 230,
                          260, 263, 265, 266, 270, 380, 530, 630, 640, 650, 700, 710};
    for (int topic : topics)
        EXPECT_NE(help.find("<a name=\"" + std::to_string(topic) + "\">"), std::string::npos) << topic;
}

}  // namespace
