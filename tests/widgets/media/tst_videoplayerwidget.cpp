#include "TestSupport.h"

#include "platform/MediaPlayer.h"
#include "widgets/media/VideoPlayerWidget.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Plays a two-second clip kept with the tests; libVLC draws nowhere and
// plays no sound here.
class TestVideoPlayerWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void emptyAddressLeavesNoMedia();
    void playsPausesAndReplays();
    void unplayableAddressShowsErrorState_data();
    void unplayableAddressShowsErrorState();
    void fullScreenToggles();
    void closingDeletesWindowDuringPlayback_data();
    void closingDeletesWindowDuringPlayback();

private:
    QPushButton *playButton(VideoPlayerWidget *w) const
    {
        return w->findChild<QPushButton *>("pushButton_play");
    }

    std::unique_ptr<TempAppRoot> root;
    VideoPlayerWidget *window = nullptr;
    // (state, play button enabled) after each state report.
    QList<QPair<MediaPlayer::State, bool>> seen;
};

void TestVideoPlayerWidget::initTestCase()
{
    if (qEnvironmentVariableIsSet("DOMORA_SCREENSHOT"))
        MediaPlayer::setDefaultArguments({"--aout=dummy", "--quiet", "--no-stats"});
    else
        MediaPlayer::setDefaultArguments({"--vout=dummy", "--aout=dummy", "--quiet", "--no-stats"});
    QVERIFY(QFile::exists(DOMORA_TEST_DATA "/clip.mp4"));
}

void TestVideoPlayerWidget::init()
{
    root = std::make_unique<TempAppRoot>();
    window = new VideoPlayerWidget;
    QVERIFY(window->mediaPlayer()->isValid());
    seen.clear();
    connect(window->mediaPlayer(), &MediaPlayer::stateChanged, this, [this] {
        seen.append({window->mediaPlayer()->state(), playButton(window)->isEnabled()});
    });
}

void TestVideoPlayerWidget::cleanup()
{
    delete window;
    window = nullptr;
    root.reset();
}

void TestVideoPlayerWidget::emptyAddressLeavesNoMedia()
{
    QCOMPARE(window->windowTitle(), QString("视频查看"));
    QCOMPARE(window->size(), QSize(800, 600));
    window->setVideoUrl(QString());
    QVERIFY(window->mediaUrl().isEmpty());
    QVERIFY(!window->mediaPlayer()->hasMedia());
    QTest::mouseClick(playButton(window), Qt::LeftButton);
    // The player tells its states from its own threads, and nothing is to
    // come: a wait past where it would tell "Opening" is the one way.
    QTest::qWait(200);
    QVERIFY(seen.isEmpty());
    QCOMPARE(window->mediaPlayer()->state(), MediaPlayer::Idle);
}

void TestVideoPlayerWidget::playsPausesAndReplays()
{
    MediaPlayer *player = window->mediaPlayer();
    window->setVideoUrl(QUrl::fromLocalFile(DOMORA_TEST_DATA "/clip.mp4").toString());
    window->show();
    QTRY_COMPARE(player->state(), MediaPlayer::Playing);
    QVERIFY(seen.contains({MediaPlayer::Opening, false}));
    QCOMPARE(seen.last(), qMakePair(MediaPlayer::Playing, true));
    QVERIFY(seen.indexOf({MediaPlayer::Opening, false}) < seen.indexOf({MediaPlayer::Playing, true}));

    QTest::mouseClick(playButton(window), Qt::LeftButton);
    QTRY_COMPARE(player->state(), MediaPlayer::Paused);
    QTest::mouseClick(playButton(window), Qt::LeftButton);
    QTRY_COMPARE(player->state(), MediaPlayer::Playing);

    QTRY_COMPARE_WITH_TIMEOUT(player->state(), MediaPlayer::Ended, kTestWaitMs);
    QVERIFY(playButton(window)->isEnabled());

    if (qEnvironmentVariableIsSet("DOMORA_SCREENSHOT")) {
        // Under a real display: replay and keep a frame of the running player.
        QTest::mouseClick(playButton(window), Qt::LeftButton);
        QTRY_COMPARE(player->state(), MediaPlayer::Playing);
        // Only for a picture kept by hand: a moment of the clip is let play.
        QTest::qWait(900);
        QScreen *screen = QGuiApplication::primaryScreen();
        QVERIFY(screen->grabWindow(window->winId()).save(qEnvironmentVariable("DOMORA_SCREENSHOT")));
        QTRY_COMPARE_WITH_TIMEOUT(player->state(), MediaPlayer::Ended, kTestWaitMs);
    }

    // After the end the button plays it again from the start.
    seen.clear();
    QTest::mouseClick(playButton(window), Qt::LeftButton);
    QTRY_COMPARE(player->state(), MediaPlayer::Playing);
    QVERIFY(seen.contains({MediaPlayer::Opening, false}));
    QVERIFY(player->time() < 1500);
}

