/*
 * Checks that a font picked in the chooser is written to the ini file and applied to the lists,
 * and that cancelling writes the font in use again.
 */
#include "main_window_fixture.h"

#include "common/ini_file.h"
#include "ui/control_table.h"
#include "ui/fonts.h"

namespace {

class ListFontTest : public MainWindowTest {
protected:
    void TearDown() override {
        ReleaseFonts();
        MainWindowTest::TearDown();
    }
    // A missing key reads as empty, which matches none of the expected values.
    std::string Key(const char* key) { return IniReadString("_config_", key, "", 64); }
};

// The chooser's answer becomes the custom font, stored and on the lists;
// a cancelled chooser stores the previous description again.
TEST_F(ListFontTest, TheChosenFontIsStoredAndACancelKeepsThePreviousOne) {
    const gui::FontSpec chosen{gui::StockFont::Custom, -15, 0, 700, 49, "DejaVu Sans Mono"};
    platform_.SetFontChoice(chosen);
    ChooseListFont(nullptr);
    // The negative height is stored as an unsigned 32-bit number: 4294967296 - 15 = 4294967281.
    EXPECT_EQ(Key("FHEIGHT"), "4294967281");
    EXPECT_EQ(Key("FWIDTH"), "0");
    EXPECT_EQ(Key("FWEIGHT"), "700");
    EXPECT_EQ(Key("FPITCH"), "49");
    EXPECT_EQ(Key("FONT"), "4");
    EXPECT_EQ(Key("FNAME"), "DejaVu Sans Mono");
    EXPECT_EQ(win().MemoryControls::State(kIdRemoteFiles).font, chosen);
    EXPECT_EQ(win().MemoryControls::State(kIdLocalMask).font, chosen);

    platform_.SetFontChoice(std::nullopt);
    // Spoils the stored height, so the old value can return only if the cancelled chooser writes
    // it again.
    IniWriteString("_config_", "FHEIGHT", "1");
    ChooseListFont(nullptr);
    EXPECT_EQ(Key("FHEIGHT"), "4294967281");
    EXPECT_EQ(Key("FNAME"), "DejaVu Sans Mono");
    EXPECT_EQ(g_options.font, 4);
}

}  // namespace
