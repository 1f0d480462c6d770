/*
 * Checks how a connection profile travels between its section of the INI file and a
 * SessionProfile, and how its password is encoded on the way. A test typically writes the file
 * with Put, loads or saves the profile, then looks at the struct, at g_options or at the stored
 * lines. Session options such as PASVMODE fall back from the profile's section to _config_ and
 * then to a built-in default, and saving leaves out what those layers already supply.
 * g_options.ini_path must be set beforehand, since it names the file for both directions.
 */
#include <sys/stat.h>

#include "common/ini_file.h"
#include "common/stored_password.h"
#include "config/config_fixture.h"
#include "config/session_profiles.h"
#include "platform/gui/memory/memory_list_box.h"
#include "ui/prompts.h"

namespace {

class ProfileTest : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        // Sets the path without creating the file, so a test that skips Put starts with no stored
        // settings.
        g_options.ini_path = dir_ + "/TARNWICK.INI";
    }
    SessionProfile Load(const char* name) {
        // Only the name is filled in here, so whatever else a test sees in p is a member default
        // or came from the load. snprintf cuts a name that is too long for the field.
        SessionProfile p;
        std::snprintf(p.name, sizeof p.name, "%s", name);
        EXPECT_EQ(LoadSessionProfile(p), 1);
        return p;
    }
    // The e-mail prompt's next answer, or a cancel when answer is null.
    void AnswerMail(const char* answer) {
        // Scripted answers are used in the order they were queued. The lambda runs later, while
        // the prompt is up, and that is when the prompt globals are recorded. It keeps the answer
        // pointer and not a copy, so pass a literal or a string that outlives the load.
        platform_.ScriptDialog("DLG_INPUT", [this, answer](gui::memory::MemoryDialog& d) {
            prompt_texts_.push_back(g_prompt_text);
            prompt_topics_.push_back(g_prompt_help_topic);
            // Leaving without a click is what cancels the prompt. The recording comes first so
            // that a cancelled prompt is counted too.
            if (!answer) return;
            d.Type(3020, answer);
            d.Click(1);
        });
    }
    // The key lines of one section as the file holds them.
    std::string Section(const std::string& name) {
        std::istringstream in(Get(g_options.ini_path));
        std::string line, out;
        bool inside = false;
        while (std::getline(in, line)) {
            // The header must match exactly, case included, and the next header ends the section.
            // A missing section gives an empty string. Lines keep their file order, so callers
            // compare the order of keys as well.
            if (line.starts_with("["))
                inside = line == "[" + name + "]";
            else if (inside && !line.empty())
                out += line + "\n";
        }
        return out;
    }

    std::vector<std::string> prompt_texts_;
    std::vector<int> prompt_topics_;
};

