#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>

class NetRequestObjecet;
class QWidget;

// The one server request of a list or picker that may still be running.
// post() drops the request before it (aborted, its alerts off), so only the
// answer to the newest request arrives: a slow answer to an older search or
// page never overwrites a newer one.
//
//   auto *request = new LatestRequest(this);
//   connect(request, &LatestRequest::succeeded, this, &Page::dealData);
//   request->post(api::workcenter_allstaff, FormBody().add("type", 0));
class LatestRequest : public QObject
{
    Q_OBJECT

public:
    explicit LatestRequest(QObject *parent = nullptr);
    ~LatestRequest() override;

    // body: built with FormBody.
    void post(const QString &url, const QByteArray &body);
    // Drops the running request; nothing more is reported for it.
    void cancel();
    // For a check the server makes of field as the user leaves it (a name
    // already in the archive, a listing already in the book): its answer
    // comes while the user types in the next field, where the modal warning
    // of a refusal would take the keys typed (a Space closes it unseen). The
    // server's refusals are said at field instead, in the late tip that takes
    // no keys (sayLateAt); the prompt to sign in again stays a box.
    void tellRefusalsAt(QWidget *field);
    bool isWaiting() const { return !m_current.isNull(); }

signals:
    void succeeded(QJsonValue data);
    // reason: what the user has not been told yet; empty when the request
    // object showed it itself (a refusal, the prompt to sign in again).
    void failed(int code, QString reason);
    // Last, after succeeded or failed.
    void finished();

private:
    QPointer<NetRequestObjecet> m_current;
    QPointer<QWidget> m_lateField;
};

// For a detail's load: what the failure has not told the user yet (the
// reason failed() carries) is shown as a warning. The reason is already
// the one requestFailureReason gives; read again, a refusal the request
// showed would be told a second time as "加载失败（405）".
void warnOnFailure(LatestRequest *request);

// Tells the user on page why its list could not be loaded, in place of an
// earlier such notice. Empty reasons show nothing. A page that loads two
// things apart (its rows and its tags) names each one's notice, so the one
// that loads fine does not take the other's failure off. A page whose window
// a pop-up opened since covers (a list that reloads itself under a settings
// box) has its notice shown over that pop-up, where it is seen at once.
void showRequestFailureOn(QWidget *page, const QString &reason, const char *notice = nullptr);
// Takes a shown failure notice (of that name) of page off again, also one
// shown over a pop-up.
void clearRequestFailureOn(QWidget *page, const char *notice = nullptr);
// For the request that loads what page shows: a failure the request does not
// show itself (a dead, silent or broken server) is told on page as
// showRequestFailureOn does. Connect before the request is sent.
void tellLoadFailureOn(QWidget *page, NetRequestObjecet *request);
// Tells on page that its data came in the wrong shape (see ReplyShape.h).
void tellWrongShapeOn(QWidget *page, const char *notice = nullptr);

// What a failed request has not told the user itself: the network failure
// text for code 0, nothing for a refusal or the prompt to sign in again that
// the request showed, else the server's message or the code.
QString requestFailureReason(int code, const QString &message);
// For a request of an action (save, delete, upload): a failure the request
// does not show itself (a dead or silent server, an unexpected code) is
// shown as a warning. Connect before the request is sent.
void warnOnRequestFailure(NetRequestObjecet *request);
