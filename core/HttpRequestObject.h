#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// The server calls made before a user is signed in: sign-in, verification
// code, registration, new password. Failures come as texts to show; a sign-in
// refused with code 403 comes as loginLimit. The cookies of every sign-in
// reply become the login cookies of all later requests.
class HttpRequestObject : public QObject
{
    Q_OBJECT
public:
    explicit HttpRequestObject(QObject *parent = nullptr);

    // Sends body (built with FormBody): GET when method is 1, else POST.
    void post(const QString &url, const QByteArray &body, int method = 0);
    // Off: no signal at all for a reply (the verification code request).
    void setReportNetError(bool on);
    // On: a successful reply leaves the global busy indicator turning.
    void setKeepBusyIndicator(bool on);
    // The HTTP status of the last reply (0 before one, or when none came).
    int httpStatus() const { return m_httpStatus; }

signals:
    void loadSuccess(QJsonValue result);
    void loadFail(QString msg);
    void loginLimit(QString msg);

public slots:
    void loadResult(QNetworkReply *reply);

private:
    void hideBusy();

    QNetworkAccessManager *m_manager = nullptr;
    QString m_url;
    bool m_reportNetError = true;
    bool m_keepBusyIndicator = false;
    int m_httpStatus = 0;
};
