#pragma once

#include "core/RequestUi.h"

#include <QStringList>
#include <QTemporaryDir>

// Points every program folder (AppPaths) at a fresh temporary folder for the
// life of the object and switches Qt's standard paths to test mode, so tests
// never touch the user's files.
class TempAppRoot
{
public:
    TempAppRoot();
    ~TempAppRoot();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Records what the request objects would show to the user, in order.
// Entries read "warning:TEXT", "error:TEXT", "relogin:TEXT" and "hideBusy".
class RecordingRequestUi : public RequestUi
{
public:
    RecordingRequestUi();   // installs itself
    ~RecordingRequestUi() override;   // uninstalls itself
    void showWarning(const QString &text) override;
    void showError(const QString &text) override;
    void showReloginPrompt(const QString &text) override;
    void hideBusyIndicator() override;

    QStringList events;
    // When set, a relogin prompt is answered (closed) at once.
    bool answerRelogin = false;
};
