/*
 * Wraps each output command: it writes the page, shows it, and turns a Failure or a standard
 * exception into a critical message box so that nothing escapes to the caller.
 */
#include "reports/output_command.h"

#include "common/failure.h"
#include "host/seams.h"
#include "reports/page_markup.h"

namespace ardcard::reports {

namespace {
void reportFailure(const QString& description) {
    host::messageBox().show(QStringLiteral("תקלה"), description, host::MessageIcon::Critical);
}
} // namespace

bool RunOutputCommand(QStringView pageFile, const QString& title,
                      const std::function<void(const QString&)>& write) {
    try {
        const QString pagePath = OutputPath(pageFile);
        write(pagePath);
        host::showPage(host::pageWindows(), pagePath, title);
        return true;
    } catch (const Failure& failure) {
        reportFailure(failure.description());
    } catch (const std::exception& failure) {
        // what() gives bytes, so they are read here in the local 8-bit encoding.
        reportFailure(QString::fromLocal8Bit(failure.what()));
    }
    // Reached only after a caught failure.
    return false;
}

void ReportNothingToDraw() {
    host::messageBox().show(QStringLiteral("גרף"), QStringLiteral("אין נתונים להצגה בגרף"),
                            host::MessageIcon::Information);
}

} // namespace ardcard::reports
