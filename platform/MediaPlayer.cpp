/*
 * Drives one libVLC player and turns its events into Qt signals. The constructor starts the
 * engine, creates the player and registers onEvent(), which runs on libVLC threads and touches no
 * member: it queues each report to the object's own thread. There deliverState() filters state
 * changes, and it alone writes reportedState, while time and length reports go straight out as
 * signals. The methods check player first, because it stays null when the engine fails to start.
 * The media reference is held here until another open() or the destructor releases it.
 */
#include "platform/MediaPlayer.h"

#include "platform/AppPaths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QUrl>

#include <vector>

#include <vlc/vlc.h>

namespace {

// The one list behind defaultArguments() and setDefaultArguments(). The constructor does not read
// it, so a change reaches only players whose creator passes defaultArguments() afterwards.
QStringList &argumentStore()
{
    static QStringList arguments{QStringLiteral("--no-video-title-show"),
                                 QStringLiteral("--no-snapshot-preview"),
                                 QStringLiteral("--no-stats"),
                                 QStringLiteral("--quiet")};
    return arguments;
}

// Both event lists drive attaching and detaching alike. A type added to either also needs a case
// in onEvent(), or its reports are dropped there.
const libvlc_event_type_t kStateEvents[] = {
    libvlc_MediaPlayerOpening, libvlc_MediaPlayerBuffering, libvlc_MediaPlayerPlaying,
    libvlc_MediaPlayerPaused,  libvlc_MediaPlayerStopped,   libvlc_MediaPlayerEndReached,
    libvlc_MediaPlayerEncounteredError,
};

const libvlc_event_type_t kProgressEvents[] = {
    libvlc_MediaPlayerTimeChanged, libvlc_MediaPlayerLengthChanged,
};

// Plug-ins shipped beside the program win over the system's.
void preferBundledPlugins()
{
    // A VLC_PLUGIN_PATH already set by the user is kept. The variable has to be in place before
    // libvlc_new(), which looks for the plug-ins.
    const QString bundled = QDir(AppPaths::programDir()).filePath(QStringLiteral("vlc/plugins"));
    if (qEnvironmentVariableIsEmpty("VLC_PLUGIN_PATH") && QFileInfo(bundled).isDir())
        qputenv("VLC_PLUGIN_PATH", QFile::encodeName(bundled));
}

} // namespace

QStringList MediaPlayer::defaultArguments()
{
    return argumentStore();
}

void MediaPlayer::setDefaultArguments(const QStringList &arguments)
{
    argumentStore() = arguments;
}

MediaPlayer::MediaPlayer(const QStringList &arguments, QObject *parent)
    : QObject(parent)
{
    preferBundledPlugins();
    // argv only points into these byte arrays, so they must stay alive and unchanged until
    // libvlc_new() returns.
    std::vector<QByteArray> storage;
    storage.reserve(size_t(arguments.size()));
    std::vector<const char *> argv;
    for (const QString &argument : arguments) {
        storage.push_back(argument.toUtf8());
        argv.push_back(storage.back().constData());
    }
    instance = libvlc_new(int(argv.size()), argv.empty() ? nullptr : argv.data());
    if (!instance) {
        qWarning("MediaPlayer: libVLC did not start");
        return;
    }
    player = libvlc_media_player_new(instance);
    if (player)
        attachEvents();
}

MediaPlayer::~MediaPlayer()
{
    // The order matters: detach first, so that the stop below is not reported to a half-destroyed
    // object, then release the player, the media and finally the instance they came from. Calls
    // already queued for this object are discarded by Qt when the QObject goes.
    if (player) {
        // No callback may run once the player is gone.
        detachEvents();
        libvlc_media_player_stop(player);
        libvlc_media_player_release(player);
    }
    releaseMedia();
    if (instance)
        libvlc_release(instance);
}

void MediaPlayer::attachEvents()
{
    libvlc_event_manager_t *events = libvlc_media_player_event_manager(player);
    for (libvlc_event_type_t type : kStateEvents)
        libvlc_event_attach(events, type, &MediaPlayer::onEvent, this);
    for (libvlc_event_type_t type : kProgressEvents)
        libvlc_event_attach(events, type, &MediaPlayer::onEvent, this);
}

void MediaPlayer::detachEvents()
{
    // Detaching finds a registration by the same type, callback and user data that attachEvents()
    // passed, so the two must match.
    libvlc_event_manager_t *events = libvlc_media_player_event_manager(player);
    for (libvlc_event_type_t type : kStateEvents)
        libvlc_event_detach(events, type, &MediaPlayer::onEvent, this);
    for (libvlc_event_type_t type : kProgressEvents)
        libvlc_event_detach(events, type, &MediaPlayer::onEvent, this);
}

void MediaPlayer::releaseMedia()
{
    if (media)
        libvlc_media_release(media);
    media = nullptr;
}

