#include "shell/UpdaterLaunch.h"

#include "shell/NewVersionTipWidget.h"
#include "shell/SingleApplication.h"

#include "core/SelfUpdate.h"
#include "core/UpdaterHandshake.h"
#include "platform/AppPaths.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProcessProbe.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/PopupHosts.h"

#include <QCoreApplication>
#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace {

constexpr int defaultAnswerTimeoutMs = 10000;
constexpr int pollMs = 100;
// A reason longer than this is cut; it comes from the updater's command line.
constexpr int maxReasonLength = 500;
int answerTimeoutMs = defaultAnswerTimeoutMs;

bool failureReported = false;
QString &failureReason()
{
    static QString reason;
    return reason;
}
QPointer<AlertWidget> &failureReport()
{
    static QPointer<AlertWidget> alert;
    return alert;
}

AlertWidget *showUpdateAlert(const QString &html)
{
    auto *alert = new AlertWidget(nullptr);
    alert->showMessage(html, 1, 0);
    centreOnPopupMainWindow(alert);
    return alert;
}

} // namespace

UpdaterLaunch::UpdaterLaunch(QObject *parent)
    : QObject(parent)
    , m_handshake(new UpdaterHandshake(this))
    , m_poll(new QTimer(this))
{
    m_poll->setInterval(pollMs);
    connect(m_poll, &QTimer::timeout, this, &UpdaterLaunch::check);
    connect(m_handshake, &UpdaterHandshake::acknowledged, this, [this] { finish(QString()); });
}

UpdaterLaunch::~UpdaterLaunch() = default;

void UpdaterLaunch::setAnswerTimeoutForTests(int ms)
{
    answerTimeoutMs = ms > 0 ? ms : defaultAnswerTimeoutMs;
}

void UpdaterLaunch::start(const QString &argument)
{
    QJsonObject object = QJsonDocument::fromJson(argument.toUtf8()).object();
    // Without a socket to listen on, a successful start is all there is to go by.
    const bool listening = m_handshake->listen();
    if (listening)
        object.insert(QStringLiteral("ack"), m_handshake->name());
    const QString program = SingleApplication::updaterProgram();
    const QString text = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (!ProcessLauncher::startDetached(program, {text}, AppPaths::programDir(), &m_pid)) {
        finish(QStringLiteral("找不到或无法运行升级程序 %1").arg(program));
        return;
    }
    if (!listening) {
        finish(QString());
        return;
    }
    m_clock.start();
    m_poll->start();
}

void UpdaterLaunch::check()
{
    if (m_done)
        return;
    // An updater that has ended may have said that it ran just before.
    const bool ended = m_pid > 1 && !isProcessRunning(m_pid);
    if (ended || m_clock.elapsed() >= answerTimeoutMs)
        m_handshake->readPending();
    if (m_done)
        return;
    if (ended)
        finish(QStringLiteral("升级程序启动后立即退出了"));
    else if (m_clock.elapsed() >= answerTimeoutMs)
        finish(QStringLiteral("升级程序没有响应"));
}

void UpdaterLaunch::finish(const QString &failure)
{
    if (m_done)
        return;
    m_done = true;
    m_poll->stop();
    if (failure.isEmpty())
        emit started();
    else
        emit failed(failure);
}

void showUpdaterStartFailure(const QString &message)
{
    // A path ending the reason stands on a line of its own that is never broken,
    // so that it reads whole; the sentence around it wraps as it needs.
    static const QRegularExpression pathPattern(QStringLiteral("(?:^|\\s)(/.*)$"));
    const QRegularExpressionMatch path = pathPattern.match(message);
    QString sentence = message;
    QString pathLine;
    if (path.hasMatch()) {
        sentence = (message.left(path.capturedStart(0)) + message.mid(path.capturedEnd(0))).trimmed();
        pathLine = QStringLiteral("<p style=\"white-space:nowrap\">%1</p>").arg(path.captured(1).toHtmlEscaped());
    }
    AlertWidget *alert =
        showUpdateAlert(QStringLiteral("<p>无法开始升级：%1。</p>%2<p>Domora 没有关闭，可以稍后再试，或前往官网下载新版本。</p>")
                            .arg(sentence.toHtmlEscaped(), pathLine));
    // A path wider than the text column widens the box.
    auto *content = alert->findChild<QLabel *>(QStringLiteral("contentLabel"));
    if (path.hasMatch() && content) {
        const int wanted = content->fontMetrics().horizontalAdvance(path.captured(1)) + 16;
        const int column = qMax(content->width(), 295);   // the box's text column
        if (wanted > column) {
            alert->resize(alert->width() + wanted - column, alert->height());
            centreOnPopupMainWindow(alert);
        }
    }
}

bool showUpdateFailureReport(const QStringList &arguments)
{
    const int at = arguments.indexOf(updateFailedArgument);
    if (at < 1)
        return false;
    QString reason = at + 1 < arguments.size() ? arguments.at(at + 1).trimmed() : QString();
    if (reason.isEmpty())
        reason = QStringLiteral("升级程序出错");
    if (reason.size() > maxReasonLength)
        reason = reason.left(maxReasonLength) + QStringLiteral("…");
    failureReported = true;
    failureReason() = reason;
    failureReport() = showUpdateAlert(QStringLiteral("<p>升级没有完成：%1。</p><p>当前版本没有改动，可以继续使用。</p>")
                                          .arg(reason.toHtmlEscaped()));
    // A pop-up still open offers the update that just failed: it says so too.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *tip = qobject_cast<NewVersionTipWidget *>(window))
            tip->setVersionText(tip->versionText(), tip->detailsLink());
    }
    return true;
}

bool showCutOffUpdateReport()
{
    if (!takeCutOffUpdaterRun())
        return false;
    // What the run left half done goes: the program folder is put back as it
    // was, and files it was still fetching are dropped.
    if (!clearAfterCutOffRun(AppPaths::programDir()))
        qWarning("a cut-off update could not be cleared away entirely");
    return showUpdateFailureReport({QCoreApplication::applicationFilePath(), updateFailedArgument,
                                    QStringLiteral("升级程序意外中止")});
}

bool updateFailureReported()
{
    return failureReported;
}

QString lastUpdateFailure()
{
    return failureReason();
}

void showAfterUpdateFailureReport(QWidget *widget)
{
    afterUpdateFailureReport(widget, [widget] { widget->show(); });
}

void afterUpdateFailureReport(QObject *context, std::function<void()> act)
{
    if (!context || !act)
        return;
    AlertWidget *report = failureReport();
    if (!report) {
        act();
        return;
    }
    QObject::connect(report, &AlertWidget::hasClosed, context, [act] { act(); });
}

void forgetUpdateFailureReportForTests()
{
    failureReported = false;
    failureReason().clear();
    failureReport().clear();
}
