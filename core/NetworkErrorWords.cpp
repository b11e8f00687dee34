#include "core/NetworkErrorWords.h"

#include <iterator>

namespace {

struct ErrorWords
{
    QNetworkReply::NetworkError error;
    const char *words;
};

// The requests of the program are aborted only by their transfer time-out (a
// page that gives one up deletes it and hears nothing), so "canceled" means
// that the server stopped answering.
const ErrorWords table[] = {
    {QNetworkReply::ConnectionRefusedError, "服务器拒绝连接"},
    {QNetworkReply::RemoteHostClosedError, "服务器断开了连接"},
    {QNetworkReply::HostNotFoundError, "找不到服务器，请检查网络"},
    {QNetworkReply::TimeoutError, "连接服务器超时"},
    {QNetworkReply::OperationCanceledError, "服务器长时间没有回应"},
    {QNetworkReply::SslHandshakeFailedError, "无法建立安全连接"},
    {QNetworkReply::TemporaryNetworkFailureError, "网络暂时中断"},
    {QNetworkReply::NetworkSessionFailedError, "网络连接中断"},
    {QNetworkReply::BackgroundRequestNotAllowedError, "网络连接不可用"},
    {QNetworkReply::TooManyRedirectsError, "服务器的转向过多"},
    {QNetworkReply::InsecureRedirectError, "服务器转向了不安全的地址"},
    {QNetworkReply::ProxyConnectionRefusedError, "代理服务器拒绝连接"},
    {QNetworkReply::ProxyConnectionClosedError, "代理服务器断开了连接"},
    {QNetworkReply::ProxyNotFoundError, "找不到代理服务器"},
    {QNetworkReply::ProxyTimeoutError, "连接代理服务器超时"},
    {QNetworkReply::ProxyAuthenticationRequiredError, "代理服务器要求登录"},
    {QNetworkReply::ContentAccessDenied, "服务器拒绝访问"},
    {QNetworkReply::ContentOperationNotPermittedError, "服务器不允许这样的请求"},
    {QNetworkReply::ContentNotFoundError, "服务器上没有这个文件"},
    {QNetworkReply::AuthenticationRequiredError, "服务器要求登录"},
    {QNetworkReply::ContentReSendError, "请求无法重新发送"},
    {QNetworkReply::ContentConflictError, "服务器上的内容有冲突"},
    {QNetworkReply::ContentGoneError, "服务器上的文件已不存在"},
    {QNetworkReply::InternalServerError, "服务器内部出错"},
    {QNetworkReply::OperationNotImplementedError, "服务器不支持这样的请求"},
    {QNetworkReply::ServiceUnavailableError, "服务器暂时无法提供服务"},
    {QNetworkReply::ProtocolUnknownError, "不支持的地址"},
    {QNetworkReply::ProtocolInvalidOperationError, "服务器无法处理这样的请求"},
    {QNetworkReply::ProtocolFailure, "服务器的回复无法识别"},
};

} // namespace

QString networkErrorWords(QNetworkReply::NetworkError error)
{
    for (const ErrorWords &entry : table) {
        if (entry.error == error)
            return QString::fromUtf8(entry.words);
    }
    if (error == QNetworkReply::NoError)
        return QString();
    if (error >= QNetworkReply::ContentAccessDenied && error < QNetworkReply::ProtocolUnknownError)
        return QStringLiteral("服务器拒绝了请求");
    return QStringLiteral("网络或服务器出错");
}
