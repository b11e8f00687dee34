#include "TestSupport.h"

#include "platform/AppPaths.h"

#include <QStandardPaths>

TempAppRoot::TempAppRoot()
{
    QStandardPaths::setTestModeEnabled(true);
    AppPaths::setRootForTests(m_dir.path());
}

TempAppRoot::~TempAppRoot()
{
    AppPaths::setRootForTests(QString());
}

RecordingRequestUi::RecordingRequestUi()
{
    setRequestUi(this);
}

RecordingRequestUi::~RecordingRequestUi()
{
    if (requestUi() == this)
        setRequestUi(nullptr);
}

void RecordingRequestUi::showWarning(const QString &text)
{
    events << QStringLiteral("warning:") + text;
}

void RecordingRequestUi::showError(const QString &text)
{
    events << QStringLiteral("error:") + text;
}

void RecordingRequestUi::showReloginPrompt(const QString &text)
{
    events << QStringLiteral("relogin:") + text;
    if (answerRelogin)
        runReloginAction();
}

void RecordingRequestUi::hideBusyIndicator()
{
    events << QStringLiteral("hideBusy");
}
