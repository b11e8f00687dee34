#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

struct libvlc_instance_t;
struct libvlc_media_player_t;
struct libvlc_media_t;
struct libvlc_event_t;

// Video playback through libVLC: one engine instance, one player and the
// media it plays. libVLC reports from its own threads; every report is handed
// to the GUI thread before a signal goes out, so state() and the signals
// always agree and arrive in the order libVLC sent them.
//
//   MediaPlayer player(MediaPlayer::defaultArguments(), this);
//   player.setVideoWindow(surface->winId());
//   player.open(QStringLiteral("https://host/clip.mp4"));
class MediaPlayer : public QObject
{
    Q_OBJECT

public:
    // Same numbering as libVLC's player states.
    enum State { Idle = 0, Opening, Buffering, Playing, Paused, Stopped, Ended, Error };
    Q_ENUM(State)

    explicit MediaPlayer(const QStringList &arguments, QObject *parent = nullptr);
    ~MediaPlayer() override;

    // The engine arguments new players start with; tests and headless runs
    // replace them (e.g. "--vout=dummy", "--aout=dummy").
    static QStringList defaultArguments();
    static void setDefaultArguments(const QStringList &arguments);

    // False when libVLC could not start (no plug-ins); every call is then a no-op.
    bool isValid() const { return player != nullptr; }

    // An X11 window id to draw into; 0 lets libVLC choose.
    void setVideoWindow(quintptr windowId);

    // A location ("https://...", "file:///...") or a local path; replaces
    // the media and starts playing it. An empty address does nothing.
    void open(const QString &location);
    bool hasMedia() const { return media != nullptr; }
    QString location() const { return mediaLocation; }

    State state() const { return reportedState; }
    qint64 length() const;   // ms, 0 when unknown
    qint64 time() const;     // ms
    float position() const;  // 0..1

public slots:
    void play();
    void pause();
    void stop();
    void setPosition(float position);

signals:
    void stateChanged();
    void timeChanged(qint64 ms);
    void lengthChanged(qint64 ms);

private:
    static void onEvent(const libvlc_event_t *event, void *self);
    Q_INVOKABLE void deliverState(int state);
    void attachEvents();
    void detachEvents();
    void releaseMedia();

    libvlc_instance_t *instance = nullptr;
    libvlc_media_player_t *player = nullptr;
    libvlc_media_t *media = nullptr;
    QString mediaLocation;
    State reportedState = Idle;
};
