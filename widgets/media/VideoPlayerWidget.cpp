/*
 * Builds a video window: a black surface above a bar with a play button, a seek bar and a
 * full-screen button. setVideoUrl() stores the address and opens it, and the stored address serves
 * later for playing again. Clicks only give orders to the player; the play button's icon and
 * enabled state follow the player's stateChanged reports, so they also stay right when playback
 * ends by itself.
 */
#include "widgets/media/VideoPlayerWidget.h"

#include "platform/MediaPlayer.h"
#include "storage/BaseSqlObject.h"
#include "widgets/media/VideoSeekBar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *barButton(const QString &name, const QString &icon, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFixedSize(22, 22);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("border:0px;\npadding:0px 8px 0px 8px;"));
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(25, 25));
    return button;
}

// Without an X display there is no window to draw into.
QStringList engineArguments()
{
    // An output already chosen in the default arguments wins. filter() matches part of an
    // argument, so "--vout=x" counts as a choice, while "--no-video" must match whole. On the
    // "offscreen" platform with neither present, the dummy output is added.
    QStringList arguments = MediaPlayer::defaultArguments();
    const bool drawsToWindow = QGuiApplication::platformName() == QLatin1String("xcb");
    const bool voutChosen = arguments.filter(QStringLiteral("--vout")).size() > 0
                            || arguments.contains(QStringLiteral("--no-video"));
    if (!drawsToWindow && !voutChosen)
        arguments << QStringLiteral("--vout=dummy");
    return arguments;
}

} // namespace

VideoPlayerWidget::VideoPlayerWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VideoPlayerWidget"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Closing deletes the window, so it must be created with new and not be used by its owner
    // after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("视频查看"));
    auto *settings = new BaseSqlObject(this);
    setWindowIcon(QIcon(settings->getCompanyLogo()));
    settings->deleteLater();

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    video = new QWidget(this);
    video->setObjectName(QStringLiteral("video"));
    // Gives the surface a window of its own, whose id the player receives below.
    video->setAttribute(Qt::WA_NativeWindow);
    video->setAttribute(Qt::WA_OpaquePaintEvent);
    video->setAutoFillBackground(true);
    QPalette black = video->palette();
    black.setColor(QPalette::Window, Qt::black);
    video->setPalette(black);
    video->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(video, 1);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("widget"));
    bar->setMaximumHeight(35);
    bar->setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setObjectName(QStringLiteral("horizontalLayout"));
    barLayout->setSpacing(5);
    barLayout->setContentsMargins(10, 0, 5, 0);
    pushButton_play = barButton(QStringLiteral("pushButton_play"), QStringLiteral(":/res/media_play.png"), bar);
    seek = new VideoSeekBar(bar);
    seek->setObjectName(QStringLiteral("seek"));
    pushButton_max = barButton(QStringLiteral("pushButton_max"), QStringLiteral(":/res/max_show.png"), bar);
    barLayout->addWidget(pushButton_play);
    barLayout->addWidget(seek, 1);
    barLayout->addWidget(pushButton_max);
    layout->addWidget(bar);

    resize(800, 600);

    player = new MediaPlayer(engineArguments(), this);
    // The same platform test as in engineArguments(): only on xcb is winId() an X window the
    // player can draw into.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        player->setVideoWindow(video->winId());
    connect(player, &MediaPlayer::stateChanged, this, &VideoPlayerWidget::playStateChange);
    seek->setMediaPlayer(player);

    connect(pushButton_max, &QPushButton::clicked, this, &VideoPlayerWidget::maxClick);
    connect(pushButton_play, &QPushButton::clicked, this, &VideoPlayerWidget::palyButtonClick);
}

// The player is deleted by hand because child cleanup goes in order of creation, and video was
// made before it.
VideoPlayerWidget::~VideoPlayerWidget()
{
    // The player (and with it the media and the engine) ends playback before
    // the surface it draws into goes away.
    delete player;
    player = nullptr;
}

void VideoPlayerWidget::setVideoUrl(const QString &url)
{
    // An empty address leaves the current video and its stored address untouched.
    if (url.isEmpty())
        return;
    media = url;
    player->open(media);
}

void VideoPlayerWidget::playStateChange()
{
    // Opening returns early so that the button stays disabled until the next report; the other
    // states reach the last line, which enables it again. Idle, Buffering and Error keep the icon
    // they find, and after an Error a click can try the address anew.
    switch (player->state()) {
    case MediaPlayer::Opening:
        pushButton_play->setEnabled(false);
        return;
    case MediaPlayer::Playing:
        pushButton_play->setIcon(QIcon(QStringLiteral(":/res/media_playing.png")));
        break;
    case MediaPlayer::Paused:
        pushButton_play->setIcon(QIcon(QStringLiteral(":/res/media_stop.png")));
        break;
    case MediaPlayer::Stopped:
    case MediaPlayer::Ended:
        pushButton_play->setIcon(QIcon(QStringLiteral(":/res/media_play.png")));
        break;
    case MediaPlayer::Idle:
    case MediaPlayer::Buffering:
    case MediaPlayer::Error:
        break;
    }
    pushButton_play->setEnabled(true);
}

void VideoPlayerWidget::palyButtonClick()
{
    // Nothing was ever set, so there is nothing to open.
    if (media.isEmpty())
        return;
    switch (player->state()) {
    case MediaPlayer::Playing:
        player->pause();
        break;
    case MediaPlayer::Paused:
        player->play();
        break;
    // Stopped, ended or failed playback has nothing to resume, so the stored address is opened
    // again from the start.
    default:
        player->open(media);
        break;
    }
}

void VideoPlayerWidget::maxClick()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void VideoPlayerWidget::keyPressEvent(QKeyEvent *event)
{
    // Only a plain Escape counts; with Shift or another modifier the key goes on to QWidget. In
    // full screen it therefore takes two presses to close the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Full screen, Escape gives the window back first, as every player does.
        if (isFullScreen())
            showNormal();
        else
            close();
        return;
    }
    QWidget::keyPressEvent(event);
}
