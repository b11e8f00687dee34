#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QPointer>
#include <QString>
#include <QWidget>

class ImageShowLabel;
class MediaPlayer;
class RecordingPlayback;
class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;

// One follow-up entry that stands for a recorded phone call: author, time,
// the call's follow-up text, a hide button for managers, "+跟进" for the
// author and a small player. All rows of the program share one media player,
// made on the first play: starting a row takes the player over, so only one
// recording plays at a time, and a list of rows starts no engine until then.
class HouseBookDetailRecordingItemView : public QWidget
{
    Q_OBJECT
public:
    explicit HouseBookDetailRecordingItemView(QWidget *parent = nullptr);
    ~HouseBookDetailRecordingItemView() override;

    void setRecordEntry(const QString &headImage, const QString &name, const QString &time,
                        const QString &content, bool hidden, bool own);
    void setRecordData(RecordId id, const QString &mp3);

    // The player all rows share; null until some row played.
    static MediaPlayer *sharedPlayer();
    // The row the shared player plays for, if any.
    static HouseBookDetailRecordingItemView *playingRow();
    // An address as the player gets it: a scheme is added only when the
    // address has none, so "https://…" stays https.
    static QString playableAddress(const QString &address);

    QString recordAddress() const { return address; }

public slots:
    void pausePlay();
    void palyButtonClick();
    void playMap3(RecordId id, QString mp3);
    void dealMP3Result(QJsonValue value);
    void startPlay(QString mp3);
    void totalDate(qint64 length);
    void positionChanged(qint64 position);
    void playStateChange();
    void addFollowContent();
    void hiddenRecord();

signals:
    void playRecordClick();
    void recordChange(int state);

private:
    void playerReleased();

    RecordId recordId;
    QString address;
    RecordingPlayback *playback = nullptr;
    QPointer<QWidget> spinner;

    ImageShowLabel *label_headImage = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *dateLabel = nullptr;
    QLabel *contentLabel = nullptr;
    QPushButton *pushButton_hidden = nullptr;
    QPushButton *pushButton_play = nullptr;
    QPushButton *pushButton_follow = nullptr;
    QProgressBar *progressBar = nullptr;
};

// The pop-up form that writes the follow-up text of a recorded call.
class HouseBookDetailRecordingAddFollowWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HouseBookDetailRecordingAddFollowWidget(QWidget *parent = nullptr);
    void setRecordContent(RecordId id, const QString &text);

public slots:
    void submitData();

signals:
    void submitSuccess(QString text);

private:
    RecordId recordId;
    QTextEdit *textEdit = nullptr;
    QPushButton *submitButton = nullptr;
    bool sending = false;
};
