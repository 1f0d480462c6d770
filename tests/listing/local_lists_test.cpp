/*
 * Checks how the local panel is filled from the current directory, how entry names and sizes are
 * read back from its rows, and how a directory is written to a text file. The LocalTree fixture
 * creates a temporary folder, changes into it and sets up in-memory controls; a test then makes
 * files, calls FillLocalLists and looks at the controls. Both the current directory and
 * g_options.longdir belong to the whole process, so the fixture restores them after each test. The
 * mask matcher is tested by itself with a table of cases.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/program_options.h"
#include "listing/dir_info.h"
#include "listing/entry_format.h"
#include "listing/entry_name.h"
#include "listing/local_lists.h"
#include "platform/fs/directory_entries.h"
#include "platform/gui/memory/memory_controls.h"
#include "resources/dialog_template.h"

namespace {

struct MaskCase {
    const char* name;
    const char* mask;
    const char* file;
    bool matches;
};

// GoogleTest finds this overload by the argument's type and prints the case's name on a failure
// instead of the struct's raw bytes.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class MaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskTest, Matches) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(fs::MaskMatches(c.mask, c.file), c.matches) << c.mask << " on " << c.file;
}

// In the backtracking case the first "ab" after the 'x' is taken, and the second star must then
// grow from "y" to "yab": stopping at the earlier "ab" would leave two characters unmatched. "*.*"
// also takes names without a dot, though the mask contains one.
const MaskCase kMaskCases[] = {
    {"StarDotStarTakesNameWithoutDot", "*.*", "Makefile", true},
    {"StarDotStarTakesDotFile", "*.*", ".profile", true},
    {"StarTakesEverything", "*", "a.b.c", true},
    {"ExtensionIgnoresCase", "*.TXT", "notes.txt", true},
    {"ExtensionMustMatch", "*.txt", "notes.txt~", false},
    {"QuestionIsOneCharacter", "a?c", "abc", true},
    {"QuestionIsNotZeroCharacters", "a?c", "ac", false},
    {"StarMatchesEmptyRun", "a*c", "ac", true},
    {"StarBacktracks", "*ab*ab", "xabyabab", true},
    {"LiteralExact", "readme", "README", true},
    {"LiteralLonger", "readme", "readme2", false},
    {"EmptyMaskMatchesEmptyOnly", "", "a", false},
};

// The name becomes part of the test's name, so each row needs a unique one made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Masks, MaskTest, ::testing::ValuesIn(kMaskCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A temporary tree the test changes into, and the local panel's controls.
class LocalTree : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/twlocalXXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        // The starting directory is saved before the change, so TearDown can leave the tree before
        // deleting it. With a null buffer getcwd allocates the result, hence the free.
        char* old = ::getcwd(nullptr, 0);
        old_cwd_ = old;
        std::free(old);
        ASSERT_EQ(::chdir(root_.c_str()), 0);
        // These three ids must be the ones Local() puts into the panel: the path box, the
        // directory list and the file list.
        controls_.AddControl(960, gui::ControlKind::ComboBox, 960, "", gui::kSorted | gui::kDropDownList, {});
        controls_.AddControl(924, gui::ControlKind::ListBox, 924, "", gui::kSorted, {});
        controls_.AddControl(927, gui::ControlKind::ListBox, 927, "", gui::kSorted | gui::kExtendedSel, {});
        g_options.longdir = false;
    }
    void TearDown() override {
        ::chdir(old_cwd_.c_str());
        std::system(("rm -rf '" + root_ + "'").c_str());
        g_options.longdir = false;
    }

    // Writes a single byte, which is why the tests expect a size of 1. A time of 0 means the file
    // keeps its creation time, so the epoch itself can't be asked for.
    static void Touch(const std::string& name, time_t mtime = 0) {
        std::ofstream(name) << "x";
        if (mtime) {
            // The first element is the access time and the second the modification time, the one
            // the lists show.
            timespec times[2] = {{mtime, 0}, {mtime, 0}};
            ::utimensat(AT_FDCWD, name.c_str(), times, 0);
        }
    }

    // 1995-03-15 14:30, local time.
    static time_t March15th1995() {
        std::tm t{};
        // Years count from 1900 and months from 0, so 95 and 2 mean March 1995; -1 for tm_isdst
        // lets mktime work out whether summer time applies.
        t.tm_year = 95;
        t.tm_mon = 2;
        t.tm_mday = 15;
        t.tm_hour = 14;
        t.tm_min = 30;
        t.tm_isdst = -1;
        return std::mktime(&t);
    }

    // A sparse file past 4 GiB: a size cut to 32 bits would read 1.
    static void MakeFilePast4GiB(const char* name) {
        int fd = ::open(name, O_CREAT | O_WRONLY, 0644);
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, (off_t(1) << 32) + 1), 0);
        ::close(fd);
    }

    Panel Local(const char* mask = "*.*") { return Panel{&controls_, 960, 924, 927, 4, mask}; }
    std::vector<std::string> Items(int id) { return controls_.State(id).list->Items(); }

    std::string root_;
    std::string old_cwd_;
    gui::memory::MemoryControls controls_;
};

TEST_F(LocalTree, ListsDirectoriesLinksAndMatchingFiles) {
    ::mkdir("sub", 0755);
    ::mkdir(".hidden", 0755);
    ::symlink("sub", "to_sub");
    ::symlink("missing", "broken");
    Touch("Readme");
    Touch("b.TXT");
    Touch(".rc");

    FillLocalLists(Local());
    // A link to a directory counts as a directory, and names starting with a dot are listed too.
    EXPECT_EQ(Items(924), (std::vector<std::string>{"..", ".hidden", "sub", "to_sub"}));
    // Names keep their case; the broken link is listed as a file.
    EXPECT_EQ(Items(927), (std::vector<std::string>{".rc", "b.TXT", "broken", "Readme"}));
    EXPECT_EQ(controls_.GetText(960), root_);

    FillLocalLists(Local("*.txt"));
    EXPECT_EQ(Items(927), std::vector<std::string>{"b.TXT"});
    EXPECT_EQ(Items(924).size(), 4u) << "the directory list never uses the mask";
}

TEST_F(LocalTree, PathBoxKeepsHistoryAndRootShowsNoParent) {
    ::mkdir("sub", 0755);
    FillLocalLists(Local());
    ASSERT_EQ(::chdir("sub"), 0);
    FillLocalLists(Local());
    ASSERT_EQ(::chdir(".."), 0);
    FillLocalLists(Local());
    // Three fills leave two paths: coming back to the root selects its existing entry instead of
    // adding it again.
    EXPECT_EQ(Items(960), (std::vector<std::string>{root_, root_ + "/sub"}));
    EXPECT_EQ(controls_.GetText(960), root_);

    ASSERT_EQ(::chdir("/"), 0);
    FillLocalLists(Local());
    for (const std::string& d : Items(924)) EXPECT_NE(d, "..");
}

// A folder that can be entered but not read lists nothing of its own, yet
// still offers "..". Root reads any folder, so the child that looks drops
// to an unprivileged user first.
TEST_F(LocalTree, AFolderThatCannotBeReadStillOffersTheWayBack) {
    ::mkdir("locked", 0755);
    Touch("locked/inside");
    ASSERT_EQ(::chmod("locked", 0711), 0);
    // mkdtemp creates the folder for its owner alone, so others need the execute bit here to get
    // through to the locked child.
    ASSERT_EQ(::chmod(root_.c_str(), 0711), 0);
    const std::string locked = root_ + "/locked";
    // The block runs in a child process, so neither the dropped user nor the changed directory
    // reaches the other tests. The group is changed before the user because setuid gives up the
    // right to do so. Exit codes tell the failures apart: 2 for the user change, 3 for chdir and 1
    // for wrong lists.
    EXPECT_EXIT(
        {
            constexpr uid_t kNobody = 65534;
            if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) std::_Exit(2);
            if (::chdir(locked.c_str()) != 0) std::_Exit(3);
            FillLocalLists(Local());
            const bool back_only = Items(924) == std::vector<std::string>{".."} && Items(927).empty();
            std::_Exit(back_only ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(LocalTree, LongEntriesCarryDateAndFullSize) {
    g_options.longdir = true;
    Touch("a", March15th1995());
    ASSERT_NO_FATAL_FAILURE(MakeFilePast4GiB("big"));

    FillLocalLists(Local());
    std::vector<std::string> files = Items(927);
    ASSERT_EQ(files.size(), 2u);
    // The name is padded to 12 characters before the tab, and the size is aligned to the right.
    EXPECT_EQ(files[0], "a           \t| 950315 1430        1");
    // The ten digits are wider than the padded size column, and a blank must still separate them
    // from the time.
    EXPECT_NE(files[1].find(" 4294967297"), std::string::npos) << files[1];
    EXPECT_GT(controls_.State(927).list->GetHorizontalExtent(), 12 * 4);

    gui::ListBox* list = controls_.List(927);
    // The padding after the name must not come back with it, and a row past the end gives an empty
    // name.
    EXPECT_EQ(EntryName(list, 0), "a");
    EXPECT_EQ(EntryName(list, 1), "big");
    EXPECT_EQ(EntryName(list, 2), "");
}

// With LONGDIR the rows show name, size and the local last-write time in
// columns, while commands get the exact names and the sizes back.
TEST_F(LocalTree, LongEntriesShowSizeAndLocalTimeInColumns) {
    // The name really ends in a blank, so reading it back by trimming the row would name a
    // different file.
    Touch("a ", March15th1995());
    ASSERT_NO_FATAL_FAILURE(MakeFilePast4GiB("big"));
    gui::ListBox* list = controls_.List(927);

    g_options.longdir = true;
    FillLocalLists(Local());
    const std::vector<std::string> shown = controls_.State(927).list->ShownItems();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "a \t1\t1995-03-15 14:30");
    // Only the start of the row is compared, because this file's time is the moment the test ran.
    EXPECT_EQ(shown[1].rfind("big\t4,294,967,297\t", 0), 0u) << shown[1];
    EXPECT_EQ(controls_.State(927).list->Columns(), kEntryColumns);
    EXPECT_EQ(LocalEntryName(list, 0), "a ");
    EXPECT_EQ(LocalEntryName(list, 1), "big");
    EXPECT_EQ(EntrySize(list, 0), std::optional<uint64_t>(1));
    EXPECT_EQ(EntrySize(list, 1), std::optional<uint64_t>((uint64_t(1) << 32) + 1));

    g_options.longdir = false;
    FillLocalLists(Local());
    EXPECT_EQ(controls_.State(927).list->ShownItems(), (std::vector<std::string>{"a ", "big"}));
    // The size comes only with the long form; after a fill without LONGDIR it is unknown rather
    // than 0.
    EXPECT_EQ(EntrySize(list, 1), std::nullopt);
}

TEST(EntryName, PlainEntryLosesTrailingBlanks) {
    gui::memory::MemoryListBox list;
    list.AddString("name.txt  \t");
    // The date and size behind the tab and bar are dropped with the blank before them, while the
    // blank inside the name stays.
    list.AddString("with space \t| 950315 1430 3");
    EXPECT_EQ(EntryName(&list, 0), "name.txt");
    EXPECT_EQ(EntryName(&list, 1), "with space");
    EXPECT_EQ(EntryName(&list, -1), "");
}

TEST_F(LocalTree, DirInfoPutsDateAtOneColumnAndCutsNames) {
    ::mkdir("d", 0755);
    // At 40 characters the name is longer than the 30 the name column shows.
    const std::string long_name(40, 'n');
    Touch(long_name);
    int fd = ::open("big", O_CREAT | O_WRONLY, 0644);
    // 5 * 2^30 is 5368709120, too big for 32 bits, and its ten digits fill the size column from
    // index 31 to 40.
    ASSERT_EQ(::ftruncate(fd, (off_t(5) << 30)), 0);
    ::close(fd);

    ASSERT_EQ(WriteDirInfo("out.txt"), 1);
    std::ifstream in("out.txt");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, " Directory of " + root_);
    std::getline(in, line);
    EXPECT_EQ(line, "");
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    // The checks below run only for lines that are found, so these flags make a missing entry fail
    // the test.
    bool saw_long = false, saw_big = false, saw_dir = false;
    for (const std::string& l : lines) {
        // Has to come first: the checks below index fixed columns, and a short line would be read
        // past its end.
        ASSERT_GE(l.size(), 52u) << l;
        EXPECT_TRUE(l[41] == ' ' && std::isdigit(static_cast<unsigned char>(l[42])))
            << "date not at column 43: " << l;
        if (l.compare(0, 30, long_name.substr(0, 30)) == 0) {
            saw_long = true;
            EXPECT_EQ(l[30], ' ');
        }
        // The blank after the name keeps a longer name starting with "big" from matching.
        if (l.compare(0, 4, "big ") == 0) {
            saw_big = true;
            EXPECT_EQ(l.substr(31, 10), "5368709120");
        }
        if (l.compare(0, 2, "d ") == 0) {
            saw_dir = true;
            EXPECT_EQ(l.substr(31, 5), "<DIR>");
        }
    }
    EXPECT_TRUE(saw_long && saw_big && saw_dir);
    EXPECT_EQ(WriteDirInfo("/nonexistent/dir/out"), 1);
}

}  // namespace
