#pragma once
// The help viewer: the HTML help file at a topic's anchor, in a window of
// its own. A modal dialog does not shut it out, and it opens beside the
// dialog that asked for it rather than over it.

#include <QWidget>

class QTextBrowser;

namespace gui::qt {

class HelpWindow : public QWidget {
public:
    HelpWindow();

    // Shows the file at the anchor named by the topic number, or at its top
    // for topic 0, and brings the window to the front.
    void ShowTopic(const QString& file, int topic);
    // Makes the window belong to the modal dialog (nullptr: to none), so
    // that the dialog's modality leaves it usable; called whenever the
    // dialog on top changes.
    void BelongTo(QWidget* dialog);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void StandBeside(QWidget* dialog);

    QTextBrowser* text_;
};

}  // namespace gui::qt
