/*
 * Keeps one Seams record per thread. Each accessor fills an empty slot with a per-thread GUI
 * default on first use. ScopedSeams swaps in borrowed seams and puts the whole earlier record back
 * when it is destroyed.
 */
#include "host/seams.h"

#include "host/builtin_page_window.h"

namespace ardcard::host {

Seams& seams() {
    thread_local Seams current;
    return current;
}

MessageBoxSeam& messageBox() {
    Seams& s = seams();
    if (!s.messages) {
        thread_local GuiMessageBox gui;
        s.messages = &gui;
    }
    return *s.messages;
}

PageWindowFactory& pageWindows() {
    Seams& s = seams();
    if (!s.windows) {
        thread_local BuiltInPageWindowFactory builtIn;
        s.windows = &builtIn;
    }
    return *s.windows;
}

DialogSeam& dialogs() {
    Seams& s = seams();
    if (!s.dialogs) {
        thread_local GuiDialogs gui;
        s.dialogs = &gui;
    }
    return *s.dialogs;
}

ScopedSeams::ScopedSeams(MessageBoxSeam* messages, PageWindowFactory* windows, DialogSeam* dialogs)
    : previous_(seams()) {
    // A null here is replaced by the GUI default at the next accessor call.
    seams().messages = messages;
    seams().windows = windows;
    seams().dialogs = dialogs;
}

ScopedSeams::~ScopedSeams() {
    seams() = previous_;
}

} // namespace ardcard::host
