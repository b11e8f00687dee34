#pragma once

#include "widgets/lists/TableRowCellWidget.h"

#include "core/RecordId.h"

#include <QJsonValue>
#include <QPointer>
#include <QString>

#include <memory>

namespace Ui {
class RingletTableRecordItemView;
}

class QProgressIndicator;
class RecordingPlayback;

// The recording cell of a call record row: plays the call's recording in
// place on the program's one recording player (taken over on the first
// play, so a table of rows starts no engine and one recording plays at a
// time), with a progress bar, and saves the recording into a folder the user
// picks. An empty address is asked of the server just before it is needed.
class RingletTableRecordItemView : public TableRowCellWidget
{
    Q_OBJECT

public:
    explicit RingletTableRecordItemView(int row, QWidget *parent = nullptr);
    ~RingletTableRecordItemView() override;

    void setRecordData(bool showReadMarker, RecordId id, const QString &url, bool hasRecord);
    void hideDownloadButton();
    void hidePlayAndDownload();

    QString recordAddress() const { return recordUrl; }
    bool isPlaying() const;

public slots:
    void closePlay();
    void pausePlay();
    void palyButtonClick();
    void playMap3(RecordId id, QString mp3);
    void dealMP3Result(QJsonValue value);
    void startPlay(QString mp3);
    void playStateChange();
    void totalDate(qint64 value);
    void positionChanged(qint64 value);
    void downloadMp3();
    void dealDownloadMp3(QJsonValue value);
    void startDownloadMp3();

signals:
    void playRecordClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void askAddress(void (RingletTableRecordItemView::*handler)(QJsonValue));
    void playerReleased();

    std::unique_ptr<Ui::RingletTableRecordItemView> ui;
    QWidget *readMarker = nullptr;
    RecordId recordId;
    QString recordUrl;
    bool hasRecord = true;
    bool asking = false;
    RecordingPlayback *playback = nullptr;
    QPointer<QProgressIndicator> spinner;
};
