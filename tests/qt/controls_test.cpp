/*
 * Checks three parts of the Qt backend through real widgets: password echo, the painted transfer
 * bar and popup menus. The tests drive the gui interface, then find the QWidget or QMenu behind it
 * and read its state or its pixels. Menu choices come back through a window procedure that appends
 * command ids to a global vector, which the menu test empties before use.
 */
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <cstdio>
#include <vector>

#include "platform/gui/codes.h"
#include "platform/gui/qt/qt_dialog.h"
#include "qt_fixture.h"
#include "session/announced_size.h"
#include "session/session.h"
#include "ui/status_dialog.h"

namespace {

std::vector<int> g_commands;

// Returns false for other kinds of event, so the vector holds just command ids, in the order they
// arrived.
bool RecordCommands(gui::Window&, const gui::WindowEvent& e) {
    if (e.kind != gui::EventKind::Command) return false;
    g_commands.push_back(e.id);
    return true;
}

// Hidden windows are passed over; the result is null when no visible one has the name.
QWidget* TopLevel(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

TEST_F(QtTest, APasswordFieldIsMaskedOrInClearAsTold) {
    const gui::DialogTemplate* t = gui::FindDialogTemplate("DLG_HOST");
    ASSERT_NE(t, nullptr);
    gui::qt::QtDialog dlg(*t, nullptr, nullptr, platform_->DialogBaseUnits(), nullptr, false);
    auto* field = qobject_cast<QLineEdit*>(dlg.Widget(109));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    dlg.SetPasswordMask(109, false);
    EXPECT_EQ(field->echoMode(), QLineEdit::Normal);
    dlg.SetPasswordMask(109, true);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
}

// The status dialog's bar at 25 %: the painted control, not the label.
TEST_F(QtTest, TheTransferBarIsPaintedWithItsTextOverTheWhitePart) {
    SetStatusFromReply(session_, "150 Opening (1000 bytes)");
    OpenStatusDialog();
    // 250 of the 1000 bytes announced in the 150 reply gives the 25 % fill.
    SetStatusProgress("250 : 1.00 Kbps", 250);
    auto* dlg = dynamic_cast<gui::qt::QtDialog*>(TopLevel("DLG_ABORT"));
    ASSERT_NE(dlg, nullptr);
    QWidget* bar = dlg->Widget(kIdStatusBar);
    ASSERT_NE(bar, nullptr);
    // Rounded down to a multiple of 100: a bar 257 pixels wide gives 200, so the fill ends at
    // column 50 and the samples at 48 and 52 fall on either side of it.
    const int width = bar->width() / 100 * 100;
    ASSERT_GE(width, 100);
    const QColor face = bar->palette().color(QPalette::Button);
    const QColor grey(192, 192, 192);
    const QColor white = bar->palette().color(QPalette::Base);
    ASSERT_NE(grey, white);

    QImage painted = bar->grab().toImage();
    const int bottom = bar->height() - 1;
    EXPECT_EQ(painted.pixelColor(1, bottom), grey);
    EXPECT_EQ(painted.pixelColor(width / 4 - 2, bottom), grey);
    EXPECT_EQ(painted.pixelColor(width / 4 + 2, bottom), white);
    EXPECT_EQ(painted.pixelColor(width - 2, bottom), white);
    // The centred "25%" leaves the rows above its glyphs white.
    EXPECT_EQ(painted.pixelColor(width / 2, 0), white);

    // With the paint procedure gone the same pixel shows the button face, which proves that the
    // white came from the procedure.
    dlg->SetPaintProc(kIdStatusBar, nullptr);
    EXPECT_EQ(bar->grab().toImage().pixelColor(width - 2, bottom), face);
    CloseStatusDialog();
}

TEST_F(QtTest, APopupMenuOpensSubmenusAndSendsTheirItems) {
    g_commands.clear();
    gui::Window* w = platform_->CreateMainWindow(RecordCommands, "Tarnwick", {10, 10, 300, 200});
    w->ShowWindow(gui::ShowState::Normal);
    gui::MenuItem title{"FTP Menu", 0, true};
    gui::MenuItem connection{"&Connection"};
    // An empty entry becomes a separator and still takes an index, so "Q&uit" is action 2 of the
    // submenu.
    connection.submenu = {{"&Link-UP", 1320}, {}, {"Q&uit", 9042}};
    w->PopupMenu({title, {}, connection, {"&Associate...", 1601}}, {20, 20});

    QMenu* menu = platform_->MainQtWindow()->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(menu, nullptr);
    QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_TRUE(items[1]->isSeparator());
    QMenu* sub = items[2]->menu();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(items[2]->text(), "&Connection");
    ASSERT_EQ(sub->actions().size(), 3);
    EXPECT_TRUE(sub->actions()[1]->isSeparator());
    sub->actions()[2]->trigger();
    items[3]->trigger();
    QApplication::processEvents();
    EXPECT_EQ(g_commands, (std::vector<int>{9042, 1601}));
}

}  // namespace
