/*
 * Runs a dialog modally on screen, or, in the recorder, keeps its object name, optionally writes
 * its name and title as one UTF-8 line to stderr, and reports it cancelled without showing it.
 */
#include "host/dialogs.h"

#include <QDialog>
#include <cstdio>

namespace ardcard::host {

int GuiDialogs::exec(QDialog& dialog) {
    return dialog.exec();
}

int DialogRecorder::exec(QDialog& dialog) {
    dialogs_.append(dialog.objectName());
    if (echo_) {
        const QByteArray line = (QStringLiteral("dialog: ") + dialog.objectName() +
                                 QStringLiteral(": ") + dialog.windowTitle() + u'\n')
                                    .toUtf8();
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    }
    return QDialog::Rejected;
}

} // namespace ardcard::host
