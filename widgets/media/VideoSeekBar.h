#pragma once

#include <QWidget>

class MediaPlayer;
class QLabel;
class QSlider;

// The player's progress: a slider the user can drag to a new place and the
// time played against the length ("01:05/03:20").
class VideoSeekBar : public QWidget
{
    Q_OBJECT

public:
    explicit VideoSeekBar(QWidget *parent = nullptr);

    void setMediaPlayer(MediaPlayer *player);

    QSlider *slider() const { return progress; }
    QLabel *timeLabel() const { return label; }

    static QString timeText(qint64 ms);

private:
    void updateTime(qint64 ms);
    void updateLength(qint64 ms);
    void seekToSlider();

    MediaPlayer *player = nullptr;
    QSlider *progress = nullptr;
    QLabel *label = nullptr;
    qint64 lengthMs = 0;
    qint64 timeMs = 0;
};
