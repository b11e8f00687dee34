#include "widgets/listing/HouseBookDetailRecordingItemView.h"

#include "core/JsonFields.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/RecordingRights.h"
#include "platform/MediaPlayer.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/popups/PopupHosts.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/ReturnPresses.h"
#include "widgets/media/RecordingPlayback.h"
#include "widgets/controls/KeptText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

bool currentUserIsManager()
{
    UserMessage_DataSqlTable table;
    return table.getUserMessage().userinfo.ismanager;
}

} // namespace

HouseBookDetailRecordingItemView::HouseBookDetailRecordingItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HouseBookDetailRecordingItemView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#HouseBookDetailRecordingItemView{background:white;"
                                 "border-bottom:1px solid rgb(221,221,221);}"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    label_headImage = new ImageShowLabel(this);
    label_headImage->setFixedSize(30, 30);
    label_headImage->setStyleSheet(QStringLiteral("border-image: url(:/res/icon_img_header.png);"));
    row->addWidget(label_headImage, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    nameLabel = new QLabel(this);
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setStyleSheet(QStringLiteral("color: rgb(12, 145, 235);font: 13px \"微软雅黑\";"));
    dateLabel = new QLabel(this);
    dateLabel->setTextFormat(Qt::PlainText);
    dateLabel->setStyleSheet(QStringLiteral("color: rgb(181, 181, 181);font: 12px \"微软雅黑\";"));
    pushButton_hidden = new QPushButton(QStringLiteral("隐藏"), this);
    pushButton_hidden->setCursor(Qt::PointingHandCursor);
    top->addWidget(nameLabel);
    top->addWidget(dateLabel);
    top->addStretch();
    top->addWidget(pushButton_hidden);
    column->addLayout(top);
    auto *player = new QWidget(this);
    player->setObjectName(QStringLiteral("widget_record"));
    player->setAttribute(Qt::WA_StyledBackground);
    player->setStyleSheet(QStringLiteral("QWidget#widget_record{border:1px solid rgb(212, 212, 212);"
                                         "border-radius:17px;}"));
    player->setFixedHeight(34);
    auto *playerRow = new QHBoxLayout(player);
    playerRow->setContentsMargins(6, 2, 10, 2);
    pushButton_play = new QPushButton(player);
    pushButton_play->setFixedSize(28, 28);
    pushButton_play->setCursor(Qt::PointingHandCursor);
    pushButton_play->setStyleSheet(QStringLiteral("border:0px;"));
    pushButton_play->setIcon(QIcon(QStringLiteral(":/res/media_play.png")));
    progressBar = new QProgressBar(player);
    progressBar->setTextVisible(false);
    progressBar->setFixedHeight(6);
    progressBar->setRange(0, 1000);
    progressBar->setValue(0);
    progressBar->setStyleSheet(QStringLiteral("QProgressBar{border:0px;background: rgb(235, 235, 235);}"
                                              "QProgressBar::chunk{background: rgb(52, 133, 234);}"));
    pushButton_follow = new QPushButton(QStringLiteral("+跟进"), player);
    pushButton_follow->setCursor(Qt::PointingHandCursor);
    pushButton_follow->setStyleSheet(QStringLiteral("border:0px;color: rgb(52, 133, 234);font: 12px \"微软雅黑\";"));
    playerRow->addWidget(pushButton_play);
    playerRow->addWidget(progressBar, 1);
    playerRow->addWidget(pushButton_follow);
    column->addWidget(player);
    contentLabel = new QLabel(this);
    contentLabel->setTextFormat(Qt::PlainText);
    contentLabel->setWordWrap(true);
    contentLabel->setStyleSheet(QStringLiteral("color: rgb(58, 59, 51);font: 13px \"微软雅黑\";"));
    column->addWidget(contentLabel);
    row->addLayout(column, 1);

    playback = new RecordingPlayback(this);
    connect(playback, &RecordingPlayback::lengthChanged, this, &HouseBookDetailRecordingItemView::totalDate);
    connect(playback, &RecordingPlayback::timeChanged, this, &HouseBookDetailRecordingItemView::positionChanged);
    connect(playback, &RecordingPlayback::stateChanged, this, &HouseBookDetailRecordingItemView::playStateChange);
    connect(playback, &RecordingPlayback::released, this, &HouseBookDetailRecordingItemView::playerReleased);
    connect(pushButton_follow, &QPushButton::clicked, this, &HouseBookDetailRecordingItemView::addFollowContent);
    connect(pushButton_play, &QPushButton::clicked, this, &HouseBookDetailRecordingItemView::palyButtonClick);
    if (recordingrights::mayHide(currentUserIsManager()))
        connect(pushButton_hidden, &QPushButton::clicked, this, &HouseBookDetailRecordingItemView::hiddenRecord);
    else
        pushButton_hidden->hide();
}

