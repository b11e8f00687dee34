#include "NoticeSound.h"

#include <QAudioDeviceInfo>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

std::function<void()> &soundHook()
{
    static std::function<void()> hook;
    return hook;
}

// Whether anything could play the sound: an output listed by Qt's audio
// back-ends, or the sound server that the sound effect talks to directly
// (PulseAudio, or PipeWire in its place). Without either the effect is never
// made, so a headless session stays quiet instead of logging connection failures.
bool audioOutputAvailable()
{
    if (!QAudioDeviceInfo::availableDevices(QAudio::AudioOutput).isEmpty())
        return true;
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/pulse/native"));
}

QSoundEffect *noticeEffect()
{
    static const bool available = audioOutputAvailable();
    static QPointer<QSoundEffect> effect;
    if (!effect && available && QCoreApplication::instance()) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl(QStringLiteral("qrc:/res/houseNotice.wav")));
    }
    return effect;
}

} // namespace

void playNoticeSound()
{
    if (soundHook()) {
        soundHook()();
        return;
    }
    QSoundEffect *effect = noticeEffect();
    if (!effect || effect->status() == QSoundEffect::Error)
        return;
    effect->play();
}

void setNoticeSoundHook(std::function<void()> hook)
{
    soundHook() = std::move(hook);
}
