#include "HouseBookNoticeWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/kit/LatestRequest.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/CommonAddWidget.h"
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
        const QJsonValue words = data.toObject().value(QStringLiteral("keyword"));
        if (!data.isObject() || !(words.isString() || words.isUndefined() || words.isNull())) {
            tellWrongShapeOn(this);
            return;
        }
        keyWords = words.toVariant().toString().split(QLatin1Char(','));
        if (!pageRows().isEmpty())
            fillTableRows();
    });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::app_messagepromptposts, FormBody().add(QStringLiteral("type"), 1));
}

void HouseBookNoticeWidget::openSettings()
{
    auto *popup = new CommonAddWidget(this);
    popup->resize(550, 650);
    popup->showWidget(QStringLiteral("房源本提醒设置"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *form = new HouseNoticeSetWidget(1, this);
    popup->insertContent(0, form);
    popup->show();
    connect(form, &HouseNoticeSetWidget::setkeyWordSuccess, popup, [popup] {
        popup->closeWidget();
        showTip(QStringLiteral("提醒设置成功！"));
    });
}

void HouseBookNoticeWidget::showEvent(QShowEvent *event)
{
    if (clearNoticePending)
        clearNoticePending();
    HouseBookHistoryWidget::showEvent(event);
}