HouseBookDetailRecordingItemView::~HouseBookDetailRecordingItemView() = default;

MediaPlayer *HouseBookDetailRecordingItemView::sharedPlayer()
{
    return RecordingPlayback::sharedPlayer();
}

HouseBookDetailRecordingItemView *HouseBookDetailRecordingItemView::playingRow()
{
    return qobject_cast<HouseBookDetailRecordingItemView *>(RecordingPlayback::playingRow());
}

QString HouseBookDetailRecordingItemView::playableAddress(const QString &address)
{
    return RecordingPlayback::playableAddress(address);
}

void HouseBookDetailRecordingItemView::setRecordEntry(const QString &headImage, const QString &name,
                                                      const QString &time, const QString &content, bool hidden,
                                                      bool own)
{
    if (!headImage.isEmpty())
        label_headImage->setBackgroundImage(headImage, false, 15);
    nameLabel->setText(name);
    dateLabel->setText(time);
    contentLabel->setText(content);
    pushButton_follow->setVisible(own);
    if (hidden) {
        pushButton_hidden->setText(QStringLiteral("已隐藏"));
        pushButton_hidden->setStyleSheet(
            QStringLiteral("border:1px solid rgb(221, 221, 221);color: rgb(221, 221, 221);"));
    } else {
        pushButton_hidden->setText(QStringLiteral("隐藏"));
        pushButton_hidden->setStyleSheet(QStringLiteral("border:1px solid rgb(12, 147, 240);color: rgb(12, 147, 240);"));
    }
}

void HouseBookDetailRecordingItemView::setRecordData(RecordId id, const QString &mp3)
{
    recordId = id;
    address = mp3;
}

void HouseBookDetailRecordingItemView::pausePlay()
{
    playback->pause();
}

void HouseBookDetailRecordingItemView::palyButtonClick()
{
    emit playRecordClick();
    if (!playback->toggle(address))
        playMap3(recordId, address);
}

void HouseBookDetailRecordingItemView::playMap3(RecordId id, QString mp3)
{
    if (!mp3.trimmed().isEmpty()) {
        startPlay(mp3);
        return;
    }
    auto *request = new NetRequestObjecet(this);
    QWidget *cover = RecordingPlayback::waitHost(this);
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(cover, true, QStringLiteral("获取录音中..."));
    connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    connect(request, &NetRequestObjecet::loadSuccess, this, &HouseBookDetailRecordingItemView::dealMP3Result);
    request->download(api::call_getrecordfileX, FormBody().add(QStringLiteral("id"), id));
}

void HouseBookDetailRecordingItemView::dealMP3Result(QJsonValue value)
{
    QString mp3;
    if (!jsonfields::readText(value, &mp3))
        return;
    if (mp3.trimmed().isEmpty()) {
        showWarning(QStringLiteral("录音内容正在转码处理中，请稍后再进行访问！"));
        return;
    }
    address = mp3;
    startPlay(mp3);
}

void HouseBookDetailRecordingItemView::playerReleased()
{
    if (spinner)
        spinner->deleteLater();
    pushButton_play->setEnabled(true);
    pushButton_play->setIcon(QIcon(QStringLiteral(":/res/media_play.png")));
    progressBar->setValue(0);
}

void HouseBookDetailRecordingItemView::startPlay(QString mp3)
{
    if (playback->hasMedia()) {
        playback->play();
        return;
    }
    MediaPlayer *player = playback->take();
    auto *indicator = new QProgressIndicator(pushButton_play);
    indicator->setGeometry(3, 3, 22, 22);
    indicator->setColor(Qt::gray);
    indicator->show();
    indicator->startAnimation();
    spinner = indicator;
    connect(player, &MediaPlayer::lengthChanged, indicator, &QProgressIndicator::stopAnimation);
    playback->open(mp3);
}

void HouseBookDetailRecordingItemView::totalDate(qint64 length)
{
    progressBar->setRange(0, int(qMax<qint64>(length, 1)));
}

void HouseBookDetailRecordingItemView::positionChanged(qint64 position)
{
    progressBar->setValue(int(position));
}

