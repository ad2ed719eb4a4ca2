// The account card on the offscreen platform, against real SQLite company
// files: first placing, the company-directory box, stored options, the boxes
// the clerk may type into, account lookup and navigation, company details,
// the connection picture. Lookups and searches through a real server (and
// the same company file) are in test_server.cpp.

#include "card/card.h"
#include "common/module_state.h"
#include "connection/company_details.h"
#include "connection/conn_dialog.h"
#include "connection/settings_store.h"
#include "host/hosting_page.h"
#include "host/seams.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

using namespace ardcard;
using namespace Qt::StringLiterals;

namespace {

// The text of the line edit named `box` among the card's children, found through fixture::box.
QString text(const Card& card, const QString& box) {
    return fixture::box(card, box)->text();
}

// How many of the three output buttons are enabled.
int enabledOutputs(const Card& card) {
    // Each button is found by its object name, so the result runs from 0 to 3.
    int enabled = 0;
    for (const QString& name : {u"CmdGraph"_s, u"ExcelButt"_s, u"PrintButt"_s})
        enabled += fixture::child<QPushButton>(card, name)->isEnabled() ? 1 : 0;
    return enabled;
}

// Reads a key of the card's own settings section; "?" comes back for a key that was never written,
// so a test can tell a missing key from an empty stored value.
QString stored(const QString& key) {
    return ReadSetting(kRegApp, kRegSection, key, u"?"_s);
}

// Every test starts from init(): settings are reset into the temporary directory, the module state
// is replaced and the recorders are cleared, so nothing one test stores reaches the next. The
// three company files are built once, in initTestCase.
class TestCard : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Records what the card reports; tests check that seen_.messages holds nothing to show that a
    // path raised no message.
    fixture::Recorders seen_;