// For "abc" the bytes 61, 62 and 63 gain 0, 1 and 2 and are stored as 61, 63 and 65. Each case
// runs both ways, so decoding has to take off the same offsets, with FF 00 giving back two FF
// bytes.
TEST(StoredPassword, HexForEveryUserButExactlyAnonymous) {
    struct Case {
        const char* user;
        std::string password;
        std::string stored;
    };
    const Case cases[] = {
        {"guest", "abc", "616365"},
        {"guest", "aaa", "616263"},  // each character offset by its position
        {"guest", "", ""},
        {"guest", "\xff\xff", "FF00"},   // the offset wraps at 256
        {"Anonymous", "abc", "616365"},  // only the lower-case name is exempt
        {"anonymous", "me@example.com", "me@example.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user + (" " + c.password));
        EXPECT_EQ(EncodeStoredPassword(c.user, c.password), c.stored);
        EXPECT_EQ(DecodeStoredPassword(c.user, c.stored), c.password);
    }
    // Only upper-case hexadecimal letters are digits.
    EXPECT_EQ(DecodeStoredPassword("guest", "6A"), "j");
    EXPECT_NE(DecodeStoredPassword("guest", "6a"), "j");
}

TEST_F(ProfileTest, MissingKeysTakeTheirDefaultsAndTheHostTheName) {
    // The names cover a section without HOST, one with HOST left empty, and no section at all. The
    // _config_ values have to reach even the name that has no section.
    Put(g_options.ini_path, "[nohost]\nUID=joe\n[emptyhost]\nHOST=\n[_config_]\nPASVMODE=1\nFIREWALL=1\n");
    for (const char* name : {"nohost", "emptyhost", "nosection"}) {
        SCOPED_TRACE(name);
        SessionProfile p = Load(name);
        EXPECT_STREQ(p.host, name);
        EXPECT_EQ(p.timeout, 65);
        EXPECT_EQ(p.host_type, 6000);
        EXPECT_EQ(p.port, 21);
        EXPECT_EQ(p.retries, 0);
        EXPECT_FALSE(p.save_password);
        EXPECT_TRUE(p.passive);  // from _config_
        EXPECT_TRUE(p.use_firewall);
    }
}

// Loading with no key anywhere gives true, while a fresh SessionProfile has passive false, as the
// PASVMODE=0 saved for "plain" further down shows.
TEST_F(ProfileTest, DataConnectionsArePassiveUnlessAStoredKeySaysActive) {
    const struct {
        const char* name;
        const char* ini;
        bool passive;
    } cases[] = {
        {"no_key_anywhere", "[work]\nHOST=h\n", true},
        {"profile_0", "[work]\nHOST=h\nPASVMODE=0\n", false},
        {"profile_1", "[work]\nHOST=h\nPASVMODE=1\n", true},
        {"config_0", "[_config_]\nPASVMODE=0\n[work]\nHOST=h\n", false},
        {"config_1", "[_config_]\nPASVMODE=1\n[work]\nHOST=h\n", true},
        {"profile_1_over_config_0", "[_config_]\nPASVMODE=0\n[work]\nHOST=h\nPASVMODE=1\n", true},
        {"profile_0_over_config_1", "[_config_]\nPASVMODE=1\n[work]\nHOST=h\nPASVMODE=0\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put(g_options.ini_path, c.ini);
        EXPECT_EQ(Load("work").passive, c.passive);
    }
}

TEST_F(ProfileTest, LoadReadsEveryKeyAndTheLayeredOptions) {
    Put(g_options.ini_path,
        "[_config_]\nBELL=0\nRECU=1\n"
        "[work]\nHOST=ftp.example\nUID=guest\nPWD=616365\nACT=acct\nDIR=/pub\nLOCDIR=/tmp\n"
        "INITCMD=SITE IDLE 60\nTIMEOUT=30\nTYPE=6010\nPORT=2121\nRETRIES=3\nPASVMODE=1\n"
        "FIREWALL=1\nFIRETYPE=2\nBELL=1\nMODE=65\nVLINK=0\n"
        "[nouser]\nPWD=616365\n");
    SessionProfile p = Load("work");
    EXPECT_STREQ(p.host, "ftp.example");
    EXPECT_STREQ(p.user, "guest");
    EXPECT_STREQ(p.password, "abc");
    EXPECT_TRUE(p.save_password);
    EXPECT_STREQ(p.account, "acct");
    EXPECT_STREQ(p.remote_dir, "/pub");
    EXPECT_STREQ(p.local_dir, "/tmp");
    EXPECT_STREQ(p.init_cmd, "SITE IDLE 60");
    EXPECT_EQ(p.timeout, 30);
    EXPECT_EQ(p.host_type, 6010);
    EXPECT_EQ(p.port, 2121);
    EXPECT_EQ(p.retries, 3);
    EXPECT_TRUE(p.passive);
    EXPECT_TRUE(p.use_firewall);
    EXPECT_EQ(p.firewall_type, 0);  // the profile's own FIRETYPE is not read
    EXPECT_TRUE(g_options.bell);    // the profile overrides _config_
    EXPECT_TRUE(g_options.recu);    // _config_ where the profile is silent
    // MODE is stored as a character code in decimal, and 65 is 'A'.
    EXPECT_EQ(g_options.mode, 'A');
    EXPECT_EQ(g_options.vlink, 0);

    // A stored password without a user name is ignored.
    SessionProfile q = Load("nouser");
    EXPECT_STREQ(q.password, "");
    EXPECT_FALSE(q.save_password);
}

// 4294967291 is 2^32 - 5, which reads as -5 in 32 bits and so becomes 65. A small positive value
// such as 3 is kept, so the limit lies at zero and not at some larger minimum.
TEST_F(ProfileTest, ATimeOutOfZeroOrLessIsTheDefault) {
    const struct {
        const char* name;
        const char* stored;
        int32_t timeout;
    } cases[] = {
        {"zero", "0", 65},          {"negative", "-5", 65}, {"negative by wrapping", "4294967291", 65},
        {"under one tick", "3", 3}, {"ordinary", "30", 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put(g_options.ini_path, std::string("[work]\nHOST=ftp.example\nTIMEOUT=") + c.stored + "\n");
        EXPECT_EQ(Load("work").timeout, c.timeout);
    }
}

TEST_F(ProfileTest, AnonymousAsksForTheAddressOnceAndStoresIt) {
    Put(g_options.ini_path, "[anon]\nUID=Anonymous\n");
    // An empty answer is not accepted, and the same prompt comes up again. The name here is
    // "Anonymous", so the decision to ask ignores case, unlike the choice of the stored form.
    AnswerMail("");
    AnswerMail("me@example.com");
    SessionProfile p = Load("anon");
    EXPECT_EQ(prompt_texts_,
              (std::vector<std::string>{"Enter your e-mail address:", "Enter your e-mail address:"}));
    EXPECT_EQ(prompt_topics_, (std::vector<int>{270, 270}));
    EXPECT_STREQ(p.password, "me@example.com");
    EXPECT_EQ(IniReadString(kConfigSection, "MAILADDR", "", 128), "me@example.com");

    // Known now: no more prompts.
    Load("anon");
    EXPECT_EQ(prompt_texts_.size(), 2u);

    // The stored form looks at the exact name, so Anonymous is stored in hex.
    p.save_password = true;
    SaveSessionProfile(p);
    // Any name but the exact "anonymous" gives the same hex, so "guest" serves to compute the
    // expected value.
    EXPECT_EQ(IniReadString("anon", "PWD", "", 160), EncodeStoredPassword("guest", "me@example.com"));
}

TEST_F(ProfileTest, CancelledAddressPromptLeavesThePasswordEmpty) {
    Put(g_options.ini_path, "[anon]\nUID=anonymous\n");
    AnswerMail(nullptr);
    SessionProfile p = Load("anon");
    EXPECT_EQ(prompt_texts_.size(), 1u);
    EXPECT_STREQ(p.password, "");
    // The "(none)" fallback tells a missing key from an empty one: a cancel must store nothing.
    EXPECT_EQ(IniReadString(kConfigSection, "MAILADDR", "(none)", 128), "(none)");
}

TEST_F(ProfileTest, SaveWritesOnlyWhatDiffersFromTheDefaults) {
    Put(g_options.ini_path, "[_config_]\nPASVMODE=0\n[work]\nRECU=1\nPWD=616365\nHASH=0\n");
    // save_password is still off, so the password set below is not written. The fresh struct's
    // passive value equals PASVMODE=0 in _config_, so that key needs no line either.
    SessionProfile p;
    std::strcpy(p.name, "work");
    std::strcpy(p.host, "ftp.example");
    std::strcpy(p.user, "guest");
    std::strcpy(p.password, "abc");
    // No FIRETYPE line results while use_firewall is left unset; the second save turns it on and
    // type 2 is written.
    p.firewall_type = 99;
    SaveSessionProfile(p);
    // The old section is gone with its password and session options.
    EXPECT_EQ(Section("work"), "HOST=ftp.example\nUID=guest\n");

    p.passive = true;
    p.save_password = true;
    std::strcpy(p.account, "acct");
    std::strcpy(p.remote_dir, "/pub");
    std::strcpy(p.local_dir, "/tmp");
    std::strcpy(p.init_cmd, "SITE IDLE 60");
    p.timeout = 30;
    p.host_type = 6010;
    p.port = 2121;
    p.retries = 3;
    p.use_firewall = true;
    p.firewall_type = 2;
    SaveSessionProfile(p);
    // This pins the writer's key order, which differs from the order of the assignments above.
    EXPECT_EQ(Section("work"),
              "HOST=ftp.example\nUID=guest\nPWD=616365\nACT=acct\n"
              "TYPE=6010\nTIMEOUT=30\nLOCDIR=/tmp\nDIR=/pub\nFIREWALL=1\nFIRETYPE=2\nRETRIES=3\n"
              "PORT=2121\nINITCMD=SITE IDLE 60\nPASVMODE=1\n");

    // Without a program-wide value PASVMODE is always stored.
    Put(g_options.ini_path, "");
    // Drops everything set above. UID gets a line even when empty, unlike the other text fields
    // left at their defaults.
    p = SessionProfile{};
    std::strcpy(p.name, "plain");
    std::strcpy(p.host, "h");
    SaveSessionProfile(p);
    EXPECT_EQ(Section("plain"), "HOST=h\nUID=\nPASVMODE=0\n");
}

TEST_F(ProfileTest, LongPasswordsSurviveSaveAndLoad) {
    SessionProfile p;
    std::strcpy(p.name, "long");
    std::strcpy(p.host, "h");
    std::strcpy(p.user, "joe");
    std::string password(79, 'x');
    // All 79 characters differ, so a lost or shifted one shows. They take 158 hex digits, and the
    // last, 'o' (111), is stored as 111 + 78 = 189, beyond the ASCII range.
    for (size_t i = 0; i < password.size(); ++i) password[i] = static_cast<char>('!' + i);
    std::strcpy(p.password, password.c_str());
    p.save_password = true;
    SaveSessionProfile(p);
    EXPECT_STREQ(Load("long").password, password.c_str());
}

TEST_F(ProfileTest, SettingsFileIsOwnerOnly) {
    SessionProfile p;
    std::strcpy(p.name, "work");
    std::strcpy(p.user, "joe");
    std::strcpy(p.password, "secret");
    p.save_password = true;
    SaveSessionProfile(p);
    struct stat st {};
    ASSERT_EQ(stat(g_options.ini_path.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions to compare.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ProfileTest, ListHoldsEverySectionButConfig) {
    gui::memory::MemoryListBox list(true);
    // The old entry must go even when there is no file to list.
    list.AddString("stale");
    ListProfileNames(list);
    EXPECT_EQ(list.GetCount(), 0);  // no file yet

    // _config_ is left out whatever its case, while a section without keys still counts. The
    // expected order is alphabetical, not that of the file.
    Put(g_options.ini_path, "[_CONFIG_]\nA=1\n[work]\nHOST=h\n[FIREWALL]\nHOST=fw\n[Alpha]\n");
    ListProfileNames(list);
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.GetText(i));
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "FIREWALL", "work"}));
}

}  // namespace
