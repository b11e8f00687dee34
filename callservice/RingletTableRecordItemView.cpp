#include "RingletTableRecordItemView.h"
#include "ui_RingletTableRecordItemView.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"
#include "platform/MediaPlayer.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/media/FileExport.h"
#include "widgets/media/RecordingPlayback.h"

#include <QApplication>
#include <QDir>

#include <limits>

RingletTableRecordItemView::RingletTableRecordItemView(int row, QWidget *parent)
    : TableRowCellWidget(row, parent)
    , ui(new Ui::RingletTableRecordItemView)
{
    ui->setupUi(this);
    readMarker = new QWidget(this);
    readMarker->setFixedSize(25, 15);
    readMarker->setStyleSheet(QStringLiteral("border-image: url(:/res/hasread.png);"));
    readMarker->show();
    ui->progressBar->setRange(0, 1000);
    ui->progressBar->setTextVisible(false);
    playback = new RecordingPlayback(this);
    connect(playback, &RecordingPlayback::lengthChanged, this, &RingletTableRecordItemView::totalDate);
    connect(playback, &RecordingPlayback::timeChanged, this, &RingletTableRecordItemView::positionChanged);
    connect(playback, &RecordingPlayback::stateChanged, this, &RingletTableRecordItemView::playStateChange);
    connect(playback, &RecordingPlayback::released, this, &RingletTableRecordItemView::playerReleased);
    connect(ui->pushButton_download, &QPushButton::clicked, this, &RingletTableRecordItemView::downloadMp3);
    connect(ui->pushButton_play, &QPushButton::clicked, this, &RingletTableRecordItemView::palyButtonClick);
    // 播放 stands left of 下载: Tab reaches it first.
    QWidget::setTabOrder(ui->pushButton_play, ui->pushButton_download);
}

RingletTableRecordItemView::~RingletTableRecordItemView() = default;

void RingletTableRecordItemView::setRecordData(bool showReadMarker, RecordId id, const QString &url, bool record)
{
    readMarker->setVisible(showReadMarker);
    recordId = id;
    recordUrl = url;
    hasRecord = record;
}

void RingletTableRecordItemView::hideDownloadButton()
{
    ui->pushButton_download->hide();
}

void RingletTableRecordItemView::hidePlayAndDownload()
{
    ui->pushButton_play->hide();
    ui->pushButton_download->hide();
}

bool RingletTableRecordItemView::isPlaying() const
{
    return playback->holdsPlayer() && playback->state() == MediaPlayer::Playing;
}

void RingletTableRecordItemView::closePlay()
{
    if (MediaPlayer *player = playback->holdsPlayer() ? RecordingPlayback::sharedPlayer() : nullptr)
        player->stop();
}

void RingletTableRecordItemView::pausePlay()
{
    playback->pause();
}

void RingletTableRecordItemView::palyButtonClick()
{
    emit playRecordClick();
    if (!playback->toggle(recordUrl))
        playMap3(recordId, recordUrl);
}

void RingletTableRecordItemView::playMap3(RecordId id, QString mp3)
{
    if (!hasRecord) {
        showWarning(QStringLiteral("当前记录通话时间过短无录音！"));
        return;
    }
    if (!mp3.trimmed().isEmpty()) {
        startPlay(mp3);
        return;
    }
    recordId = id;
    askAddress(&RingletTableRecordItemView::dealMP3Result);
}

void RingletTableRecordItemView::askAddress(void (RingletTableRecordItemView::*handler)(QJsonValue))
{
    // One question at a time: a double click asks once.
    if (asking)
        return;
    asking = true;
    auto *request = new NetRequestObjecet(this);
    QProgressIndicator *overlay =
        QProgressIndicator::showWaitOverlay(RecordingPlayback::waitHost(this), true, QStringLiteral("获取录音中..."));
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    connect(request, &NetRequestObjecet::loadFinish, this, [this] { asking = false; });
    connect(request, &NetRequestObjecet::loadSuccess, this, handler);
    request->download(api::call_getcompanyrecordfilex, FormBody().add(QStringLiteral("id"), recordId));
}

void RingletTableRecordItemView::dealMP3Result(QJsonValue value)
{
    QString mp3;
    if (!jsonfields::readText(value, &mp3)) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    if (mp3.trimmed().isEmpty()) {
        showTip(QStringLiteral("录音内容正在转码处理中，请稍后再进行访问！"));
        return;
    }
    recordUrl = mp3;
    startPlay(mp3);
}

