/*
 * Drives the certificate dialog through scripts on an in-memory platform: what it displays, which
 * choice each way of closing it returns, and which help topic it opens. Every test queues its
 * script first and then calls RunCertificateDialog, which returns after the script has ended the
 * dialog. The same sample certificate serves all of them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/gui/codes.h"
#include "platform/gui/memory/memory_platform.h"
#include "ui/certificate_dialog.h"

namespace {

using gui::memory::MemoryDialog;

class CertificateDialogTest : public testing::Test {
protected:
    // The installed platform is a member of the fixture, so TearDown withdraws the pointer before
    // the member is destroyed.
    void SetUp() override { gui::SetPlatform(&platform_); }
    void TearDown() override { gui::SetPlatform(nullptr); }

    tls::PeerCertificate Cert() const {
        tls::PeerCertificate c;
        c.subject = "CN=ftp.example";
        c.issuer = "CN=Example CA";
        c.not_before = "Dec 21 07:00:00 2026 GMT";
        c.not_after = "Dec 23 07:00:00 2026 GMT";
        c.sha256 = "AB:CD";
        c.problem = "self-signed certificate";
        return c;
    }
    gui::memory::MemoryPlatform platform_;
};

TEST_F(CertificateDialogTest, ShowsTheCertificate) {
    platform_.ScriptDialog("DLG_CERTIFICATE", [](MemoryDialog& d) {
        // The host in this sentence comes from the first argument, not from the subject, and the
        // certificate's problem text follows the colon unchanged.
        EXPECT_EQ(d.GetText(5010), "The certificate of ftp.example does not verify: self-signed certificate");
        EXPECT_EQ(d.GetText(5011), "CN=ftp.example");
        EXPECT_EQ(d.GetText(5012), "CN=Example CA");
        // One field shows both dates, joined by " to ".
        EXPECT_EQ(d.GetText(5013), "Dec 21 07:00:00 2026 GMT to Dec 23 07:00:00 2026 GMT");
        EXPECT_EQ(d.GetText(5014), "AB:CD");
        d.Click(gui::kIdCancel);
    });
    RunCertificateDialog("ftp.example", Cert());
}

// Every way out of the dialog but the two accepting buttons refuses.
TEST_F(CertificateDialogTest, EachWayOutGivesItsChoice) {
    struct Case {
        const char* name;
        std::function<void(MemoryDialog&)> act;
        CertificateChoice choice;
    };
    // Enter is listed with the refusals: pressing it without reading must not accept the
    // certificate. The two accepting buttons differ in their result, so the caller can tell a
    // single acceptance from a lasting one.
    const Case cases[] = {
        {"Refuse", [](MemoryDialog& d) { d.Click(gui::kIdCancel); }, CertificateChoice::Refuse},
        {"Enter", [](MemoryDialog& d) { d.PressKey(gui::kKeyEnter); }, CertificateChoice::Refuse},
        {"Escape", [](MemoryDialog& d) { d.PressKey(gui::kKeyEscape); }, CertificateChoice::Refuse},
        {"close box", [](MemoryDialog& d) { d.CloseBox(); }, CertificateChoice::Refuse},
        {"Accept once", [](MemoryDialog& d) { d.Click(5020); }, CertificateChoice::AcceptOnce},
        {"Always trust", [](MemoryDialog& d) { d.Click(5021); }, CertificateChoice::AlwaysTrust},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform_.ScriptDialog("DLG_CERTIFICATE", c.act);
        EXPECT_EQ(RunCertificateDialog("ftp.example", Cert()), c.choice);
    }
}

// Help and F1 open the dialog's topic, which the help file has.
TEST_F(CertificateDialogTest, HelpOpensItsTopic) {
    // Neither Help nor F1 closes the dialog, so both can be tried in one run and Cancel is still
    // needed to end it.
    platform_.ScriptDialog("DLG_CERTIFICATE", [](MemoryDialog& d) {
        d.Click(9041);
        d.PressKey(gui::kKeyF1);
        d.Click(gui::kIdCancel);
    });
    RunCertificateDialog("ftp.example", Cert());
    auto calls = platform_.HelpCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].topic, 37);
    EXPECT_EQ(calls[1].topic, 37);
    // If the file cannot be opened the text stays empty and the search below fails, so a missing
    // help file does not go unnoticed.
    std::ifstream help(TW_SOURCE_DIR "/resources/files/TARNWICK.HLP");
    std::string text{std::istreambuf_iterator<char>(help), std::istreambuf_iterator<char>()};
    // The heading is part of the search, so an anchor 37 placed on some other topic would not
    // pass.
    EXPECT_NE(text.find("<a name=\"37\"></a>Server certificates"), std::string::npos);
}

}  // namespace