// Runs on a libVLC thread: only posts to the GUI thread, never calls back
// into libVLC (which would deadlock).
void MediaPlayer::onEvent(const libvlc_event_t *event, void *self)
{
    auto *that = static_cast<MediaPlayer *>(self);
    switch (event->type) {
    case libvlc_MediaPlayerTimeChanged: {
        const qint64 ms = event->u.media_player_time_changed.new_time;
        // The value is copied out first because the event is valid only during this callback. With
        // that as context object, the lambda runs on its thread and is dropped if it has been
        // destroyed.
        QMetaObject::invokeMethod(that, [that, ms] { emit that->timeChanged(ms); }, Qt::QueuedConnection);
        return;
    }
    case libvlc_MediaPlayerLengthChanged: {
        const qint64 ms = event->u.media_player_length_changed.new_length;
        QMetaObject::invokeMethod(that, [that, ms] { emit that->lengthChanged(ms); }, Qt::QueuedConnection);
        return;
    }
    // The slot is called by name, so its name and the int argument type must match
    // deliverState(int) exactly; a mismatch shows up only at run time.
    case libvlc_MediaPlayerOpening: return void(QMetaObject::invokeMethod(that, "deliverState", Qt::QueuedConnection, Q_ARG(int, Opening)));
    case libvlc_MediaPlayerBuffering: return void(QMetaObject::invokeMethod(that, "deliverState", Qt::QueuedConnection, Q_ARG(int, Buffering)));
    case libvlc_MediaPlayerPlaying: return void(QMetaObject::invokeMethod(that, "deliverState", Qt::QueuedConnection, Q_ARG(int, Playing)));
    case libvlc_MediaPlayerPaused: return void(QMetaObject::invokeMethod(that, "deliverState", Qt::QueuedConnection, Q_ARG(int, Paused)));
    case libvlc_MediaPlayerStopped: return void(QMetaObject::invokeMethod(that, "deliverState", Qt::QueuedConnection, Q_ARG(int, Stopped)));
    case libvlc_MediaPlayerEndReached: return void(QMetaObject::invokeMethod(that, "deliverState", Qt::QueuedConnection, Q_ARG(int, Ended)));
    case libvlc_MediaPlayerEncounteredError: return void(QMetaObject::invokeMethod(that, "deliverState", Qt::QueuedConnection, Q_ARG(int, Error)));
    default: return;
    }
}

void MediaPlayer::deliverState(int state)
{
    // Buffering reports arrive many times a second while playing; the player
    // stays in the state it had.
    if (state == Buffering)
        return;
    // Repeated reports are swallowed, so Playing, Buffering, Playing emits stateChanged() once.
    if (reportedState == State(state))
        return;
    // libVLC stops the input after an end or an error; that clean-up is not
    // a stop by the user and must not hide how playback finished.
    if (state == Stopped && (reportedState == Ended || reportedState == Error))
        return;
    reportedState = State(state);
    emit stateChanged();
}

void MediaPlayer::setVideoWindow(quintptr windowId)
{
    if (player)
        libvlc_media_player_set_xwindow(player, uint32_t(windowId));
}

void MediaPlayer::open(const QString &location)
{
    if (!player || location.isEmpty())
        return;
    // A fresh media object each time: a media that ended or failed cannot be replayed.
    libvlc_media_t *fresh = nullptr;
    const QUrl url(location);
    if (url.scheme().size() > 1)
        fresh = libvlc_media_new_location(instance, url.toEncoded().constData());
    else
        fresh = libvlc_media_new_path(instance, QFile::encodeName(location).constData());
    // Leaves before the stop, so the previous media and location are kept. The error is delivered
    // directly, and stateChanged() goes out before open() returns.
    if (!fresh) {
        deliverState(Error);
        return;
    }
    libvlc_media_player_stop(player);
    libvlc_media_player_set_media(player, fresh);
    // The player holds its own reference to the media it was given, so the old one can be let go
    // here and fresh is kept as ours.
    releaseMedia();
    media = fresh;
    mediaLocation = location;
    if (libvlc_media_player_play(player) != 0)
        deliverState(Error);
}

void MediaPlayer::play()
{
    if (player && media)
        libvlc_media_player_play(player);
}

void MediaPlayer::pause()
{
    if (player && media)
        libvlc_media_player_set_pause(player, 1);
}

void MediaPlayer::stop()
{
    if (player)
        libvlc_media_player_stop(player);
}

void MediaPlayer::setPosition(float position)
{
    if (player && media)
        libvlc_media_player_set_position(player, position);
}

qint64 MediaPlayer::length() const
{
    if (!player)
        return 0;
    // libVLC answers -1 when there is no media, which becomes 0 here as in time().
    const libvlc_time_t ms = libvlc_media_player_get_length(player);
    return ms > 0 ? ms : 0;
}

qint64 MediaPlayer::time() const
{
    if (!player)
        return 0;
    const libvlc_time_t ms = libvlc_media_player_get_time(player);
    return ms > 0 ? ms : 0;
}

float MediaPlayer::position() const
{
    return player ? libvlc_media_player_get_position(player) : 0.f;
}
