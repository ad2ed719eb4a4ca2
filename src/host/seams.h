#pragma once

#include "host/dialogs.h"
#include "host/message_box.h"
#include "host/page_window.h"

namespace ardcard::host {

// The platform services in force on the calling thread. By default the GUI
// message box and the built-in page window; the headless host and the tests
// install recorders. The seams are borrowed: whoever installs them keeps
// them alive while they are in force.
struct Seams {
    MessageBoxSeam* messages = nullptr;
    PageWindowFactory* windows = nullptr;
    DialogSeam* dialogs = nullptr;
};

Seams& seams();
MessageBoxSeam& messageBox();
PageWindowFactory& pageWindows();
DialogSeam& dialogs();

// Installs seams for the life of the object and restores the previous ones;
// a null seam is the GUI's own.
class ScopedSeams {
public:
    ScopedSeams(MessageBoxSeam* messages, PageWindowFactory* windows,
                DialogSeam* dialogs = nullptr);
    ~ScopedSeams();
    ScopedSeams(const ScopedSeams&) = delete;
    ScopedSeams& operator=(const ScopedSeams&) = delete;

private:
    Seams previous_;
};

} // namespace ardcard::host
