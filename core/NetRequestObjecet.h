#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
struct ReplyEnvelope;

// One server call of a page. The page makes it as its child, connects the
// signals and sends a form body to a path of the server path table. The
// object adds the login cookies, reads the reply envelope, shows the server's
// refusals and the prompt to sign in again (unless alerts are off) and ends
// every request with exactly one of loadSuccess or loadFail, then loadFinish.
//
// Reply envelope: {"code": number, "data": any, "message": string}. 200 hands
// data on, 405 with a message is a refusal shown as a warning, 400 with a
// message means the session ended; anything else is a failure.
class NetRequestObjecet : public QObject
{
    Q_OBJECT
public:
    explicit NetRequestObjecet(QObject *parent = nullptr);
    ~NetRequestObjecet() override;

    // Sends body (built with FormBody) to url: GET when method is 1, else POST.
    void download(const QString &url, const QByteArray &body = QByteArray(), bool tag = false, int method = 0);
    // POSTs fields as a form body, keys in ascending order.
    void downloadForm(const QString &url, const QMap<QString, QString> &fields, bool tag = false);
    // Sends params as the URL query with the process-wide request headers and
    // no cookies: method 1 GET, 2 DELETE, 0 POST with an empty body.
    void downloadWithHeaders(const QString &url, const QMap<QString, QString> &params, bool tag = false,
                             int method = 0);
    // Fetches url into folder/fileName with no cookies. url and fileName are
    // left holding the address requested and the name used. Ends in
    // downloadFileSuccess when the file was written whole, else loadFail(0)
    // (also, from the event loop, for an address that is not http or https);
    // loadFinish follows either way.
    void downloadFile(const QString &folder, QString &url, QString &fileName);
    // Uploads a local file with text fields as one multipart POST. Ends in
    // fileUploadSuccess with the stored file's address, else loadFail; an
    // expired login (400 with a message) prompts for a sign-in as download does.
    void uploadFile(const QString &url, const QString &filePath,
                    const QMap<QString, QString> &fields = QMap<QString, QString>());

    void disableAlerts();
    // A refusal (405 with a message) is offered to show first: when it shows
    // it (true, a refusal of one field shown at that field) the request does
    // not show it again; loadFail(405) follows either way.
    void setRefusalShower(std::function<bool(const QString &message)> show);
    // Lets replies grow to maxServerReplyBytes instead of maxPageReplyBytes:
    // for requests that carry whole tables.
    void allowLargeReplies();
    // Reads reply bodies on a worker thread instead of the caller's: for
    // replies of megabytes that would otherwise hold the window up (it also
    // allows large replies). The
    // signals still arrive on the caller's thread, later, after
    // replyBodyReceived with the body as it came.
    void parseRepliesInBackground();
    void setUserData(void *data);
    void *userData() const { return m_userData; }
    QString lastMessage() const;
    QString lastReplyText() const;
    QString downloadPath() const { return m_downloadPath; }

signals:
    void loadFinish();
    void loadSuccess(QJsonValue result);
    void loadFail(int code);
    void fileUploadProgress(qlonglong bytesSent, qlonglong bytesTotal);
    void fileUploadSuccess(QString address);
    void downloadFileSuccess(QString filename);
    // Only with parseRepliesInBackground(): the first bytes of a reply's body
    // have arrived (start: up to 4 KB of them) ...
    void replyBegins(QByteArray start);
    // ... and the body has arrived whole and is about to be read.
    void replyBodyReceived(QByteArray body);

public slots:
    void loadResult(QNetworkReply *reply);
    void downloadFileDeal(QNetworkReply *reply);

private:
    void send(const QString &url, const QByteArray &body, int method, bool isResend);
    void sendRequest(QNetworkRequest request, const QByteArray &body, int method, bool isResend);
    void uploadResult(QNetworkReply *reply);
    void handleEnvelope(const ReplyEnvelope &envelope, bool wasResend);
    void promptSignInAgain(const QString &message);

    QNetworkAccessManager *m_manager = nullptr;
    bool m_tag = false;
    QString m_url;
    QByteArray m_body;
    QString m_replyText;
    QString m_replyMessage;
    bool m_alertsEnabled = true;
    std::function<bool(const QString &)> m_showRefusal;
    bool m_parseInBackground = false;
    bool m_largeReplies = false;
    void *m_userData = nullptr;
    QString m_downloadPath;
};

// The text a failed transfer leaves in lastMessage(): "网络加载错误code: …"
// with the status, the error and the address; for a time-out
// "网络连接超时，请检查网络后重试", the full text going to the log.
QString networkErrorText(QNetworkReply *reply);
// Time-out, no silent redirects, no cookies from or into the manager's jar.
void applyTransferDefaults(QNetworkRequest &request);
// Aborts a server reply once it grows past limit (maxServerReplyBytes when
// not given).
void limitReplySize(QNetworkReply *reply, qint64 limit = -1);
// Aborts an API request still running after requestDeadlineMs; it then ends
// as a network failure.
void limitRequestDuration(QNetworkReply *reply);
// Whether a finished reply holds more than limit (maxServerReplyBytes when
// not given).
bool replyTooLarge(QNetworkReply *reply, qint64 limit = -1);
// Applies what every server request carries: the login cookies (none before
// sign-in), the form content type and the transfer time-out.
void prepareServerRequest(QNetworkRequest &request);