void RingletTableRecordItemView::startPlay(QString mp3)
{
    if (playback->hasMedia()) {
        playback->play();
        return;
    }
    MediaPlayer *player = playback->take();
    if (spinner)
        spinner->deleteLater();
    auto *indicator = new QProgressIndicator(ui->pushButton_play);
    indicator->setGeometry(5, 2, 18, 18);
    indicator->setColor(Qt::gray);
    indicator->show();
    indicator->startAnimation();
    spinner = indicator;
    connect(player, &MediaPlayer::lengthChanged, indicator, &QProgressIndicator::stopAnimation);
    ui->progressBar->setValue(0);
    playback->open(mp3);
}

void RingletTableRecordItemView::playerReleased()
{
    if (spinner)
        spinner->deleteLater();
    ui->pushButton_play->setEnabled(true);
    ui->pushButton_play->setIcon(QIcon(QStringLiteral(":/res/media_play.png")));
    ui->progressBar->setValue(0);
}

void RingletTableRecordItemView::playStateChange()
{
    if (!playback->holdsPlayer())
        return;
    const auto state = MediaPlayer::State(playback->state());
    if (state == MediaPlayer::Opening) {
        ui->pushButton_play->setEnabled(false);
        return;
    }
    ui->pushButton_play->setEnabled(true);
    switch (state) {
    case MediaPlayer::Stopped:
        ui->pushButton_play->setIcon(QIcon(QStringLiteral(":/res/media_play.png")));
        break;
    case MediaPlayer::Playing:
        ui->pushButton_play->setIcon(QIcon(QStringLiteral(":/res/media_playing.png")));
        break;
    case MediaPlayer::Paused:
        ui->pushButton_play->setIcon(QIcon(QStringLiteral(":/res/media_stop.png")));
        break;
    case MediaPlayer::Ended:
        ui->progressBar->setValue(0);
        ui->pushButton_play->setIcon(QIcon(QStringLiteral(":/res/media_play.png")));
        break;
    case MediaPlayer::Error:
        // An address that cannot be opened: the spinner stops, the next
        // click tries again.
        if (spinner)
            spinner->deleteLater();
        break;
    default:
        break;
    }
}

void RingletTableRecordItemView::totalDate(qint64 value)
{
    ui->progressBar->setRange(0, int(qBound<qint64>(1, value, std::numeric_limits<int>::max())));
}

void RingletTableRecordItemView::positionChanged(qint64 value)
{
    ui->progressBar->setValue(int(qBound<qint64>(0, value, ui->progressBar->maximum())));
}

void RingletTableRecordItemView::downloadMp3()
{
    if (!recordUrl.trimmed().isEmpty()) {
        startDownloadMp3();
        return;
    }
    askAddress(&RingletTableRecordItemView::dealDownloadMp3);
}

void RingletTableRecordItemView::dealDownloadMp3(QJsonValue value)
{
    QString url;
    if (!jsonfields::readText(value, &url)) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    if (url.trimmed().isEmpty()) {
        showTip(QStringLiteral("录音内容正在转码处理中，请稍后再进行下载！"));
        return;
    }
    recordUrl = url;
    startDownloadMp3();
}

void RingletTableRecordItemView::startDownloadMp3()
{
    // The dialog takes the window's look, not the table cell's.
    const QString folder = FileExport::chooseFolder(window());
    if (folder.isEmpty())
        return;
    // The export belongs to the program, not the row: a reload of the list
    // while the file arrives must not cut it short.
    auto *job = new FileExport(qApp);
    connect(job, &FileExport::finished, job, [job](int arrived, int) {
        const QStringList saved = job->savedFiles();
        job->deleteLater();
        if (arrived > 0 && !saved.isEmpty()) {
            // The folder's name shows as it is written.
            auto *box = new AlertWidget;
            box->setPlainMessage();
            box->showMessage(QStringLiteral("录音已保存到：%1").arg(QDir::toNativeSeparators(saved.first())), 2, 0);
        } else {
            showWarning(QStringLiteral("录音下载失败，请检查存储位置后重试！"));
        }
    });
    job->start(folder, {RecordingPlayback::playableAddress(recordUrl)});
}

void RingletTableRecordItemView::resizeEvent(QResizeEvent *event)
{
    TableRowCellWidget::resizeEvent(event);
    readMarker->move(width() - 25, 0);
}