void HouseBookDetailRecordingItemView::playStateChange()
{
    if (!playback->holdsPlayer())
        return;
    const auto state = MediaPlayer::State(playback->state());
    pushButton_play->setEnabled(state != MediaPlayer::Opening);
    switch (state) {
    case MediaPlayer::Playing:
        if (spinner)
            spinner->deleteLater();
        pushButton_play->setIcon(QIcon(QStringLiteral(":/res/media_playing.png")));
        break;
    case MediaPlayer::Paused:
        pushButton_play->setIcon(QIcon(QStringLiteral(":/res/media_stop.png")));
        break;
    case MediaPlayer::Stopped:
        pushButton_play->setIcon(QIcon(QStringLiteral(":/res/media_play.png")));
        break;
    case MediaPlayer::Ended:
        pushButton_play->setIcon(QIcon(QStringLiteral(":/res/media_play.png")));
        progressBar->setValue(0);
        break;
    case MediaPlayer::Error:
        if (spinner)
            spinner->deleteLater();
        break;
    default:
        break;
    }
}

void HouseBookDetailRecordingItemView::addFollowContent()
{
    auto *popup = new CommonAddWidget(this);
    popup->resize(462, 362);
    popup->showWidget(QStringLiteral("录音跟进"));
    auto *form = new HouseBookDetailRecordingAddFollowWidget(this);
    form->setRecordContent(recordId, contentLabel->text());
    popup->insertContent(0, form);
    popup->show();
    connect(form, &HouseBookDetailRecordingAddFollowWidget::submitSuccess, this, [this, popup](const QString &text) {
        popup->closeWidget();
        contentLabel->setText(text);
    });
}

void HouseBookDetailRecordingItemView::hiddenRecord()
{
    const bool hide = pushButton_hidden->text() == QStringLiteral("隐藏");
    auto *alert = new AlertWidget;
    alert->setSureText(hide ? QStringLiteral("隐藏") : QStringLiteral("取消隐藏"));
    connect(alert, &AlertWidget::sureClick, this, [this, hide] { emit recordChange(hide ? 1 : 2); });
    alert->showMessage(hide ? QStringLiteral("您确定要隐藏该录音记录吗？隐藏后只有管理员账户和录音账户还能看见该录音，"
                                             "其他人无法查看到该记录！")
                            : QStringLiteral("您确定要取消隐藏该录音记录吗？取消隐藏后公司所有员工都能看见此条记录！"),
                       2, 1);
}

HouseBookDetailRecordingAddFollowWidget::HouseBookDetailRecordingAddFollowWidget(QWidget *parent)
    : QWidget(parent)
{
    resize(550, 400);
    setStyleSheet(QStringLiteral("background-color: white;"));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(40);
    column->setContentsMargins(15, 10, 15, 10);
    textEdit = new QTextEdit(this);
    textEdit->setAcceptRichText(false);
    textEdit->setMaximumHeight(250);
    textEdit->setPlaceholderText(QStringLiteral("请输入跟进内容"));
    textEdit->setStyleSheet(QStringLiteral("background-color: white;border:1px solid rgb(221,221,221);padding:10px;"));
    column->addWidget(textEdit);
    submitButton = new QPushButton(QStringLiteral("提交"), this);
    submitButton->setMinimumHeight(40);
    submitButton->setMaximumSize(210, 40);
    submitButton->setCursor(Qt::PointingHandCursor);
    submitButton->setStyleSheet(QStringLiteral("color:white;font: 16px \"微软雅黑\";background-color: rgb(12, 145, "
                                               "235);border-radius:20px;"));
    column->addWidget(submitButton, 0, Qt::AlignHCenter);
    connect(submitButton, &QPushButton::clicked, this, &HouseBookDetailRecordingAddFollowWidget::submitData);
    // Return on 提交 sends; the box keeps Return for its new lines.
    pressOnReturnIn(this, submitButton);
}

void HouseBookDetailRecordingAddFollowWidget::setRecordContent(RecordId id, const QString &text)
{
    recordId = id;
    keepText(textEdit, text);
}

void HouseBookDetailRecordingAddFollowWidget::submitData()
{
    if (sending)
        return;
    const QString text = keptText(textEdit);
    auto *request = FormSender(this, &sending)
                        .coverOn(RecordingPlayback::waitHost(this))
                        .waitWord(QStringLiteral("提交跟进内容中..."))
                        .keepRequest()
                        .post(api::call_followcall,
                              FormBody().add(QStringLiteral("id"), recordId).add(QStringLiteral("content"), text));
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, text] { emit submitSuccess(text); });
}
