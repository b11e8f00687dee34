// On a real X server with a plain window manager: a message's pictures open
// in the picture viewer from the message's own carousel, as the user opens
// them, and the viewer closes by the window's × and by Escape; the message
// lives on and opens it again.
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"
#include "WindowCloser.h"

#include "shell/MessageDetailLookWidegt.h"
#include "widgets/media/ShowAdsWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

class TestShellViewers : public QObject
{
    Q_OBJECT

private slots:
    void messagePicturesCloseAndTheMessageStays();
};

void TestShellViewers::messagePicturesCloseAndTheMessageStays()
{
    TempAppRoot root;
    ScriptedAlerts alerts;
    const QJsonArray pictures = QJsonArray::fromStringList(writePictures(root.path(), 3));
    QCOMPARE(pictures.size(), 3);
    MessageDetailLookWidegt message;
    message.resize(900, 700);
    message.show();
    // The detail's reply, as the message list opens it.
    message.dealMessageDetailData(QJsonObject{{"id", 9}, {"title", "通知"}, {"content", "见图"}, {"picture", pictures}});
    auto *carousel = message.findChild<ShowAdsWidget *>("widget_pic");
    QVERIFY(QTest::qWaitForWindowExposed(&message));
    QVERIFY(QTest::qWaitFor([&] { return !firstCarouselItem(carousel).isNull(); }, kTestWaitMs));
    const QPoint at = firstCarouselItem(carousel);
    const QString failed = opensAndCloses(&message, [carousel, at] { userClick(carousel, at); }, "PhotoShowWidget");
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

QTEST_MAIN(TestShellViewers)
#include "tst_shellviewers.moc"
