#pragma once

#include <QString>
#include <QStringList>

class QDialog;

namespace ardcard::host {

// A modal dialog of the system (the connection settings): run by the GUI.
// A headless run records it and closes it as cancelled at once, since nobody
// could answer it and the run would wait for ever.
class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    // QDialog::Accepted or QDialog::Rejected.
    virtual int exec(QDialog& dialog) = 0;
};

class GuiDialogs final : public DialogSeam {
public:
    int exec(QDialog& dialog) override;
};

// Keeps each dialog's object name in order; with echo on, also prints each
// as one line "dialog: <name>: <title>" to stderr.
class DialogRecorder final : public DialogSeam {
public:
    explicit DialogRecorder(bool echo = false) : echo_(echo) {}
    int exec(QDialog& dialog) override;
    const QStringList& dialogs() const { return dialogs_; }

private:
    QStringList dialogs_;
    bool echo_;
};

} // namespace ardcard::host
