/*
 * Checks a widget that shows one of two download pictures, WeChat or Android, with a matching
 * title. One test pins the layout, texts and styles of a new widget. The other replays a table of
 * steps, through the slots or by clicking the radio buttons, and compares the picture style and
 * title left at the end.
 */
#include "widgets/kit/MobileDownloadCodeWidget.h"

#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QtTest>

namespace {

// The picture is set through the label's style sheet, so the tests compare this text exactly,
// spaces and semicolon included.
const QString wechatStyle = QStringLiteral("border-image: url(:/res/wechatApp.png);");
const QString androidStyle = QStringLiteral("border-image: url(:/res/androidApp.png);");

// Finds a child at any depth by type and object name. A miss ends the whole test program through
// qFatal, so callers use the result without a null check.
template <typename T>
T *child(const QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("missing child %s", name);
    return found;
}

} // namespace

class TestMobileDownloadCodeWidget : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void switching_data();
    void switching();
};

void TestMobileDownloadCodeWidget::form()
{
    MobileDownloadCodeWidget box;
    QCOMPARE(box.objectName(), QStringLiteral("MobileDownloadCodeWidget"));
    QCOMPARE(box.size(), QSize(340, 320));
    QCOMPARE(child<QWidget>(box, "widget")->styleSheet(),
             QStringLiteral("background-color: rgb(255, 255, 255);\nfont: 14px \"微软雅黑\";"));
    // isHidden() is true only for a widget hidden explicitly. isVisible() would prove nothing
    // here, as the box itself is not shown yet.
    QVERIFY(child<QWidget>(box, "widget_switch")->isHidden());
    QCOMPARE(child<QWidget>(box, "widget_switch")->maximumHeight(), 40);
    QVERIFY(child<QRadioButton>(box, "radioButton_wechat")->isChecked());
    QCOMPARE(child<QRadioButton>(box, "radioButton_wechat")->text(), QStringLiteral("微信小程序"));
    QCOMPARE(child<QRadioButton>(box, "radioButton_android")->text(), QStringLiteral("安卓手机"));

    auto *code = child<QLabel>(box, "label_img");
    QCOMPARE(code->minimumSize(), QSize(210, 210));
    QCOMPARE(code->maximumSize(), QSize(210, 210));
    QCOMPARE(code->styleSheet(), wechatStyle);
    auto *title = child<QLabel>(box, "label_title");
    QCOMPARE(title->text(), QStringLiteral("微信小程序"));
    QCOMPARE(title->maximumHeight(), 30);
    QCOMPARE(title->alignment(), Qt::AlignCenter);

    // The layout settles positions once the window is shown, so the centring is checked after
    // that: half of the width left over beside the 210-pixel label.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(code->x(), (child<QWidget>(box, "widget_3")->width() - 210) / 2);

    // A style sheet may name a picture that does not exist and still compare equal, so both files
    // are opened as well.
    for (const char *picture : {":/res/wechatApp.png", ":/res/androidApp.png"})
        QVERIFY2(!QPixmap(QLatin1String(picture)).isNull(), picture);
}

void TestMobileDownloadCodeWidget::switching_data()
{
    // Steps: "wechat"/"android" call the slots, "click wechat"/"click android"
    // click the radio buttons.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("title");

    QTest::newRow("android") << QStringList{"android"} << androidStyle << "安卓手机";
    QTest::newRow("android, then back") << QStringList{"android", "wechat"} << wechatStyle << "微信小程序";
    // Choosing the current picture again must leave it in place, not toggle to the other.
    QTest::newRow("wechat twice") << QStringList{"wechat", "wechat"} << wechatStyle << "微信小程序";
    QTest::newRow("click android") << QStringList{"click android"} << androidStyle << "安卓手机";
    QTest::newRow("click android, click wechat")
        << QStringList{"click android", "click wechat"} << wechatStyle << "微信小程序";
}

void TestMobileDownloadCodeWidget::switching()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, style);
    QFETCH(QString, title);

    MobileDownloadCodeWidget box;
    // All the steps run on one box, so each starts from the state the last one left.
    for (const QString &step : qAsConst(steps)) {
        if (step == QLatin1String("wechat"))
            box.wechatApp();
        else if (step == QLatin1String("android"))
            box.androidApp();
        else if (step == QLatin1String("click wechat"))
            child<QRadioButton>(box, "radioButton_wechat")->click();
        else
            child<QRadioButton>(box, "radioButton_android")->click();
    }
    QCOMPARE(child<QLabel>(box, "label_img")->styleSheet(), style);
    QCOMPARE(child<QLabel>(box, "label_title")->text(), title);
}

QTEST_MAIN(TestMobileDownloadCodeWidget)
#include "tst_mobiledownloadcodewidget.moc"
