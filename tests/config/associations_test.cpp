/*
 * Runs the DLG_ASSOCIATE dialog with scripted input and checks the extension-to-program pairs it
 * keeps in the [Extensions] section of win.ini. The tests go both ways: OK writes a pair that
 * ReadAssociation then finds, and a prepared file fills the two lists on opening. That file lies
 * in the scratch configuration directory, so each test starts without it.
 */
#include "config/config_fixture.h"

#include "common/associations.h"
#include "config/associate_dialog.h"
#include "platform/fs/known_folders.h"

namespace {

constexpr int kExtension = 101;
constexpr int kProgram = 102;
constexpr int kBrowse = 103;

class AssociationsTest : public ConfigTest {
protected:
    std::string WinIni() const { return dir_ + "/xdg/tarnwick/win.ini"; }
    // Runs the dialog with the user's actions; returns its end value.
    int Run(std::function<void(gui::memory::MemoryDialog&)> actions) {
        platform_.ScriptDialog("DLG_ASSOCIATE", std::move(actions));
        return RunAssociateDialog();
    }
};

struct OkCase {
    const char* extension;
    const char* program;
    // The marker is a caret with the extension, as in "write.exe ^.doc". It is added if the
    // program text does not contain the extension; a marker for another extension is replaced, so
    // "okular ^.ps" turns into "okular ^.pdf".
    const char* stored;  // nullptr: nothing written
    int result;
};

TEST_F(AssociationsTest, OkStoresTheProgramWithTheFileNameMarker) {
    const OkCase cases[] = {
        {"doc", "write.exe", "write.exe ^.doc", 1},
        {"txt", "/usr/bin/view -r ^.txt", "/usr/bin/view -r ^.txt", 1},
        {"txt", "txtview ^", "txtview ^", 1},  // "txt" occurs, exact case
        {"pdf", "okular ^.ps", "okular ^.pdf", 1},
        {"PDF", "evince ^.pdf", "evince ^.PDF", 1},  // exact case: no match
        {"html", "firefox", "firefox ^.htm", 1},     // three characters
        {"", "write.exe", nullptr, 0},
        {"doc", "", nullptr, 0},
    };
    for (const OkCase& c : cases) {
        // Each case starts without the file, so a pair from an earlier "doc" or "txt" row cannot
        // pass for this one's.
        std::remove(WinIni().c_str());
        EXPECT_EQ(Run([&](auto& d) {
                      d.SetText(kExtension, c.extension);
                      d.SetText(kProgram, c.program);
                      d.Click(gui::kIdOk);
                  }),
                  c.result)
            << c.extension << " " << c.program;
        // Pairs are stored under at most three characters, so "html" is looked up as "htm".
        std::string key(c.extension, std::min<size_t>(3, std::strlen(c.extension)));
        EXPECT_EQ(ReadAssociation(key), c.stored ? c.stored : "") << c.extension;
    }
    EXPECT_EQ(Run([](auto& d) {
                  d.SetText(kExtension, "doc");
                  d.SetText(kProgram, "write.exe");
                  d.Click(gui::kIdCancel);
              }),
              0);
    // The last table row removed the file and wrote nothing, so a "doc" entry here could only come
    // from the cancelled run.
    EXPECT_EQ(ReadAssociation("doc"), "");
}

TEST_F(AssociationsTest, TheProgramTextIsCutAt78Characters) {
    // This makes 85 characters. The cut to 78 comes before the marker is added, so the marker
    // survives whole.
    const std::string program = "/opt/" + std::string(80, 'p');
    Run([&](auto& d) {
        d.SetText(kExtension, "doc");
        d.SetText(kProgram, program);
        d.Click(gui::kIdOk);
    });
    EXPECT_EQ(ReadAssociation("doc"), program.substr(0, 78) + " ^.doc");
}

TEST_F(AssociationsTest, OpeningListsTheStoredExtensionsAndPrograms) {
    const std::string ini = WinIni();
    // Put does not create folders, so the directory has to exist first.
    MakeDirectories(dir_ + "/xdg/tarnwick", 0700);
    // Four entries count: zip is in another section, "none" has no program and the note is a
    // comment line. DOC is listed in lower case, and write.exe, used twice, is listed once.
    Put(ini,
        "[other]\nzip=no ^.zip\n[Extensions]\nDOC=write.exe ^.doc\ntxt=Notepad.exe ^.txt\n"
        "rtf=write.exe ^.rtf\nnone=\nlog=notepad ^.log\n; note=x\n");
    platform_.ScriptDialog("DLG_ASSOCIATE", [](auto& d) {
        EXPECT_EQ(d.GetText(kExtension), "tar.gz");
        EXPECT_EQ(d.List(kExtension)->GetCount(), 4);
        EXPECT_EQ(d.List(kExtension)->GetText(0), "doc");
        // "notepad" begins "Notepad.exe" without regard to case: not added.
        std::vector<std::string> programs;
        for (int i = 0; i < d.List(kProgram)->GetCount(); ++i)
            programs.push_back(d.List(kProgram)->GetText(i));
        EXPECT_EQ(programs, (std::vector<std::string>{"Notepad.exe", "write.exe"}));

        d.SelectItem(kExtension, 1);  // log
        EXPECT_EQ(d.GetText(kProgram), "notepad ^.log");
        // Leaving the field looks the extension up by its first three characters, so "rtfx" finds
        // rtf. An unknown one, as "new" below, empties the program field.
        d.SetText(kExtension, "rtfx");
        d.Deliver({gui::DialogMsg::Command, kExtension, gui::kKillFocus});
        EXPECT_EQ(d.GetText(kProgram), "write.exe ^.rtf");
        d.SetText(kExtension, "new");
        d.Deliver({gui::DialogMsg::Command, kExtension, gui::kKillFocus});
        EXPECT_EQ(d.GetText(kProgram), "");
        d.Click(gui::kIdCancel);
    });
    RunAssociateDialog("tar.gz");
    // The extension last chosen is where the dialog opens next.
    EXPECT_EQ(Run([](auto& d) {
                  // The text is remembered even though the previous run ended with Cancel.
                  EXPECT_EQ(d.GetText(kExtension), "new");
                  d.Click(gui::kIdCancel);
              }),
              0);
    // Other sections and lines stay as they were.
    EXPECT_NE(Get(ini).find("[other]\nzip=no ^.zip\n"), std::string::npos);
}

TEST_F(AssociationsTest, BrowseFillsTheProgramFieldAndHelpHasItsTopic) {
    platform_.SetFileChoice("/usr/bin/LibreOffice");
    Run([](auto& d) {
        d.Click(kBrowse);
        EXPECT_EQ(d.GetText(kProgram), "/usr/bin/LibreOffice");
        d.PressKey(gui::kKeyF1);
        d.Click(9041);
        d.Click(gui::kIdCancel);
    });
    ASSERT_EQ(platform_.HelpCalls().size(), 2u);
    EXPECT_EQ(platform_.HelpCalls()[0].topic, 530);

    // No choice stands for a file picker that was cancelled; the program text must survive it.
    platform_.SetFileChoice(std::nullopt);
    Run([](auto& d) {
        d.SetText(kProgram, "kept");
        d.Click(kBrowse);
        EXPECT_EQ(d.GetText(kProgram), "kept");
    });
}

}  // namespace
