#include "microsite/MicroSiteKit.h"
#include "platform/AppPaths.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/FormSender.h"
#include "widgets/lists/ListPager.h"
#include "core/FieldRules.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"

#include <QDir>
#include <QJsonArray>
#include <QStandardPaths>

namespace microsite {


const char kThinScrollStyle[] =
    "QScrollArea{border:0px;}QScrollBar:vertical{width:8px;border:0px;background:white;margin:0px;border-radius:4px;}"
    "QScrollBar::handle:vertical{background:rgb(181,181,181);min-height:20px;width:8px;border-radius:4px;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}";

void useCardListPager(ListPager *pager)
{
    ListPager::Rules rules;
    rules.firstPage = QStringLiteral("当前已经是第一页了");
    rules.lastPage = QStringLiteral("当前已经是最后一页了");
    rules.noTenMore = QStringLiteral("超出最大页数！");
    rules.badJump = QStringLiteral("超出最大页数！");
    rules.warnBackTenOnFirst = true;
    rules.jumpBelowOneIsFirst = true;
    // A size below 1 would divide the page count by nothing.
    rules.typedSizeMax = 20;
    pager->setRules(rules);
    pager->setPageSize(5);
}

NetRequestObjecet *sendListOrder(QWidget *page, const QString &path, RecordId id, int type, std::function<void()> done)
{
    if (!id.isValid() || type < 0 || type > 2)
        return nullptr;
    FormBody body;
    body.add(QStringLiteral("id"), id).add(QStringLiteral("type"), type);
    auto *sent = FormSender(page).once().post(path, body);
    if (sent) {
        QObject::connect(sent, &NetRequestObjecet::loadSuccess, page, [done] {
            if (done)
                done();
        });
    }
    return sent;
}

void uploadPictures(QObject *owner, const QList<PhotosUploadObject::PhotosModel> &pictures, const QString &type,
                    std::function<void(const QList<PhotosUploadObject::PhotosModel> &)> done,
                    std::function<void(const QList<PhotosUploadObject::PhotosModel> &, const QList<int> &,
                                       const QString &)> failed)
{
    auto *upload = new PhotosUploadObject(owner);
    upload->tellNothing();
    QObject::connect(upload, &PhotosUploadObject::photosUpFinish, owner,
                     [upload, done, failed](const QList<PhotosUploadObject::PhotosModel> &list) {
                         upload->deleteLater();
                         const QList<int> missing = upload->failedPositions();
                         if (missing.isEmpty())
                             done(list);
                         else
                             failed(list, missing, upload->refusalReason());
                     });
    upload->uploadPhotos(api::app_upphoto, pictures, {{QStringLiteral("type"), type}});
}

QString picturePositions(const QList<int> &positions)
{
    QStringList numbers;
    for (int position : positions)
        numbers << QString::number(position + 1);
    return QStringLiteral("第%1张").arg(numbers.join(QStringLiteral("、")));
}

QString refusalNote(const QString &reason)
{
    return reason.isEmpty() ? QString() : QStringLiteral("（%1）").arg(reason);
}

QList<QJsonObject> objectsOf(const QJsonValue &value)
{
    QList<QJsonObject> objects;
    for (const QJsonValue &element : jsonfields::list(value)) {
        if (element.isObject())
            objects << element.toObject();
    }
    return objects;
}

QStringList textsOf(const QJsonValue &value)
{
    QStringList texts;
    for (const QJsonValue &element : jsonfields::list(value)) {
        QString text;
        if (jsonfields::readText(element, &text))
            texts << text;
    }
    return texts;
}

QString appNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("请填写应用名称！");
    if (fieldrules::characterCount(name) > kMaxAppName)
        return QStringLiteral("应用名称长度应小于等于4位！");
    return QString();
}

QString pictureFolder()
{
    return AppPaths::pickerStartDir();
}

} // namespace microsite
