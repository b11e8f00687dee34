#pragma once

#include <QString>
#include <QWidget>

class MediaPlayer;
class QKeyEvent;
class QPushButton;
class VideoSeekBar;

// The window that plays a video from its address: the picture on top, below
// it the play button, the seek bar and the full-screen button. Made without
// a parent, given an address and shown; deletes itself when closed.
//
//   auto *player = new VideoPlayerWidget;
//   player->setVideoUrl(address);
//   player->show();
class VideoPlayerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VideoPlayerWidget(QWidget *parent = nullptr);
    ~VideoPlayerWidget() override;

    void setVideoUrl(const QString &url);

    MediaPlayer *mediaPlayer() const { return player; }
    QString mediaUrl() const { return media; }

public slots:
    void playStateChange();
    void palyButtonClick();
    void maxClick();

protected:
    // Escape goes the way of the window's ×, as in the picture viewers.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *video = nullptr;
    QPushButton *pushButton_play = nullptr;
    VideoSeekBar *seek = nullptr;
    QPushButton *pushButton_max = nullptr;
    MediaPlayer *player = nullptr;
    // The address being played; empty until one is set.
    QString media;
};
