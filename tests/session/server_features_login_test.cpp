#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/scripted_ftp_server.h"
#include "login_fixture.h"
#include "session/session.h"

namespace {

using fixtures::Expect;
using fixtures::ExpectPrefix;
using fixtures::ScriptedFtpServer;
using fixtures::Send;
using Lines = std::vector<std::string>;

fixtures::Script LogonThen(std::vector<fixtures::Step> rest) {
    fixtures::Script script{Send("220 ready"), Expect("USER joe", "331 Password"), Expect("PASS pw", "230 In")};
    script.insert(script.end(), rest.begin(), rest.end());
    return script;
}

// What the login asks after the password: FEAT once, OPTS UTF8 ON where
// the server offers UTF8 whatever it answers, nothing when the profile
// says FEAT=0; and the session keeps what the server offered.
TEST_F(LoginTest, AsksForTheFeaturesOnceAfterTheLogin) {
    struct Case {
        const char* name;
        bool ask;
        fixtures::Script script;
        Lines wire;
        bool utf8;
        bool size;
    };
    const Case cases[] = {
        {"refused", true, LogonThen({}), {"USER joe", "PASS pw", "FEAT"}, false, false},
        {"offered, UTF8 switched on",
         true,
         LogonThen({Expect("FEAT", "211-Features:\r\n UTF8\r\n SIZE\r\n211 End"),
                    Expect("OPTS UTF8 ON", "200 Always in UTF8 mode.")}),
         {"USER joe", "PASS pw", "FEAT", "OPTS UTF8 ON"},
         true,
         true},
        {"offered, UTF8 refused",
         true,
         LogonThen({Expect("FEAT", "211-Features:\r\n UTF8\r\n211 End"), Expect("OPTS UTF8 ON", "501 No")}),
         {"USER joe", "PASS pw", "FEAT", "OPTS UTF8 ON"},
         true,
         false},
        {"offered without UTF8",
         true,
         LogonThen({Expect("FEAT", "211-Features:\r\n SIZE\r\n211 End")}),
         {"USER joe", "PASS pw", "FEAT"},
         false,
         true},
        {"switched off", false, LogonThen({}), {"USER joe", "PASS pw"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        session_->features.size = true;  // what the last server offered
        ScriptedFtpServer server(c.script);
        Aim(server.host(), server.port(), "joe", "pw");
        session_->profile.features = c.ask;
        ASSERT_GE(Run(), 0);
        EXPECT_TRUE(session_->state.connected);
        EXPECT_TRUE(server.Completed());
        EXPECT_EQ(server.commands(), c.wire);
        EXPECT_EQ(session_->features.utf8, c.utf8);
        EXPECT_EQ(session_->features.size, c.size);
    }
}

// A server that ends the session at FEAT has ended the login too.
TEST_F(LoginTest, AConnectionClosedAtFeatIsNoLogin) {
    ScriptedFtpServer server(LogonThen({Expect("FEAT", "421 Service not available, closing")}));
    Aim(server.host(), server.port(), "joe", "pw");
    EXPECT_EQ(Run(), -1);
    EXPECT_FALSE(session_->state.connected);
    EXPECT_TRUE(server.Completed());
}

}  // namespace
