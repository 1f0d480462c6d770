/*
 * Parses a listing whose heading lines, Files, Dirs and Links, decide how the lines below them are
 * read. The current section is kept in the Session and not in the text, so it carries over from
 * one ParseText call to the next. Results are compared as directories first, then files.
 */
#include <gtest/gtest.h>

#include "listing_fixture.h"

// The tables of cases are laid out by hand.
// clang-format off

namespace {

// "short line" stands inside the Files section and must yield no entry.
const std::string kListing =
    "Files: 2  Blocks: 4\n"
    "w        4  seq          95-03-03 12:30:00 notes.txt\n"
    "short line\n"
    "Dirs: 1\n"
    "m        0  95-03-03 12:30:00 subdir\n"
    "Links: 1\n"
    "          95-03-03 12:30:00 latest -> %s#d01>x>notes.txt\n"
    "          95-03-03 12:30:00 plainlink\n";

}  // namespace

TEST(VosRule, SectionsDecideTheKind) {
    EXPECT_EQ(ParseWith({.host_type = 6031}, kListing),
              (Items{"D\tlatest", "D\tplainlink", "D\tsubdir",
                     "F\tnotes.txt   \t| w        4  seq          95-03-03 12:30:00"}));
    // With vlink at 0 links are listed as files, and the " -> " target is dropped from the name in
    // both modes.
    EXPECT_EQ(ParseWith({.host_type = 6031, .vlink = 0}, kListing),
              (Items{"D\tsubdir", "F\tnotes.txt   \t| w        4  seq          95-03-03 12:30:00",
                     "F\tlatest      \t|           95-03-03 12:30:00", "F\tplainlink   \t|           95-03-03 12:30:00"}));
    EXPECT_EQ(ParseWith({.host_type = 6031}, "w        4  seq          95-03-03 12:30:00 notes.txt\n"), Items{})
        << "no section yet";
}

TEST(VosRule, SectionLastsIntoTheNextReadUntilReset) {
    Session session;
    ApplyListingSettings(session, {.host_type = 6031});
    gui::memory::MemoryListBox dirs(true), files(false);
    ParseText(session, "Dirs: 1\n", dirs, files);
    const std::string line = "m        0  95-03-03 12:30:00 subdir\n";
    ParseText(session, line, dirs, files);
    EXPECT_EQ(ListedItems(dirs, files), Items{"D\tsubdir"});
    // Clearing the section makes the same line yield nothing, and the entry from the read before
    // must be gone too.
    session.vos_section = VosSection::kNone;
    ParseText(session, line, dirs, files);
    EXPECT_EQ(ListedItems(dirs, files), Items{});
}
// clang-format on
