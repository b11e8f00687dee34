// On a real X server with a plain window manager: a notice's pictures open
// in the picture viewer from the notice's own picture, as the user opens
// them, and the viewer closes by the window's × and by Escape; the notice
// lives on and opens it again.
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"
#include "WindowCloser.h"

#include "personal/notices/GongGaoDetailWidget.h"
#include "widgets/media/ImageShowLabel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

class TestPersonalViewers : public QObject
{
    Q_OBJECT

private slots:
    void noticePicturesCloseAndTheNoticeStays();
};

void TestPersonalViewers::noticePicturesCloseAndTheNoticeStays()
{
    TempAppRoot root;
    ScriptedAlerts alerts;
    const QJsonArray pictures = QJsonArray::fromStringList(writePictures(root.path(), 2));
    QCOMPARE(pictures.size(), 2);
    GongGaoDetailWidget notice(0);
    notice.resize(700, 800);
    notice.show();
    // The detail's reply, as the notice list opens it.
    notice.dealMessageDetailData(QJsonObject{{"id", 5}, {"title", "年终安排"}, {"time", "2024-05-01 10:00"},
                                             {"content", "见图"}, {"picture", pictures}});
    QCOMPARE(notice.pictureLabels().size(), 2);
    ImageShowLabel *picture = notice.pictureLabels().at(1);
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    const QString failed = opensAndCloses(&notice, [picture] { userClick(picture); }, "PhotoShowWidget");
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

QTEST_MAIN(TestPersonalViewers)
#include "tst_personalviewers.moc"
