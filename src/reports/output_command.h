#pragma once

#include <QString>
#include <functional>

namespace ardcard::reports {

// The frame of the print, spreadsheet and graph commands: runs `write` with
// the page's path in the output directory (OutputPath of `pageFile`); it
// writes every file of the command. Then shows the page in a new page
// window (host::pageWindows()). When writing or showing fails (the output
// directory too), the user sees a message box with the failure's
// description, the critical icon and the title "תקלה", and no window
// opens; the writers have closed their files by then. Returns whether the
// page was shown.
// `title` names the window.
bool RunOutputCommand(QStringView pageFile, const QString& title,
                      const std::function<void(const QString&)>& write);

// Tells the user that the graph has nothing to draw (information icon); the
// graph command shows this instead of opening a window on an old page.
void ReportNothingToDraw();

} // namespace ardcard::reports
