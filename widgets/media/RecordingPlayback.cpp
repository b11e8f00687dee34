/*
 * Shares one media player among many rows by tracking which claim holds it. take() moves the hold
 * and wires the player's signals to the new holder, release() undoes both, and the other calls do
 * nothing to the player unless this claim holds it. A row therefore calls take() before open() or
 * play(). The hold is recorded twice, in the shared holder pointer and in each claim's holding
 * flag, and the two must change together.
 */
#include "widgets/media/RecordingPlayback.h"

#include "core/ApiPaths.h"
#include "platform/MediaPlayer.h"
#include "widgets/popups/PopupHosts.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace {

// Both pointers turn null when their object is deleted. The player is a child of qApp and dies
// with it, hence the null tests before it is used.
QPointer<MediaPlayer> recordingPlayer;
QPointer<RecordingPlayback> holder;

} // namespace

RecordingPlayback::RecordingPlayback(QObject *row)
    : QObject(row)
{
}

RecordingPlayback::~RecordingPlayback()
{
    // Signals are cut before stop(), so a state change caused by stopping isn't passed on through
    // an object being destroyed.
    if (holding && recordingPlayer) {
        disconnect(recordingPlayer, nullptr, this, nullptr);
        recordingPlayer->stop();
    }
    if (holder == this)
        holder = nullptr;
}

MediaPlayer *RecordingPlayback::sharedPlayer()
{
    return recordingPlayer.data();
}

QObject *RecordingPlayback::playingRow()
{
    return holder ? holder->parent() : nullptr;
}

QString RecordingPlayback::playableAddress(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return trimmed;
    // Any scheme the address already carries stays ("https://", "file:///").
    const int colon = trimmed.indexOf(QStringLiteral("://"));
    if (colon > 0) {
        const QString scheme = trimmed.left(colon);
        bool plain = true;
        for (const QChar c : scheme)
            plain = plain && (c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-')
                              || c == QLatin1Char('.'));
        if (plain && scheme.at(0).isLetter())
            return trimmed;
    }
    // A bare address is fetched as the server is reached.
    return serverSchemePrefix() + trimmed;
}

QWidget *RecordingPlayback::waitHost(QWidget *row)
{
    const QList<QPointer<QWidget>> &frames = openPopupFrames();
    // Entries whose pop-up has been deleted are null and are skipped.
    for (int i = frames.size() - 1; i >= 0; --i) {
        if (frames.at(i))
            return frames.at(i);
    }
    return row->window();
}

bool RecordingPlayback::hasMedia() const
{
    return holding && recordingPlayer && recordingPlayer->hasMedia();
}

int RecordingPlayback::state() const
{
    return holding && recordingPlayer ? int(recordingPlayer->state()) : int(MediaPlayer::Idle);
}

MediaPlayer *RecordingPlayback::take()
{
    if (!recordingPlayer)
        recordingPlayer = new MediaPlayer(MediaPlayer::defaultArguments(), qApp);
    // The former holder lets go first, so its released() is out before this claim is connected and
    // it hears nothing of the next recording.
    if (holder && holder != this)
        holder->release();
    // A repeated take() by the holder must not connect again, or each report would be passed on
    // twice.
    if (!holding) {
        holding = true;
        holder = this;
        connect(recordingPlayer, &MediaPlayer::lengthChanged, this, &RecordingPlayback::lengthChanged);
        connect(recordingPlayer, &MediaPlayer::timeChanged, this, &RecordingPlayback::timeChanged);
        connect(recordingPlayer, &MediaPlayer::stateChanged, this, &RecordingPlayback::stateChanged);
    }
    return recordingPlayer;
}

void RecordingPlayback::open(const QString &address)
{
    if (holding && recordingPlayer)
        recordingPlayer->open(playableAddress(address));
}

void RecordingPlayback::play()
{
    if (holding && recordingPlayer)
        recordingPlayer->play();
}

bool RecordingPlayback::toggle(const QString &address)
{
    if (!hasMedia())
        return false;
    switch (recordingPlayer->state()) {
    case MediaPlayer::Playing:
        recordingPlayer->pause();
        break;
    case MediaPlayer::Paused:
        recordingPlayer->play();
        break;
    default:
        open(address);
        break;
    }
    return true;
}

void RecordingPlayback::pause()
{
    if (holding && recordingPlayer && recordingPlayer->state() == MediaPlayer::Playing)
        recordingPlayer->pause();
}

void RecordingPlayback::release()
{
    if (!holding)
        return;
    // Cleared before the signal goes out, so a slot on released() already finds holdsPlayer()
    // false, and a second release() returns without another signal.
    holding = false;
    if (recordingPlayer)
        disconnect(recordingPlayer, nullptr, this, nullptr);
    if (holder == this)
        holder = nullptr;
    emit released();
}
