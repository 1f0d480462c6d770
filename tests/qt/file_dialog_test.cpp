/*
 * Checks that the dialog's programs filter leaves out a file without execute permission, while the
 * second filter lists every file written. OpenFileDialog blocks until its modal dialog ends, so a
 * zero timer queued beforehand inspects the dialog from inside that wait, and its reject lets the
 * call return false.
 */
#include <QAbstractProxyModel>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTimer>
#include <fstream>
#include <sys/stat.h>

#include "qt_fixture.h"

namespace {

// The names the open dialog lists in its folder, once the folder has loaded.
QStringList ListedNames(QFileDialog* dialog) {
    auto* proxy = dialog->proxyModel();
    auto* files = proxy ? qobject_cast<QFileSystemModel*>(proxy->sourceModel()) : nullptr;
    QStringList names;
    if (!files) return names;
    QElapsedTimer clock;
    clock.start();
    QModelIndex folder = files->index(dialog->directory().absolutePath());
    // The folder loads in the background: wait for the three files the test writes, counted before
    // the proxy drops any, or give up after five seconds.
    while (files->rowCount(folder) < 3 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QModelIndex shown = proxy->mapFromSource(folder);
    for (int i = 0; i < proxy->rowCount(shown); ++i) names << proxy->index(i, 0, shown).data().toString();
    names.sort();
    return names;
}

TEST_F(QtTest, TheProgramsFilterListsOnlyFilesThatMayRun) {
    std::ofstream(dir_ + "/run.sh") << "#!/bin/sh\n";
    std::ofstream(dir_ + "/notes.txt") << "text\n";
    std::ofstream(dir_ + "/tool") << "#!/bin/sh\n";
    chmod((dir_ + "/run.sh").c_str(), 0755);
    chmod((dir_ + "/tool").c_str(), 0755);

    QStringList programs, all;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        programs = ListedNames(dialog);
        dialog->selectNameFilter(dialog->nameFilters().value(1));
        // Selecting a filter from code does not emit this signal, which reports a user's choice,
        // so it is sent by hand.
        emit dialog->filterSelected(dialog->nameFilters().value(1));
        all = ListedNames(dialog);
        dialog->reject();
    });
    std::string path;
    EXPECT_FALSE(
        platform_->OpenFileDialog("Browse", dir_, {{"Programs", "*", true}, {"All Files (*.*)", "*"}}, path));
    EXPECT_EQ(programs, (QStringList{"run.sh", "tool"}));
    EXPECT_EQ(all, (QStringList{"notes.txt", "run.sh", "tool"}));
}

}  // namespace
