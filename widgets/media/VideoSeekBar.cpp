#include "widgets/media/VideoSeekBar.h"

#include "platform/MediaPlayer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

namespace {
constexpr int kSteps = 1000;
}

VideoSeekBar::VideoSeekBar(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    progress = new QSlider(Qt::Horizontal, this);
    progress->setObjectName(QStringLiteral("seekSlider"));
    progress->setRange(0, kSteps);
    progress->setEnabled(false);
    progress->setCursor(Qt::PointingHandCursor);
    label = new QLabel(timeText(0) + QLatin1Char('/') + timeText(0), this);
    label->setObjectName(QStringLiteral("seekTime"));
    layout->addWidget(progress, 1);
    layout->addWidget(label);
    connect(progress, &QSlider::sliderReleased, this, &VideoSeekBar::seekToSlider);
}

void VideoSeekBar::setMediaPlayer(MediaPlayer *mediaPlayer)
{
    if (player)
        disconnect(player, nullptr, this, nullptr);
    player = mediaPlayer;
    if (!player)
        return;
    connect(player, &MediaPlayer::timeChanged, this, &VideoSeekBar::updateTime);
    connect(player, &MediaPlayer::lengthChanged, this, &VideoSeekBar::updateLength);
    connect(player, &MediaPlayer::stateChanged, this, [this] {
        if (player->state() == MediaPlayer::Ended)
            updateTime(lengthMs);
    });
}

QString VideoSeekBar::timeText(qint64 ms)
{
    const qint64 seconds = qMax<qint64>(0, ms) / 1000;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void VideoSeekBar::updateTime(qint64 ms)
{
    timeMs = ms;
    if (!progress->isSliderDown() && lengthMs > 0)
        progress->setValue(int(qBound<qint64>(0, ms * kSteps / lengthMs, kSteps)));
    label->setText(timeText(timeMs) + QLatin1Char('/') + timeText(lengthMs));
}

void VideoSeekBar::updateLength(qint64 ms)
{
    lengthMs = ms;
    progress->setEnabled(ms > 0);
    updateTime(timeMs);
}

void VideoSeekBar::seekToSlider()
{
    if (player && lengthMs > 0)
        player->setPosition(float(progress->value()) / kSteps);
}
