/*
 * Makes two temporary files in a scratch TMPDIR, checks their place and modes, and then checks
 * that removing the run's folder leaves the scratch directory empty. TMPDIR is put back at the
 * end.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/fs/run_temp_folder.h"

namespace {

namespace stdfs = std::filesystem;

TEST(RunTempFolder, PrivateFilesAllRemovedAtTheEnd) {
    char tmpl[] = "/tmp/tw_runtmp_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string scratch = tmpl;
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    ::setenv("TMPDIR", scratch.c_str(), 1);
    // Drops a folder made earlier in this process, so that the next file gets a new one under the
    // scratch TMPDIR.
    fs::RemoveRunTempFolder();

    const std::string a = fs::MakeRunTempFile("DIR");
    const std::string b = fs::MakeRunTempFile("DSP");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(stdfs::path(a).parent_path(), stdfs::path(b).parent_path());
    // The layout is scratch, one folder shared by both files, then the files.
    EXPECT_EQ(stdfs::path(a).parent_path().parent_path(), stdfs::path(scratch));
    EXPECT_EQ(stdfs::path(a).filename().string().rfind("DIR", 0), 0u);
    struct stat st;
    ASSERT_EQ(::stat(stdfs::path(a).parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(a.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 0);

    fs::RemoveRunTempFolder();
    EXPECT_TRUE(stdfs::is_empty(scratch));

    if (old)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    stdfs::remove_all(scratch);
}

}  // namespace
