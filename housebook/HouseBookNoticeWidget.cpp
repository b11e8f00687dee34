#include "HouseBookNoticeWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/JsonFields.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/listing/HouseNoticeSetWidget.h"

#include <QJsonObject>
#include <QPushButton>

std::function<void()> HouseBookNoticeWidget::clearNoticePending;

HouseBookNoticeWidget::HouseBookNoticeWidget(QWidget *parent)
    : HouseBookHistoryWidget(true, parent)
{
    connect(setPushButton, &QPushButton::clicked, this, &HouseBookNoticeWidget::openSettings);
    downloadKeyWord();
}

void HouseBookNoticeWidget::refreshPage()
{
    downloadKeyWord();
    HouseBookHistoryWidget::refreshPage();
}

void HouseBookNoticeWidget::downloadKeyWord()
{
    auto *request = new NetRequestObjecet(this);
    tellLoadFailureOn(this, request);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](const QJsonValue &data) {
        // {"keyword": "a,b"}: anything else is told and the words marked
        // stay as they were.
        // No setting saved yet (null, which the request hands on as an
        // empty text): no word is marked, and nothing failed.
        if (data.isNull() || data.isUndefined() || (data.isString() && data.toString().isEmpty())) {
            keyWords.clear();
            if (!pageRows().isEmpty())
                fillTableRows();
            return;
        }
        const QJsonValue given = data.toObject().value(QStringLiteral("keyword"));
        QString words;
        if (!data.isObject() || !(given.isUndefined() || given.isNull() || jsonfields::readText(given, &words))) {
            tellWrongShapeOn(this);
            return;
        }
        keyWords = words.split(QLatin1Char(','));
        if (!pageRows().isEmpty())
            fillTableRows();
    });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::app_messagepromptposts, FormBody().add(QStringLiteral("type"), 1));
}

void HouseBookNoticeWidget::openSettings()
{
    HouseNoticeSetWidget *form = HouseNoticeSetWidget::openInPopup(this, 1, QStringLiteral("房源本提醒设置"));
    // The saved setting changes which listings the server alerts and which
    // words it marks: the page takes both now, not at its next refresh.
    connect(form, &HouseNoticeSetWidget::setkeyWordSuccess, this, &HouseBookNoticeWidget::updataSqlData);
}

void HouseBookNoticeWidget::showEvent(QShowEvent *event)
{
    if (clearNoticePending)
        clearNoticePending();
    HouseBookHistoryWidget::showEvent(event);
}