    // A shown card on the company directories `dirs` of the test's directory,
    // through the connection values it loads: a Jet 4.0 connection string
    // (list position 3) with `dirs` as the database.
    std::unique_ptr<Card> placedCard(const QString& dirs = u"co1.db"_s) {
        // These three values are saved before fixture::shownCard places the card, because placing
        // is where the card loads its connection values; the type goes in as text.
        SaveSetting(kRegApp, kRegSection, u"ConnServer"_s, dir_.path());
        SaveSetting(kRegApp, kRegSection, u"ConnDataBase"_s, dirs);
        SaveSetting(kRegApp, kRegSection, u"ConnType"_s, u"3"_s);
        return fixture::shownCard(dirs);
    }
    // The header of the document-lines table. Its section sizes, section order and sort indicator
    // are what the round trip and the foreign-state tests compare.
    static QHeaderView* grid(const Card& card) {
        return fixture::child<QTableView>(card, u"DocLines"_s)->horizontalHeader();
    }
    // Sets the connection directly on the module state, bypassing stored settings, with the test
    // directory as server and type 4. Type 4 is the type with which placingValues reads a
    // company's details, so ReadCompanyDetails and setCompDir can open the co*.db files.
    void useCompanies() {
        moduleState().conn = ConnValues{dir_.path(), QString(), QString(), QString(), 4};
    }

private Q_SLOTS:
    // Runs once. co1.db comes from the SQL fixture, co2.db has company row 1 and one account, and
    // co3.db has only a company row with ID 2. co3.db shows that a file without row 1 reads no
    // details.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        fixture::isolate(dir_);
        QVERIFY(fixture::createDatabase(
            dir_.path(), u"co1.db"_s,
            fixture::sqlStatements(QStringLiteral(ARDCARD_FIXTURES_DIR "/card_company.sql"))));
        QVERIFY(fixture::createDatabase(
            dir_.path(), u"co2.db"_s,
            {fixture::companyRow(u"1, 'חברה שניה', 'שניה', '', NULL, ''"_s),
             fixture::accountRow(
                 u"1, '2001', 'לקוח שני', '', '', '', '', 10, 0, 0, '', '', '', 0, 0"_s)}));
        QVERIFY(fixture::createDatabase(
            dir_.path(), u"co3.db"_s,
            {fixture::companyRow(u"2, 'שורה 2', 'שתיים', '1', '2', 'x'"_s)}));
    }
    // Runs before every test. The module state is replaced because it is kept per thread, and
    // every test here runs on the main thread.
    void init() {
        fixture::resetSettings(dir_);
        moduleState() = ModuleState{};
        seen_.clear();
    }

    // ---- first placing -------------------------------------------------------

    void placingAddress_data() {
        // The part of the address after its first '#' is put into the company box first. The
        // stored CompanyDir option, at its default here, is applied after it and wins, so the last
        // text is always the stored one. A second '#' stays part of the list.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("texts"); // the company box's texts in turn
        const QString stored = u"demo.mdb"_s;   // the stored option (its default) wins
        QTest::newRow("no hash") << u"http://host/card.htm"_s << QStringList{stored};
        QTest::newRow("directories")
            << u"http://host/card.htm#a.db;b.db"_s << QStringList{u"a.db;b.db"_s, stored};
        QTest::newRow("second hash kept")
            << u"http://host/card.htm#a.db#x"_s << QStringList{u"a.db#x"_s, stored};
    }
    void placingAddress() {
        QFETCH(QString, address);
        QFETCH(QStringList, texts);
        Card card;
        // The spy keeps every text the box takes during InitProperties, not only the last one, so
        // the order of the two writes can be checked.
        QSignalSpy spy(fixture::box(card, u"txtCompPath"_s), &QLineEdit::textChanged);
        card.InitProperties(host::FixedHostingPage(address, {}));
        QStringList seen;
        for (const QList<QVariant>& args : spy)
            seen << args.at(0).toString();
        QCOMPARE(seen, texts);
        // The module state follows the box, so it ends with the stored text.
        QCOMPARE(moduleState().CompanyDirText, texts.last());
        QVERIFY(seen_.messages.messages().isEmpty());
    }

    void placingValues_data() {
        QTest::addColumn<QString>("connType");
        // The page's AConnType is rounded half to even, so 2.5 gives 2 and 3.6 gives 4. Text that
        // is not a number, and a value too large for the type, fall back to the default type 1.
        QTest::addColumn<int>("expectedType"); // without a stored type: list position 0, type 1
        QTest::newRow("4") << u"4"_s << 4;
        QTest::newRow("half to even") << u"2.5"_s << 2;
        QTest::newRow("rounded") << u"3.6"_s << 4;
        QTest::newRow("not a number") << u"abc"_s << 1;
        QTest::newRow("too large") << u"70000"_s << 1;
    }
    void placingValues() {
        QFETCH(QString, connType);
        QFETCH(int, expectedType);
        Card card;
        // The page supplies server, user, password, type and a two-entry database list; this test
        // stores no connection values beforehand.
        card.InitProperties(host::FixedHostingPage(u"http://host/card.htm"_s,
                                                   {{u"AServer"_s, dir_.path()},
                                                    {u"AUID"_s, u"clerk"_s},
                                                    {u"APWD"_s, u"s3cret"_s},
                                                    {u"AConnType"_s, connType},
                                                    {u"ADatabase"_s, u"co2.db;co1.db"_s}}));
        const ModuleState& s = moduleState();
        QCOMPARE(s.conn.ConnType, expectedType);
        // The database value was split; the stored option took the box.
        QCOMPARE(s.CompanyDirList, (QStringList{QString(), u"co2.db"_s, u"co1.db"_s}));
        QCOMPARE(text(card, u"txtCompPath"_s), u"demo.mdb"_s);
        // The first company's details were read when the type can reach it.
        QCOMPARE(s.company.ShortName, expectedType == 4 ? u"שניה"_s : QString());
        // The graph-type and graph-date lists open at positions 1 and 0 whatever the connection
        // values.
        QCOMPARE(fixture::child<QComboBox>(card, u"CmbGraphType"_s)->currentIndex(), 1);
        QCOMPARE(fixture::child<QComboBox>(card, u"CmbGraphDate"_s)->currentIndex(), 0);
        QVERIFY(seen_.messages.messages().isEmpty());
    }

    void placingOnlyOpen_data() {
        QTest::addColumn<QString>("value");
        // "1", "yes" and "TRUE" all count as true; "no" leaves the box untouched. A true value
        // checks the box, and applying the stored option unchecks it again. That is why the spy
        // sees two toggles and the box always ends unchecked.
        QTest::addColumn<bool>("checked"); // by the page, before the stored option unchecks it
        QTest::newRow("1") << u"1"_s << true;
        QTest::newRow("yes") << u"yes"_s << true;
        QTest::newRow("TRUE") << u"TRUE"_s << true;
        QTest::newRow("no") << u"no"_s << false;
    }
    void placingOnlyOpen() {
        QFETCH(QString, value);
        QFETCH(bool, checked);
        Card card;
        auto* box = fixture::child<QCheckBox>(card, u"ChkOnlyOpenTrans"_s);
        QSignalSpy spy(box, &QCheckBox::toggled);
        card.InitProperties(host::FixedHostingPage(u"x"_s, {{u"AOnlyOpen"_s, value}}));
        QCOMPARE(spy.count(), checked ? 2 : 0);
        QVERIFY(!box->isChecked());
    }

    void placingAccountWithoutServer() {
        // A stored empty server: the key is shown, nothing is looked up.
        SaveSetting(kRegApp, kRegSection, u"ConnServer"_s, QString());
        Card card;
        // Quotes and commas are stripped from the key, so "1,0'01" shows as 1001. With no server
        // no lookup runs, so the name stays empty and PubACTLocation stays 0.
        card.InitProperties(host::FixedHostingPage(u"x"_s, {{u"AAccount"_s, u"1,0'01"_s}}));
        QCOMPARE(text(card, u"txtAccountKey"_s), u"1001"_s);
        QCOMPARE(text(card, u"txtAccountName"_s), QString());
        QCOMPARE(card.PubACTLocation, 0);
        QVERIFY(seen_.messages.messages().isEmpty());
    }

    // ---- the company box, stored options, typing -------------------------------

    void typingCompanyPath() {
        // The output buttons are enabled first, so the test can see that typing into the company
        // box disables all three.
        auto card = placedCard();
        card->EnableButtons(true);
        // keyClicks appends to the placed text "co1.db", giving "co1.db;a.db".
        QTest::keyClicks(fixture::box(*card, u"txtCompPath"_s), u";a.db"_s);
        QCOMPARE(enabledOutputs(*card), 0);
        QCOMPARE(moduleState().CompanyDirText, u"co1.db;a.db"_s);
        // Typing alone does not split: leaving the box does.
        QCOMPARE(moduleState().CompanyDirList, (QStringList{QString(), u"co1.db"_s}));
    }

    void companyDirsWithoutDirectory() {
        Card card;
        useCompanies();
        // Only separators: the text still goes into the box, but splitting finds no entry, so
        // SetParams returns false and the count stays 0.
        QCOMPARE(card.SetParams(u";,"_s), false);
        QCOMPARE(text(card, u"txtCompPath"_s), u";,"_s);
        QCOMPARE(moduleState().CompanyDirCount, 0);
        QCOMPARE(moduleState().company.ShortName, QString()); // no company to read
        // A list that held a directory keeps it, and its details are read again.
        card.setCompDir(u"co2.db"_s);
        moduleState().company = CompanyDetails{};
        card.setCompDir(QString());
        QCOMPARE(moduleState().CompanyDirList, (QStringList{QString(), u"co2.db"_s}));
        QCOMPARE(moduleState().company.ShortName, u"שניה"_s);
    }

    // Saves through the cmdSave button and reloads into a second card. Each checkbox on the second
    // card is first set to the opposite value, so a load that did nothing would fail.
    void optionsRoundTrip() {
        const QStringList boxes = {u"ChkOnlyOpenTrans"_s, u"chkNegdiName"_s,
                                   u"chkShowHeadDetails"_s};
        const QList<bool> options = {true, false, true};
        {
            // The card is destroyed at the end of this block, so the reload below can only see
            // what was stored.
            auto card = placedCard();
            fixture::box(*card, u"txtCompPath"_s)->setText(u"a.db;b.db"_s);
            for (int i = 0; i < 3; ++i)
                fixture::child<QCheckBox>(*card, boxes[i])->setChecked(options[i]);
            moduleState().MainDrive = u"D:"_s;
            moduleState().MainDir = u"\\ardeco"_s;
            QHeaderView* header = grid(*card);
            // All three parts of the header state are changed: section 7 is resized to 333,
            // logical section 2 is moved to visual place 5, and the sort is set descending on
            // section 8.
            header->resizeSection(7, 333);
            header->moveSection(2, 5);
            header->setSortIndicator(8, Qt::DescendingOrder);
            fixture::click(*card, u"cmdSave"_s);
            QVERIFY(seen_.messages.messages().isEmpty());
        }
        // The options are stored as text, with checkboxes as "1" or "0".
        QCOMPARE((QStringList{stored(u"CompanyDir"_s), stored(u"OnlyOpenTrans"_s),
                              stored(u"ReadNegdiName"_s), stored(u"ShowHeadDetails"_s),
                              stored(u"MainDrive"_s), stored(u"MainDir"_s)}),
                 (QStringList{u"a.db;b.db"_s, u"1"_s, u"0"_s, u"1"_s, u"D:"_s, u"\\ardeco"_s}));

        // A fresh module state makes sure MainDrive and MainDir below come from the settings, not
        // from the first card.
        moduleState() = ModuleState{};
        Card card;
        for (int i = 0; i < 3; ++i)
            fixture::child<QCheckBox>(card, boxes[i])->setChecked(!options[i]);
        // Called with 2, this loads the stored options. VL7Trans/Params is also the section where
        // foreignGridStateIgnored writes GridState.
        card.SetGetRegParams(2, u"VL7Trans"_s, u"Params"_s);
        QCOMPARE(text(card, u"txtCompPath"_s), u"a.db;b.db"_s);
        QCOMPARE(moduleState().CompanyDirText, u"a.db;b.db"_s);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(fixture::child<QCheckBox>(card, boxes[i])->isChecked(), options[i]);
        QCOMPARE(moduleState().MainDrive, u"D:"_s);
        QCOMPARE(moduleState().MainDir, u"\\ardeco"_s);
        const QHeaderView* header = grid(card);
        QCOMPARE((QList<int>{header->sectionSize(7), header->visualIndex(2),
                             header->sortIndicatorSection()}),
                 (QList<int>{333, 5, 8}));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    // A stored grid state of another layout leaves the grid as it opens.
    void foreignGridStateIgnored_data() {
        QTest::addColumn<QString>("state");
        QTest::newRow("not base64") << u"!!*"_s;
        // The header and its model live only while the rows are built; only the encoded state goes
        // into the row. It is a genuine saved state, but of three columns, so it does not fit the
        // card's grid.
        QHeaderView three(Qt::Horizontal);
        QStandardItemModel columns(1, 3);
        three.setModel(&columns);
        three.resizeSection(1, 333);
        QTest::newRow("three columns") << QString::fromLatin1(three.saveState().toBase64());
    }
    void foreignGridStateIgnored() {
        QFETCH(QString, state);
        // The state of a freshly placed card, before anything is stored, is the reference. The
        // second card is placed after the foreign state is saved and must open the same.
        const QByteArray opened = grid(*placedCard())->saveState();
        SaveSetting(u"VL7Trans"_s, u"Params"_s, u"GridState"_s, state);
        QCOMPARE(grid(*placedCard())->saveState(), opened);
    }

    // The clerk types search values into the account boxes; the money boxes
    // show what the lookup formatted and take no typing.
    void typing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("takesTyping");
        QTest::newRow("balance") << u"txtBalance"_s << false;
        QTest::newRow("credit limit") << u"txtOblig"_s << false;
        QTest::newRow("delivery balance") << u"txtShipBalance"_s << false;
        QTest::newRow("name") << u"txtAccountName"_s << true;
    }
    void typing() {
        QFETCH(QString, name);
        QFETCH(bool, takesTyping);
        auto card = placedCard();
        QLineEdit* box = fixture::box(*card, name);
        // setText also works on read-only boxes, so every row starts from "1"; only the keystroke
        // is refused by the money boxes.
        box->setText(u"1"_s);
        QTest::keyClicks(box, u"7"_s);
        QCOMPARE(box->text(), takesTyping ? u"17"_s : u"1"_s);
    }

    // ---- lookup and navigation ---------------------------------------------------

    void searchThenNextThenPrevious() {
        auto card = placedCard();
        fixture::box(*card, u"txtAccountName"_s)->setText(u"כהן"_s);
        // Double-clicking Label2 searches by the name typed into txtAccountName; the first match
        // in co1.db is at position 1.
        fixture::doubleClick(*card, u"Label2"_s);
        QCOMPARE(card->PubACTLocation, 1);
        // The next match by ID, passing the dummy row 3 that also matches.
        fixture::click(*card, u"NextButt"_s);
        QCOMPARE(card->PubACTLocation, 5);
        QCOMPARE(card->PubSearchBy, u"AccountName"_s);
        // Previous drops the search: the account just before, matching or not.
        fixture::click(*card, u"PrevButt"_s);
        QCOMPARE(card->PubACTLocation, 4);
        QCOMPARE(card->PubSearchBy, QString());
        QCOMPARE(card->PubSearchValue.toString(), QString());
    }

    void lookupTrimsTheCardsOwnSearchValue() {
        auto card = placedCard();
        card->PubSearchValue = u" 1005 "_s;
        // ReadACT7 is given the card's own PubSearchValue and trims that value in place. The
        // property therefore reads "1005" afterwards, and the account with key 1005 is found at
        // position 5.
        QCOMPARE(card->ReadACT7(u"co1.db"_s, u"accountkey"_s, card->PubSearchValue, u"First"_s),
                 QVariant(true));
        QCOMPARE(card->PubACTLocation, 5);
        QCOMPARE(card->PubSearchValue.toString(), u"1005"_s);
    }

    void actLocationWrite_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("stored");
        // `stored` is what ACTLocation reads after the write. A valid value replaces 3, and "6.5"
        // rounds half to even to 6. A failing write throws Failure and leaves 3. 3000000000 is
        // past the largest 32-bit int, 2147483647.
        QTest::newRow("number") << QVariant(77) << false << 77;
        QTest::newRow("half to even") << QVariant(u"6.5"_s) << false << 6;
        QTest::newRow("not a number") << QVariant(u"abc"_s) << true << 3;
        QTest::newRow("null") << QVariant() << true << 3;
        QTest::newRow("too large") << QVariant(u"3000000000"_s) << true << 3;
    }
    void actLocationWrite() {
        QFETCH(QVariant, value);
        QFETCH(bool, fails);
        QFETCH(int, stored);
        Card card;
        card.PubACTLocation = 3;
        bool failed = false;
        try {
            card.setActLocation(value);
        } catch (const Failure&) {
            failed = true;
        }
        QCOMPARE(failed, fails);
        // The property is read through Qt's property system, and it reads back the PubACTLocation
        // that was set to 3 directly.
        QCOMPARE(card.property("ACTLocation"), QVariant(stored));
    }

    // ---- company details -------------------------------------------------------

    void companyDetails_data() {
        QTest::addColumn<QString>("second"); // read after co1.db
        QTest::addColumn<bool>("read");
        // CompanyName, ShortName, VatNum, DeductNum, HiddenAccountsFilter
        QTest::addColumn<QStringList>("details");
        // co2 has no VatNum, DeductNum or filter: those of co1 stay.
        QTest::newRow("the first directory of a list; empty values keep the earlier ones")
            << u"co2.db,co1.db"_s << true
            << QStringList{u"חברה שניה"_s, u"שניה"_s, u"512345678"_s, u"940001234"_s, u"secret"_s};
        QTest::newRow("no row 1: nothing changes")
            << u"co3.db"_s << false
            << QStringList{u"חברת הדגמה בע\"מ"_s, u"הדגמה"_s, u"512345678"_s, u"940001234"_s,
                           u"secret"_s};
    }
    void companyDetails() {
        QFETCH(QString, second);
        QFETCH(bool, read);
        QFETCH(QStringList, details);
        useCompanies();
        // co1.db is read first in every row, so the second read shows which fields it overwrites.
        QVERIFY(ReadCompanyDetails(u"co1.db"_s));
        // The result tells whether a company row 1 was found. co3.db holds only row 2, so the read
        // returns false and co1's details stay.
        QCOMPARE(ReadCompanyDetails(second), read);
        const CompanyDetails& c = moduleState().company;
        QCOMPARE((QStringList{c.CompanyName, c.ShortName, c.VatNum, c.DeductNum,
                              c.HiddenAccountsFilter}),
                 details);
    }

    // ---- the connection picture ------------------------------------------------

    void connectionPictureOpensDialog() {
        auto card = placedCard();
        card->EnableButtons(true);
        int shown = 0;
        // Cancelled: the database in use becomes the company directories.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<frmAConn*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            ++shown;
            dialog->txtConnDatabase->setText(u"changed.db"_s);
            QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
        });
        // Clicking the Image1 picture opens the dialog modally. The click returns only after the
        // timer has cancelled the dialog.
        QTest::mouseClick(fixture::child<QLabel>(*card, u"Image1"_s), Qt::LeftButton);
        QCOMPARE(shown, 1);
        // The cancelled edit leaves co1.db in use and copies it into the company box. The output
        // buttons go disabled, as they do when the box is typed into.
        QCOMPARE(moduleState().conn.ConnDataBase, u"co1.db"_s);
        QCOMPARE(text(*card, u"txtCompPath"_s), u"co1.db"_s);
        QCOMPARE(enabledOutputs(*card), 0);
    }
};

} // namespace

// QTEST_MAIN makes a QApplication, which the widgets need.
QTEST_MAIN(TestCard)
#include "test_card.moc"