void TestVideoPlayerWidget::unplayableAddressShowsErrorState_data()
{
    QTest::addColumn<bool>("writeBrokenFile");
    QTest::addColumn<int>("finalState");
    QTest::newRow("missing file") << false << int(MediaPlayer::Error);
    // libVLC reads garbage as an empty stream that simply ends.
    QTest::newRow("broken file") << true << int(MediaPlayer::Ended);
}

void TestVideoPlayerWidget::unplayableAddressShowsErrorState()
{
    QFETCH(bool, writeBrokenFile);
    QFETCH(int, finalState);
    const QString path = QDir(root->path()).filePath("video.mp4");
    if (writeBrokenFile) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, '\x5a'));
    }
    MediaPlayer *player = window->mediaPlayer();
    window->setVideoUrl(QUrl::fromLocalFile(path).toString());
    QTRY_COMPARE_WITH_TIMEOUT(int(player->state()), finalState, kTestWaitMs);
    QVERIFY(playButton(window)->isEnabled());

    // Pressing play tries the address again.
    seen.clear();
    QTest::mouseClick(playButton(window), Qt::LeftButton);
    QTRY_VERIFY(seen.contains({MediaPlayer::Opening, false}));
    QTRY_COMPARE_WITH_TIMEOUT(int(player->state()), finalState, kTestWaitMs);
    QVERIFY(playButton(window)->isEnabled());
}

void TestVideoPlayerWidget::fullScreenToggles()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *max = window->findChild<QPushButton *>("pushButton_max");
    QTest::mouseClick(max, Qt::LeftButton);
    QTRY_VERIFY(window->isFullScreen());
    QTest::mouseClick(max, Qt::LeftButton);
    QTRY_VERIFY(!window->isFullScreen());

    // Escape in full screen gives the normal window back and keeps it open.
    QPointer<VideoPlayerWidget> guard(window);
    QTest::mouseClick(max, Qt::LeftButton);
    QTRY_VERIFY(window->isFullScreen());
    QTest::keyClick(playButton(window), Qt::Key_Escape);
    QTRY_VERIFY(!window->isFullScreen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard);
    QVERIFY(window->isVisible());
}

void TestVideoPlayerWidget::closingDeletesWindowDuringPlayback_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("by its ×") << false;
    // Escape reaches the window from the focused button too.
    QTest::newRow("by Escape") << true;
}

void TestVideoPlayerWidget::closingDeletesWindowDuringPlayback()
{
    QFETCH(bool, byEscape);
    QPointer<VideoPlayerWidget> guard(window);
    window->setVideoUrl(QUrl::fromLocalFile(DOMORA_TEST_DATA "/clip.mp4").toString());
    window->show();
    QTRY_COMPARE(window->mediaPlayer()->state(), MediaPlayer::Playing);
    if (byEscape)
        QTest::keyClick(playButton(window), Qt::Key_Escape);
    else
        window->close();
    QTRY_VERIFY(guard.isNull());
    window = nullptr;
}

QTEST_MAIN(TestVideoPlayerWidget)
#include "tst_videoplayerwidget.moc"
