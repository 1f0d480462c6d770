/*
 * Checks that a stored certificate is believed only while its file and folder belong to the
 * current user and nobody else can write to them. One certificate is stored through tls::Trust in
 * a temporary configuration folder; each row then changes modes or owners, asks tls::IsTrusted,
 * and puts the owners back for the next row.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/tls/trusted_certificates.h"

namespace {

constexpr const char* kFingerprint =
    "AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67:89";

// A stored certificate is believed only from a file nobody else could have
// put it in, as ssh reads known_hosts under StrictModes.
TEST(TrustedCertificates, ReadOnlyWhenNobodyElseCouldHaveWrittenIt) {
    char pattern[] = "/tmp/tw-trust-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string base = pattern;
    // Must come before the path is asked for and the certificate stored, so that both use the
    // temporary folder and not the user's real one.
    setenv("XDG_CONFIG_HOME", base.c_str(), 1);
    const std::string folder = base + "/tarnwick";
    const std::string file = tls::TrustedCertificatesPath();
    ASSERT_EQ(file, folder + "/trusted-certificates");
    ASSERT_TRUE(tls::Trust("host.example", kFingerprint));

    // Another owner: one the effective uid is not (as root, anyone else).
    const uid_t other = geteuid() == 0 ? 65534 : geteuid() + 1;
    struct Case {
        const char* name;
        mode_t file_mode;
        mode_t folder_mode;
        bool file_of_other;
        bool folder_of_other;
        const char* why;  // nullptr: trusted
    };
    // Being readable by others does no harm, as the second row shows; only write permission or a
    // foreign owner makes the file ignored, and the message says whether the file or its folder is
    // at fault.
    const Case cases[] = {
        {"owner only", 0600, 0700, false, false, nullptr},
        {"readable by all", 0644, 0755, false, false, nullptr},
        {"file writable by all", 0666, 0700, false, false, "it is writable by group or others"},
        {"file writable by group", 0620, 0700, false, false, "it is writable by group or others"},
        {"folder writable by all", 0600, 0777, false, false, "its folder is writable by group or others"},
        {"folder writable by group", 0600, 0770, false, false, "its folder is writable by group or others"},
        {"file of another user", 0600, 0700, true, false, "it is owned by another user"},
        {"folder of another user", 0600, 0755, false, true, "its folder is owned by another user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(chmod(file.c_str(), c.file_mode), 0);
        ASSERT_EQ(chmod(folder.c_str(), c.folder_mode), 0);
        // A group of -1 leaves the group as it is. A row gives away either the file or the folder,
        // so when chown is refused nothing has changed and the row can simply be skipped.
        if ((c.file_of_other && chown(file.c_str(), other, static_cast<gid_t>(-1)) != 0) ||
            (c.folder_of_other && chown(folder.c_str(), other, static_cast<gid_t>(-1)) != 0)) {
            std::printf("%s: not run, giving a file away needs root\n", c.name);
            continue;
        }
        // Starts non-empty, so that a trusted row also proves the message is cleared.
        std::string ignored = "stale";
        EXPECT_EQ(tls::IsTrusted("host.example", kFingerprint, &ignored), c.why == nullptr);
        EXPECT_EQ(ignored, c.why ? "ignoring " + file + ": " + c.why : "");
        // Without this the next row would start with a foreign owner and fail for the wrong
        // reason.
        ASSERT_EQ(chown(file.c_str(), geteuid(), static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(chown(folder.c_str(), geteuid(), static_cast<gid_t>(-1)), 0);
    }

    // No file at all is nothing to warn about.
    std::filesystem::remove(file);
    // The certificate is not trusted, yet the message stays empty: a missing file is the normal
    // state before anything is stored.
    std::string ignored;
    EXPECT_FALSE(tls::IsTrusted("host.example", kFingerprint, &ignored));
    EXPECT_EQ(ignored, "");
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(base);
}

}  // namespace
