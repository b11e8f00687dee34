/*
 * Fills three labels with the company's call package. The constructor sets up the labels and then
 * sends one request; its answer comes back through dealData, which checks the shape before it
 * writes a label. A refused answer therefore leaves the labels as they were.
 */
#include "RingletBalanceWidget.h"
#include "core/FigureText.h"
#include "core/NumberText.h"
#include "core/JsonFields.h"
#include "ui_RingletBalanceWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/requests/LatestRequest.h"

#include <QJsonObject>
#include <QLocale>

#include <cmath>

RingletBalanceWidget::RingletBalanceWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::RingletBalanceWidget)
{
    ui->setupUi(this);
    downloadData();
}

RingletBalanceWidget::~RingletBalanceWidget() = default;

QString RingletBalanceWidget::yuanText(double balance)
{
    // Past 10^15 yuan a double no longer holds every cent: what came is not
    // the server's balance for sure, and 0 in its place would be a lie.
    if (!std::isfinite(balance) || std::fabs(balance) >= numbertext::maxMagnitude)
        return figuretext::cannotShowText();
    // Two fixed decimals round to the cent, then the loop drops the zeros and a bare point: 12.5
    // goes "12.50" to "12.5", and 100 goes "100.00" to "100." to "100".
    QString text = QLocale::c().toString(balance, 'f', 2);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative such as -0.001 rounds to "-0.00" and is trimmed to "-0", which is shown as
    // plain 0.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

void RingletBalanceWidget::downloadData()
{
    auto *request = new NetRequestObjecet(this);
    tellLoadFailureOn(this, request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &RingletBalanceWidget::dealData);
    request->download(api::call_getcompanypackage, QByteArray());
}

void RingletBalanceWidget::dealData(QJsonValue value)
{
    if (!replyshape::isRecord(value, {QStringLiteral("balance"), QStringLiteral("telephonecount")})) {
        tellWrongShapeOn(this);
        return;
    }
    const QJsonObject package = jsonfields::record(value);
    ui->label_money->setText(QStringLiteral("%1元").arg(yuanText(jsonfields::decimal(package.value(QStringLiteral("balance"))))));
    // The count is whole (the check refuses 12.5) and read in 64 bits.
    ui->label_phone_num->setText(QStringLiteral("%1个").arg(jsonfields::whole64(package.value(QStringLiteral("telephonecount")))));
    // The check above does not name expire, so its text goes through replyshape::shown.
    ui->label_month_cost->setText(replyshape::shown(jsonfields::text(package.value(QStringLiteral("expire")))));
}
