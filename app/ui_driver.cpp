/*
 * Carries out a script's requests on the card's widgets the way a user's hands would, and reads
 * back what was shown. Each action first settles, waiting out the card's background work except a
 * running fetch, then finds the control by object name, checks its kind and acts through clicks,
 * key sequences, setters or focus events, so the widgets' own handlers run. Errors go through
 * fail; since a script error does not unwind the C++ call, every caller checks for a null result
 * after fail and returns.
 */
#include "ui_driver.h"

#include "card/card.h"
#include "common/failure.h"
#include "host/dialogs.h"
#include "host/message_box.h"
#include "host/page_window.h"
#include "ledger/ledger_model.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QJSEngine>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace ardcard::app {

// The release events carry no buttons, since the button is up by then; the double click follows a
// full press and release, the order in which a real double click arrives.
void sendClick(QWidget* widget, QPoint pos, bool doubleClick) {
    const QPointF local(pos);
    const QPointF global(widget->mapToGlobal(pos));
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    if (doubleClick) {
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

UiDriver::UiDriver(QWidget* root, const LedgerModel* ledger, host::MessageRecorder* messages,
                   host::PageWindowRecorder* windows, host::DialogRecorder* dialogs,
                   QObject* parent)
    : QObject(parent), root_(root), ledger_(ledger), messages_(messages), windows_(windows),
      dialogs_(dialogs) {}

// throwError only marks the error for the engine and returns, so code after a call to fail still
// runs and must not use the missing result.
void UiDriver::fail(const QString& text) {
    // Called from a script: the error goes back into it; called from C++
    // (no engine), it is a Failure.
    if (QJSEngine* engine = qjsEngine(this))
        engine->throwError(QJSValue::TypeError, text);
    else
        throw Failure(text);
}

QWidget* UiDriver::find(const QString& name) {
    settle();
    // findChild searches all descendants; the root itself is tried last, so a script can name it
    // too.
    QWidget* widget = root_ ? root_->findChild<QWidget*>(name) : nullptr;
    if (!widget && root_ && root_->objectName() == name)
        widget = root_;
    if (!widget)
        fail(QStringLiteral("no control named %1").arg(name));
    return widget;
}

template <class T> T* UiDriver::findAs(const QString& name, const char* kind) {
    QWidget* widget = find(name);
    if (!widget)
        return nullptr;
    T* typed = qobject_cast<T*>(widget);
    if (!typed)
        fail(QStringLiteral("%1 is not a %2").arg(name, QString::fromLatin1(kind)));
    return typed;
}

void UiDriver::click(const QString& name) {
    QWidget* widget = find(name);
    if (!widget)
        return;
    // Handlers run inside the call, so a Failure they throw surfaces here and is handed to the
    // script as its error.
    try {
        // A button gets its own click so its signals fire; any other enabled widget gets mouse
        // events at its centre, and a disabled one is left alone without an error.
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->click(); // does nothing while the button is disabled
        else if (widget->isEnabled())
            sendClick(widget, widget->rect().center(), false);
    } catch (const Failure& f) {
        fail(f.description());
    }
}

void UiDriver::dblclick(const QString& name) {
    QWidget* widget = find(name);
    // A disabled control is skipped silently, unlike a missing one.
    if (!widget || !widget->isEnabled())
        return;
    try {
        sendClick(widget, widget->rect().center(), true);
    } catch (const Failure& f) {
        fail(f.description());
    }
}

void UiDriver::setText(const QString& name, const QString& text) {
    if (auto* edit = findAs<QLineEdit>(name, "text box")) {
        try {
            edit->setText(text); // textChanged: the change handlers run
        } catch (const Failure& f) {
            fail(f.description());
        }
    }
}

QString UiDriver::text(const QString& name) {
    QWidget* widget = find(name);
    // The kinds are tried in this order; a widget of none of them fails, while a missing one
    // returns empty text after find has already failed.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    if (widget)
        fail(QStringLiteral("%1 has no text").arg(name));
    return {};
}

void UiDriver::setValue(const QString& name, int value) {
    // Any nonzero value checks the box: 2 and -1 both do.
    if (auto* box = findAs<QCheckBox>(name, "check box"))
        box->setChecked(value != 0);
}

int UiDriver::value(const QString& name) {
    auto* box = findAs<QCheckBox>(name, "check box");
    return box && box->isChecked() ? 1 : 0;
}

void UiDriver::setIndex(const QString& name, int index) {
    if (auto* combo = findAs<QComboBox>(name, "combo box"))
        combo->setCurrentIndex(index);
}

int UiDriver::index(const QString& name) {
    auto* combo = findAs<QComboBox>(name, "combo box");
    return combo ? combo->currentIndex() : -1;
}

bool UiDriver::enabled(const QString& name) {
    QWidget* widget = find(name);
    return widget && widget->isEnabled();
}

void UiDriver::focusOut(const QString& name) {
    if (QWidget* widget = find(name)) {
        // Only the event is sent and the focus does not move, so the control's focus-out handling
        // runs while focus() still names the same widget.
        QFocusEvent event(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(widget, &event);
    }
}

// What the clerk would wait for before the next look or touch: the find's
// pause in typing, the placing's lookup and fetch. A fetch itself is not
// waited for here: the call that started it returns when it ends, and a
// script acting during it (ui.after) must act at once.
void UiDriver::settle() {
    auto* card = qobject_cast<Card*>(root_.data());
    // WaitForMoreEvents blocks until an event arrives, so the loop does not spin while the card
    // works.
    while (card && card->busy() && !card->fetching())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

const LedgerModel* UiDriver::ledger() {
    settle();
    if (!ledger_)
        fail(QStringLiteral("there is no grid"));
    return ledger_;
}

int UiDriver::rowCount() {
    const LedgerModel* model = ledger();
    return model ? model->gridRowCount() : 0;
}

int UiDriver::colCount() {
    return ledger() ? LedgerModel::kColumns : 0;
}

QString UiDriver::cell(int row, int column) {
    const LedgerModel* model = ledger();
    if (!model)
        return {};
    // With a gridRowCount of 5, rows 0 to 4 are valid; row 5 or column kColumns fails.
    if (row < 0 || row >= model->gridRowCount() || column < 0 || column >= LedgerModel::kColumns) {
        fail(QStringLiteral("no cell %1, %2 in the grid").arg(row).arg(column));
        return {};
    }
    return model->cellText(row, column);
}

void UiDriver::clickGrid(int row, int column) {
    auto* view = findAs<QTableView>(QStringLiteral("DocLines"), "grid");
    if (!view || !view->model())
        return;
    QAbstractItemModel* model = view->model();
    // Row 0 is the header, so rows 1 to rowCount() map to model rows 0 to rowCount()-1; that is
    // why a row equal to rowCount() is accepted here.
    if (row < 0 || row > model->rowCount() || column < 0 || column >= model->columnCount()) {
        fail(QStringLiteral("no cell %1, %2 in the grid").arg(row).arg(column));
        return;
    }
    try {
        if (row == 0) {
            QHeaderView* header = view->horizontalHeader();
            // Scrolling first brings the column into view, so its header section has a place
            // inside the viewport to click at.
            view->scrollTo(model->index(0, column));
            const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
            sendClick(header->viewport(), QPoint(x, header->height() / 2), false);
        } else {
            // Grid row 3 is model row 2.
            const QModelIndex index = model->index(row - 1, column);
            view->scrollTo(index);
            sendClick(view->viewport(), view->visualRect(index).center(), false);
        }
    } catch (const Failure& f) {
        fail(f.description());
    }
}

QVariantList UiDriver::messages() const {
    QVariantList out;
    if (!messages_)
        return out;
    for (const host::Message& m : messages_->messages())
        out.append(QVariantMap{{QStringLiteral("icon"), host::iconName(m.icon)},
                               {QStringLiteral("title"), m.title},
                               {QStringLiteral("text"), m.text}});
    return out;
}

void UiDriver::clearMessages() {
    if (messages_)
        messages_->clear();
}

void UiDriver::after(int ms, const QJSValue& fn) {
    if (!fn.isCallable()) {
        fail(QStringLiteral("ui.after: not a function"));
        return;
    }
    // The timer is tied to this driver, so it does not fire once the driver is gone. An error
    // thrown by fn is only logged, since the call that scheduled it has already returned.
    QTimer::singleShot(ms, this, [fn]() mutable {
        const QJSValue result = fn.call();
        if (result.isError())
            qWarning("ui.after: %s", qPrintable(result.toString()));
    });
}

void UiDriver::key(const QString& name, const QString& sequence) {
    QWidget* widget = find(name);
    if (!widget)
        return;
    // Text that names no key gives an empty sequence and fails.
    const QKeySequence keys = QKeySequence::fromString(sequence, QKeySequence::PortableText);
    if (keys.isEmpty()) {
        fail(QStringLiteral("ui.key: no such key sequence: %1").arg(sequence));
        return;
    }
    QApplication::setActiveWindow(widget->window());
    widget->setFocus(Qt::OtherFocusReason);
    try {
        QTest::keySequence(widget, keys);
    } catch (const Failure& f) {
        fail(f.description());
    }
}

QString UiDriver::focus() const {
    const QWidget* widget = QApplication::focusWidget();
    // Empty when no widget has the focus or when the focused one has no object name.
    return widget ? widget->objectName() : QString();
}

QStringList UiDriver::opened() const {
    // Without a recorder this and the lists below report nothing seen.
    return windows_ ? windows_->openedFiles() : QStringList();
}

QString UiDriver::clipboard() const {
    return QGuiApplication::clipboard()->text();
}

QStringList UiDriver::dialogs() const {
    return dialogs_ ? dialogs_->dialogs() : QStringList();
}

QVariantList UiDriver::windows() const {
    QVariantList out;
    if (!windows_)
        return out;
    for (const QStringList& paths : windows_->windows())
        out.append(QVariant(paths));
    return out;
}

} // namespace ardcard::app
