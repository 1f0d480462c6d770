// The window's session is the one its owner installed: a window left
// without one stops at once instead of acting on some other connection.

#include <gtest/gtest.h>

#include "session/session.h"
#include "ui/window_session.h"

namespace {

TEST(WindowSession, AScopeInstallsItsSessionAndPutsBackTheOneBefore) {
    Session outer;
    Session inner;
    const WindowSessionScope outer_scope(outer);
    EXPECT_EQ(&WindowSession(), &outer);
    {
        // As a run of the program inside a test that installed its own.
        const WindowSessionScope inner_scope(inner);
        EXPECT_EQ(&WindowSession(), &inner);
    }
    EXPECT_EQ(&WindowSession(), &outer);
}

TEST(WindowSessionDeathTest, NoneInstalledStopsTheProgram) {
    EXPECT_DEATH(WindowSession(), "no session is installed for the window");
    Session session;
    {
        const WindowSessionScope scope(session);
    }
    EXPECT_DEATH(WindowSession(), "no session is installed for the window");
}

}  // namespace
