// The Qt Designer plugin as Designer uses it: loaded by QPluginLoader from
// the built module, initialised, and made to create a card for a form.

#include <QLineEdit>
#include <QPluginLoader>
#include <QTest>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class TestPackageDesigner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void makesACardForAForm();
};

void TestPackageDesigner::makesACardForAForm() {
    // The plugin's library stays loaded: Qt keeps plugin instances until exit.
    QPluginLoader loader(QStringLiteral(ARDCARD_DESIGNER_PLUGIN));
    QVERIFY2(loader.load(), qPrintable(loader.errorString()));
    auto* plugin = qobject_cast<QDesignerCustomWidgetInterface*>(loader.instance());
    QVERIFY(plugin != nullptr);
    plugin->initialize(nullptr);
    QVERIFY(plugin->isInitialized());
    // In the widget box under "ardcard"; a form that uses it includes the
    // installed header and names the class the plugin creates.
    QCOMPARE(plugin->group(), QStringLiteral("ardcard"));
    QCOMPARE(plugin->includeFile(), QStringLiteral("ardcard/card.h"));
    const QString xml = plugin->domXml();
    QVERIFY2(xml.contains(QStringLiteral("<widget class=\"%1\"").arg(plugin->name())),
             qPrintable(xml));
    QVERIFY2(xml.contains(QStringLiteral(">%1</header>").arg(plugin->includeFile())),
             qPrintable(xml));

    QWidget form;
    QWidget* card = plugin->createWidget(&form);
    QVERIFY(card != nullptr);
    QCOMPARE(card->parentWidget(), &form);
    QCOMPARE(QString::fromLatin1(card->metaObject()->className()), plugin->name());
    // The card's own screen, and the members a container script reaches.
    QVERIFY(card->findChild<QLineEdit*>(QStringLiteral("txtAccountKey")) != nullptr);
    QVERIFY(card->metaObject()->indexOfMethod(
                "ShowAccount(QString,QString,QString,int,QString,QString)") >= 0);
}

QTEST_MAIN(TestPackageDesigner)
#include "test_package_designer.moc"
