#pragma once

#include <QObject>
#include <QString>

class MediaPlayer;
class QWidget;

// A row's claim on the one recording player of the program. Every row that
// plays a call recording (the follow-up list's, the call service's) holds
// one of these: the player is made on the first take(), and taking it hands
// it over, telling the row that held it with released(), so only one
// recording plays at a time and rows that never played start no engine.
// While a claim holds the player it passes the player's reports on.
class RecordingPlayback : public QObject
{
    Q_OBJECT

public:
    explicit RecordingPlayback(QObject *row);
    // Stops the player when this claim holds it.
    ~RecordingPlayback() override;

    // The shared player; null until some row played.
    static MediaPlayer *sharedPlayer();
    // The row whose claim holds the player, if any.
    static QObject *playingRow();
    // An address as the player gets it: a scheme is added only when the
    // address has none (the server root's), so "https://…" stays https.
    static QString playableAddress(const QString &address);

    // What the wait overlay of a recording's address request covers: the
    // newest open pop-up, else row's window.
    static QWidget *waitHost(QWidget *row);

    bool holdsPlayer() const { return holding; }
    // Holds the player and the player has a recording open.
    bool hasMedia() const;
    // The player's state while held; Idle otherwise.
    int state() const;

    // Takes the player over (making it on first use) and returns it.
    MediaPlayer *take();
    // Opens address (as playableAddress makes it) on the held player.
    void open(const QString &address);
    void play();
    // The play button of a row that played already: pauses a playing
    // recording, resumes a paused one and opens address again from the start
    // in any other state. False when this claim has nothing open, so the row
    // starts its recording itself.
    bool toggle(const QString &address);
    // Pauses when this claim holds a playing player.
    void pause();
    // Gives the player up without stopping it; released() follows.
    void release();

signals:
    // Another row took the player, or this one gave it up.
    void released();
    void lengthChanged(qint64 ms);
    void timeChanged(qint64 ms);
    void stateChanged();

private:
    bool holding = false;
};
