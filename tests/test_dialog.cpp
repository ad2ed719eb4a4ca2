// The connection settings dialog on the offscreen platform: loading the
// values in use and the stored ones, OK, Cancel, and the connection check
// against real SQLite company files.

#include "common/module_state.h"
#include "connection/conn_dialog.h"
#include "connection/settings_store.h"
#include "host/seams.h"
#include "test_support.h"

#include <QComboBox>

using namespace ardcard;
using namespace Qt::StringLiterals;

namespace {

QString stored(const QString& key) {
    return ReadSetting(kRegApp, kRegSection, key, u"<none>"_s);
}

} // namespace

class TestDialog : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Collects the messages the dialog shows; init() clears it, so each test sees only its own.
    fixture::Recorders seen_;

    // The values in use: the test directory as server, Jet 4.0.
    void useValues(const QString& database) {
        // Type 4 is list position 3: the tests show the type in use as the list position plus one
        // (position 1 gives 2, type 3 shows position 2).
        moduleState().conn = ConnValues{dir_.path(), u"sa"_s, u"pw"_s, database, 4};
    }
    // Appends " (critical)" to critical messages' titles, so one comparison checks both the title
    // and the icon.
    QStringList messageTitles() const {
        QStringList titles;
        for (const host::Message& m : seen_.messages.messages())
            titles << m.title + (m.icon == host::MessageIcon::Critical ? u" (critical)"_s : u""_s);
        return titles;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        fixture::isolate(dir_);
        // co1.db holds one account and co2.db none; noaccounts.db lacks the Accounts table, so a
        // check stops on it with "no such table: Accounts".
        QVERIFY(fixture::createDatabase(dir_.path(), u"co1.db"_s,
                                        {fixture::accountRow(u"1, '1001', 'א', '', '', '', '', 0,"
                                                             " 0, 0, '', '', '', 0, 0"_s)}));
        QVERIFY(fixture::createDatabase(dir_.path(), u"co2.db"_s, {}));
        QVERIFY(
            fixture::createDatabase(dir_.path(), u"noaccounts.db"_s, {u"DROP TABLE Accounts"_s}));
    }
    void init() {
        fixture::resetSettings(dir_);
        // Resetting the state in use keeps one test's values from showing in the next.
        moduleState() = ModuleState{};
        seen_.clear();
    }

    // The stored type is a list position; one the list does not have leaves
    // the list as it was.
    void loadsStoredValues_data() {
        QTest::addColumn<QString>("storedType");
        QTest::addColumn<int>("position");
        // Stored types from -1 (none) to 5 load as they are; "0.5" rounds to 0. "6", "-2" and "x"
        // are refused and leave the position set beforehand.
        QTest::newRow("the last position") << u"5"_s << 5;
        QTest::newRow("rounded, halves to even") << u"0.5"_s << 0;
        QTest::newRow("none") << u"-1"_s << -1;
        QTest::newRow("one past the last: refused") << u"6"_s << 2;
        QTest::newRow("below none: refused") << u"-2"_s << 2;
        QTest::newRow("not a number: refused") << u"x"_s << 2;
    }
    void loadsStoredValues() {
        QFETCH(QString, storedType);
        QFETCH(int, position);
        SaveSetting(kRegApp, kRegSection, u"ConnDataBase"_s, u"x.db;y.db"_s);
        SaveSetting(kRegApp, kRegSection, u"ConnType"_s, storedType);
        frmAConn dialog;
        // Position 2 is set first so that a refused stored type shows as the index staying at 2.
        dialog.CmbConnType->setCurrentIndex(2);
        dialog.SetGetRegConnParams(RegLoad);
        QCOMPARE(dialog.txtConnDatabase->text(), u"x.db;y.db"_s);
        QCOMPARE(dialog.txtConnServer->text(), u"server"_s); // not stored: the default
        QCOMPARE(dialog.CmbConnType->currentIndex(), position);
    }

    void okSavesAndSetsValues() {
        useValues(u"co1.db"_s);
        frmAConn dialog;
        dialog.show();
        dialog.txtConnServer->setText(u"srv"_s);
        dialog.txtConnUID->setText(u"clerk"_s);
        // A semicolon in the password must come through unchanged, both in use and stored.
        dialog.txtConnPWD->setText(u"a;b"_s);
        dialog.txtConnDatabase->setText(u"x.db"_s);
        // Position 1 is stored as "1" but used as type 2.
        dialog.CmbConnType->setCurrentIndex(1);
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        const ConnValues& c = moduleState().conn;
        const QStringList values = {u"srv"_s, u"clerk"_s, u"a;b"_s, u"x.db"_s};
        QCOMPARE((QStringList{c.ConnServer, c.ConnUID, c.ConnPWD, c.ConnDataBase}), values);
        QCOMPARE(c.ConnType, 2); // list position 1
        QCOMPARE((QStringList{stored(u"ConnServer"_s), stored(u"ConnUID"_s), stored(u"ConnPWD"_s),
                              stored(u"ConnDataBase"_s)}),
                 values);
        QCOMPARE(stored(u"ConnType"_s), u"1"_s);
        QVERIFY(seen_.messages.messages().isEmpty());
    }

    void okSaveFailureKeepsDialogOpen() {
        // Making a folder where the settings file belongs makes the save fail. The dialog then
        // stays open and names the file in a critical message.
        QVERIFY(QDir().mkpath(fixture::settingsFile(dir_)));
        useValues(u"co1.db"_s);
        frmAConn dialog;
        dialog.show();
        dialog.txtConnDatabase->setText(u"x.db"_s);
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QCOMPARE(messageTitles(), QStringList{u"תקלה (critical)"_s});
        QVERIFY(seen_.messages.messages().first().text.contains(fixture::settingsFile(dir_)));
        // The values are in use all the same.
        QCOMPARE(moduleState().conn.ConnDataBase, u"x.db"_s);
    }

    // Cancel keeps the values in use and stores nothing; the dialog opened
    // again shows the values in use, not the cancelled edits.
    void cancelThenReopen() {
        useValues(u"co1.db"_s);
        frmAConn dialog;
        dialog.show();
        dialog.txtConnDatabase->setText(u"x.db"_s);
        // Position 0 is chosen so that a Cancel that took it into use would change the type from
        // 4.
        dialog.CmbConnType->setCurrentIndex(0);
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(moduleState().conn.ConnDataBase, u"co1.db"_s);
        QCOMPARE(moduleState().conn.ConnType, 4);
        QVERIFY(!QFile::exists(fixture::settingsFile(dir_)));
        // The type in use is changed while the dialog is hidden. Showing it again must give
        // position 2 for type 3, which proves show() reloads from the values in use, not from the
        // earlier edits.
        moduleState().conn.ConnType = 3;
        dialog.show();
        QCOMPARE(dialog.txtConnDatabase->text(), u"co1.db"_s);
        QCOMPARE(dialog.CmbConnType->currentIndex(), 2);
    }

    void check_data() {
        QTest::addColumn<QString>("databases");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("failure"); // a piece of the failure's text
        // The server is the test directory and position 3 is type 4. Each name in the list must
        // open and hold an Accounts table.
        QTest::newRow("one") << u"co1.db"_s << 3 << true << QString();
        QTest::newRow("two") << u"co1.db;co2.db"_s << 3 << true << QString();
        // With no database there is nothing to check; even with no type selected, the check
        // passes.
        QTest::newRow("no database: nothing to check") << QString() << -1 << true << QString();
        QTest::newRow("missing file") << u"missing.db"_s << 3 << false << u"missing.db"_s;
        QTest::newRow("second fails") << u"co1.db;missing.db"_s << 3 << false << u"missing.db"_s;
        // The first failure stops the check: the second is not tried.
        QTest::newRow("first fails")
            << u"noaccounts.db;missing.db"_s << 3 << false << u"no such table: Accounts"_s;
        QTest::newRow("a comma is no separator here")
            << u"co1.db,co2.db"_s << 3 << false << u"co1.db,co2.db"_s;
        // An empty failure text matches any message, so this row checks only that the check fails.
        QTest::newRow("no type selected") << u"co1.db"_s << -1 << false << QString();
    }
    void check() {
        QFETCH(QString, databases);
        QFETCH(int, position);
        QFETCH(bool, passes);
        QFETCH(QString, failure);
        frmAConn dialog;
        dialog.show();
        // The check reads the screen's values, not those in use, so the server typed here is the
        // one that must reach the files.
        dialog.txtConnServer->setText(dir_.path());
        dialog.txtConnDatabase->setText(databases);
        dialog.CmbConnType->setCurrentIndex(position);
        QTest::mouseClick(dialog.CmdCheck, Qt::LeftButton);
        // Checking never closes the dialog, pass or fail.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.LblMsg->text(),
                 passes ? u"הבדיקה הסתיימה בהצלחה"_s : u"הבדיקה לא הסתיימה בהצלחה"_s);
        QCOMPARE(messageTitles(), passes ? QStringList() : QStringList{u"תקלה (critical)"_s});
        if (!passes)
            QVERIFY2(seen_.messages.messages().first().text.contains(failure),
                     qPrintable(seen_.messages.messages().first().text));
    }

    void checkUsesScreenValues() {
        // Values in use that cannot connect; the screen's can.
        moduleState().conn = ConnValues{u"nowhere"_s, QString(), QString(), u"missing.db"_s, 1};
        frmAConn dialog;
        dialog.show();
        // The trailing '/' must still lead to co1.db. The values in use point at nothing that
        // exists, so success can only come from the screen's values.
        dialog.txtConnServer->setText(dir_.path() + u'/');
        dialog.txtConnDatabase->setText(u"co1.db"_s);
        dialog.CmbConnType->setCurrentIndex(5); // the Access driver's string names the same file
        QTest::mouseClick(dialog.CmdCheck, Qt::LeftButton);
        QCOMPARE(dialog.LblMsg->text(), u"הבדיקה הסתיימה בהצלחה"_s);
        // Nothing saved, nothing taken into use.
        QCOMPARE(moduleState().conn.ConnServer, u"nowhere"_s);
        // No settings file means the check saved nothing.
        QVERIFY(!QFile::exists(fixture::settingsFile(dir_)));
    }
};

QTEST_MAIN(TestDialog)
#include "test_dialog.moc"
