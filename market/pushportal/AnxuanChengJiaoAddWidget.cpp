/*
 * Collects the agent, price and day of a deal and posts them for one listing. The two pickers run
 * in pop-ups and write their results back here: the day is kept solely as its button's text, while
 * the agent is shown by name and kept by id in m_staffId. submitClick() reads these together with
 * the price field, stops at the first one missing, and emits submitSuccess() when the post
 * succeeds.
 */
#include "AnxuanChengJiaoAddWidget.h"
#include "widgets/controls/LiteralText.h"
#include "core/JsonFields.h"
#include "ui_AnxuanChengJiaoAddWidget.h"

#include "PortalPopup.h"
#include "PortalRecords.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"
#include "widgets/pickers/DayWorkChooseSendPeopleWidget.h"

#include <QDateTime>

AnxuanChengJiaoAddWidget::AnxuanChengJiaoAddWidget(RecordId listingId, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AnxuanChengJiaoAddWidget)
    , m_listingId(listingId)
{
    ui->setupUi(this);
    // The price in ten thousand yuan.
    acceptUnsignedDecimals(ui->lineEdit_price);
    connect(ui->pushButton_chengjiao_date, &QPushButton::clicked, this, &AnxuanChengJiaoAddWidget::dateChoose);
    servedByItsField(ui->pushButton_chengjiao_date_right, ui->pushButton_chengjiao_date);
    connect(ui->pushButton_chengjiao_people, &QPushButton::clicked, this, &AnxuanChengJiaoAddWidget::choosePeople);
    connect(ui->submitButton, &QPushButton::clicked, this, &AnxuanChengJiaoAddWidget::submitClick);
}

AnxuanChengJiaoAddWidget::~AnxuanChengJiaoAddWidget() = default;

void AnxuanChengJiaoAddWidget::dateChoose()
{
    // The button's text doubles as the stored day. Its "请选择" does not parse as a date, so the
    // chooser then keeps its own starting day.
    const QDateTime start = QDateTime::fromString(ui->pushButton_chengjiao_date->text(), QStringLiteral("yyyy-MM-dd"));
    auto *chooser = new CustomDateChooseWidghet(this);
    CommonAddWidget *popup = pushportal::openPopup(this, 462, 262, QStringLiteral("选择日期"), chooser);
    if (start.isValid())
        chooser->setDateTime(start);
    chooser->setFormat(QStringLiteral("yyyy-MM-dd"));
    connect(chooser, &CustomDateChooseWidghet::resultDate, popup, &CommonAddWidget::closeWidget);
    // The receiver is this form and not the pop-up, so the day is stored even though the pop-up
    // was told to close just before.
    connect(chooser, &CustomDateChooseWidghet::resultDate, this,
            [this](const QString &date) { ui->pushButton_chengjiao_date->setText(date); });
}

void AnxuanChengJiaoAddWidget::choosePeople()
{
    auto *picker = new DayWorkChooseSendPeopleWidget(this);
    CommonAddWidget *popup = pushportal::openPopup(this, 362, 662, QStringLiteral("选择成交人"), picker);
    connect(picker, &DayWorkChooseSendPeopleWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(picker, &DayWorkChooseSendPeopleWidget::backChooseResult, this, &AnxuanChengJiaoAddWidget::takeAgent);
    picker->initChooseData({}, true, 0, 1);
}

void AnxuanChengJiaoAddWidget::takeAgent(const QList<QVariantMap> &chosen)
{
    // An empty choice keeps the agent picked earlier. From a longer list the first entry alone is
    // used.
    if (chosen.isEmpty())
        return;
    setLiteralText(ui->pushButton_chengjiao_people, jsonfields::text(chosen.first().value(QStringLiteral("name"))));
    // The id is what gets submitted; the name on the button is for reading only.
    m_staffId = RecordId::of(chosen.first().value(QStringLiteral("id")));
}

void AnxuanChengJiaoAddWidget::submitClick()
{
    bool ok = false;
    // Ten thousand yuan to whole yuan exactly: 85.5 gives 855000.
    const qint64 yuan = pushportal::yuanOfWan(ui->lineEdit_price->text(), &ok);
    const QString date = ui->pushButton_chengjiao_date->text();
    // The agent is judged by the stored id, not by the button's text.
    if (!m_staffId.isValid()) {
        warnAt(ui->pushButton_chengjiao_people, QStringLiteral("请选择成交员工"));
        return;
    }
    // ok is false for an empty or unreadable price and for more than four decimals, such as
    // 85.12345. Zero and negative prices parse, so they are refused separately.
    if (!ok || yuan <= 0) {
        warnAt(ui->lineEdit_price, QStringLiteral("请填写最终成交价格"));
        return;
    }
    // An unpicked day is recognised by the placeholder's wording, so this text must stay equal to
    // the one the form puts on the button.
    if (date.isEmpty() || date == QStringLiteral("请选择")) {
        warnAt(ui->pushButton_chengjiao_date, QStringLiteral("请填写成交日期"));
        return;
    }
    auto *request = FormSender(this).once().post(api::anxuan_housechengjiao,
                                                 FormBody()
                                                     .add("sid", m_staffId)
                                                     .add("chengjiaotime", date)
                                                     .add("chengjiaoprice", QString::number(yuan))
                                                     .add("id", m_listingId));
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, &AnxuanChengJiaoAddWidget::submitSuccess);
}
