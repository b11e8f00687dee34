// On a real X server with a plain window manager: a notice's pictures open
// in the picture viewer from the notice's own picture, as the user opens
// them, and the viewer closes by the window's × and by Escape; the notice
// lives on and opens it again.
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"
#include "WindowCloser.h"

#include "personal/notices/GongGaoDetailWidget.h"
#include "widgets/media/ImageShowLabel.h"

#include <QDir>
#include <QImage>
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
    QJsonArray pictures;
    for (int i = 0; i < 2; ++i) {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(QColor(90 * i, 160, 220));
        const QString file = QDir(root.path()).filePath(QStringLiteral("n%1.png").arg(i));
        QVERIFY(image.save(file));
        pictures.append(file);
    }
    GongGaoDetailWidget notice(0);
    notice.resize(700, 800);
    notice.show();
    // The detail's reply, as the notice list opens it.
    notice.dealMessageDetailData(QJsonObject{{"id", 5}, {"title", "年终安排"}, {"time", "2024-05-01 10:00"},
                                             {"content", "见图"}, {"picture", pictures}});
    QCOMPARE(notice.pictureLabels().size(), 2);
    ImageShowLabel *picture = notice.pictureLabels().at(1);
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    for (WindowCloser::Way way : {WindowCloser::Way::Close, WindowCloser::Way::Escape}) {
        const QString failed = openAndClose(
            &notice, [picture] { QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center()); },
            "PhotoShowWidget", way);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
}

QTEST_MAIN(TestPersonalViewers)
#include "tst_personalviewers.moc"
