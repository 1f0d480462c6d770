// The size the remote listing shows for a file, which the progress of a
// download takes when the server announces none.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <string>

#include "listing/listed_size.h"
#include "session/session.h"
#include "session/session_temp_files.h"

namespace {

// Gives each test a listing file of its own and a session whose listing_file names it, so
// ListedFileSize reads just what Write last put there.
class ListedSizeTest : public testing::Test {
protected:
    void SetUp() override {
        // mkstemp replaces the X's in place, so the name has to be a writable array and is copied
        // to path_ only afterwards.
        char name[] = "/tmp/tw_listed_XXXXXX";
        const int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        ::close(fd);
        path_ = name;
        session_.listing_file = path_;
    }
    void TearDown() override { std::remove(path_.c_str()); }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before the next lookup.
    void Write(const std::string& text) { std::ofstream(path_, std::ios::binary | std::ios::trunc) << text; }

    std::string path_;
    Session session_;
};

TEST_F(ListedSizeTest, TakesTheSizeFieldOfAPlainFilesLine) {
    // The first two lines end in CR LF and the rest in LF alone; "a.bin" must be found without the
    // CR counting as part of its name.
    Write(
        "total 24\r\n"
        "-rw-r--r--   1 ftp      ftp         10240 Mar  3 12:30 a.bin\r\n"
        "-rw-r--r--   1 ftp      ftp    6442450944 Jan  5  2024 big.iso\n"
        "-rw-r--r--   1 ftp      ftp            77 Jan  5 10:00 Executive Summary.doc\n"
        "-rw-r--r--   1 ftp      ftp            12 Jan  5 10:00 Mar  3 12:30 x\n"
        "-rw-r--r--   1 ftp      ftp             0 Jan  5 10:00 empty\n"
        "drwxr-xr-x   2 ftp      ftp          4096 Mar  3 12:30 folder\n"
        "lrwxrwxrwx   1 ftp      ftp             5 Mar  3 12:30 link -> a.bin\n"
        "README.TXT;1           5/6       12-MAR-1995 10:00:00 [GRP,OWN] (RWED,RWED,RE,)\n");
    struct Case {
        const char* name;
        int64_t size;
    };
    // A result of 0 has several meanings here: an empty file, a directory, a link, a line of
    // another format or a name that isn't listed. The size 6442450944 is 6 * 2^30, so it also
    // shows that the result isn't cut to 32 bits.
    const Case cases[] = {
        {"a.bin", 10240},
        {"big.iso", 6442450944},  // beyond what the entry's information keeps
        {"Executive Summary.doc", 77},
        {"Mar  3 12:30 x", 12},  // the first date from the left ends the fields
        {"empty", 0},
        {"folder", 0},
        {"link", 0},  // the link's own size, not its target's
        {"link -> a.bin", 0},
        {"README.TXT;1", 0},  // no ls-style line
        {"missing", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListedFileSize(session_, c.name), c.size);
    }
}

TEST_F(ListedSizeTest, ReadsTheListingAgainOnceItChanged) {
    Write("-rw-r--r--   1 ftp      ftp         10240 Mar  3 12:30 a.bin\n");
    EXPECT_EQ(ListedFileSize(session_, "a.bin"), 10240);
    // The path stays the same while its contents change, so an answer remembered by path alone
    // would still give 10240 for a.bin and miss b.bin.
    Write(
        "-rw-r--r--   1 ftp      ftp           512 Mar  3 12:31 a.bin\n"
        "-rw-r--r--   1 ftp      ftp             9 Mar  3 12:31 b.bin\n");
    EXPECT_EQ(ListedFileSize(session_, "a.bin"), 512);
    EXPECT_EQ(ListedFileSize(session_, "b.bin"), 9);
    session_.listing_file = "";
    EXPECT_EQ(ListedFileSize(session_, "a.bin"), 0);
}

}  // namespace
