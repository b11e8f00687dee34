#include "AddGoOutWidget.h"
#include "core/JsonFields.h"
#include "ui_AddGoOutWidget.h"

#include "OutingKit.h"

#include <QJsonObject>

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/FieldRules.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseSqlObject.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/FieldRefusal.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"
#include "personal/daywork/DayWorkPeople.h"
#include "widgets/pickers/DayWorkChooseSendPeopleWidget.h"

#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace {

const char kTimeFormat[] = "yyyy-M-d H:m";

QString reviewKey()
{
    return userKey + QStringLiteral("_goout_review");
}

QString copyKey()
{
    return userKey + QStringLiteral("_goout_copy");
}

} // namespace

AddGoOutWidget::AddGoOutWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AddGoOutWidget>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    for (QWidget *box : {ui->fieldBox_startDate, ui->fieldBox_endDate, ui->fieldBox_shenPi, ui->fieldBox_chaoSong})
        box->setAttribute(Qt::WA_StyledBackground);
    ui->pushButton_startDate_right->setIcon(QIcon(QStringLiteral(":/res/icon_calendar.png")));
    ui->pushButton_endDate_right->setIcon(QIcon(QStringLiteral(":/res/icon_calendar.png")));
    ui->label_headImage->setBackgroundImage(QStringLiteral(":/res/icon_img_header.png"));
    pushButton_startDate = ui->pushButton_startDate;
    pushButton_endDate = ui->pushButton_endDate;
    comboBox = ui->comboBox;
    textEdit = ui->textEdit;
    limitText(textEdit, 500, QStringLiteral("外出事项"));
    pushButton_shenPiPeople = ui->pushButton_shenPiPeople;
    pushButton_chaoSongPeople = ui->pushButton_chaoSongPeople;
    label_nodata = ui->label_nodata;
    widget_currentGoOut = ui->widget_currentGoOut;
    label_headImage = ui->label_headImage;
    label_name = ui->label_name;
    label_up = ui->label_up;
    label_down = ui->label_down;
    label_time = ui->label_time;

    defalutValueSet();
    widget_currentGoOut->hide();
    label_nodata->show();
    downloadCurrentGoOut();
    comboBox->setComboItemHeight(30);
    const QDateTime now = QDateTime::currentDateTime();
    pushButton_startDate->setText(now.toString(QLatin1String(kTimeFormat)));
    pushButton_endDate->setText(now.addSecs(7200).toString(QLatin1String(kTimeFormat)));

    connect(pushButton_startDate, &QPushButton::clicked, this, [this] { dateChoose(1); });
    servedByItsField(ui->pushButton_startDate_right, pushButton_startDate);
    connect(pushButton_endDate, &QPushButton::clicked, this, [this] { dateChoose(2); });
    servedByItsField(ui->pushButton_endDate_right, pushButton_endDate);
    connect(pushButton_shenPiPeople, &QPushButton::clicked, this, &AddGoOutWidget::chooseReviewPeople);
    servedByItsField(ui->pushButton_shenPiPeople_right, pushButton_shenPiPeople);
    connect(pushButton_chaoSongPeople, &QPushButton::clicked, this, &AddGoOutWidget::chooseCopyPeople);
    servedByItsField(ui->pushButton_chaoSongPeople_right, pushButton_chaoSongPeople);
    connect(ui->submitButton, &QPushButton::clicked, this, &AddGoOutWidget::submitData);
    connect(ui->pushButton_end, &QPushButton::clicked, this, &AddGoOutWidget::endGoOut);
}

AddGoOutWidget::~AddGoOutWidget() = default;

void AddGoOutWidget::defalutValueSet()
{
    BaseSqlObject json;
    m_approvers = json.jsonToMapVector(readConfig(reviewKey()));
    m_copies = json.jsonToMapVector(readConfig(copyKey()));
    daywork::showPeopleOn(pushButton_shenPiPeople, m_approvers);
    daywork::showPeopleOn(pushButton_chaoSongPeople, m_copies);
}

void AddGoOutWidget::setApprovers(const QList<QVariantMap> &people)
{
    m_approvers = people;
    daywork::showPeopleOn(pushButton_shenPiPeople, m_approvers);
}

void AddGoOutWidget::setCopies(const QList<QVariantMap> &people)
{
    m_copies = people;
    daywork::showPeopleOn(pushButton_chaoSongPeople, m_copies);
}

void AddGoOutWidget::setTimeText(int which, const QString &text)
{
    (which == 1 ? pushButton_startDate : pushButton_endDate)->setText(text);
}

void AddGoOutWidget::dateChoose(int which)
{
    const QDateTime shown = QDateTime::fromString(
        (which == 1 ? pushButton_startDate : pushButton_endDate)->text(), QLatin1String(kTimeFormat));
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(462, 262);
    popup->showWidget(QStringLiteral("选择日期"));
    auto *chooser = new CustomDateChooseWidghet(this);
    popup->insertContent(0, chooser);
    popup->show();
    chooser->setDateTime(shown);
    connect(chooser, &CustomDateChooseWidghet::resultDate, this, [this, popup, which](const QString &date) {
        popup->closeWidget();
        setTimeText(which == 1 ? 1 : 2, date);
    });
}

void AddGoOutWidget::downloadCurrentGoOut()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &AddGoOutWidget::deal_GoOutData);
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        // A refusal the request showed itself is not told again.
        showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()), "current");
    });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::workcenter_mywaichu, QByteArray());
}

void AddGoOutWidget::deal_GoOutData(const QJsonValue &value)
{
    // No outing runs: the server answers null (or no object at all). A
    // record whose parts have another shape keeps what is shown, and says so.
    if (value.isObject() && !outings::isOutingRecord(jsonfields::record(value))) {
        tellWrongShapeOn(this, "current");
        return;
    }
    clearRequestFailureOn(this, "current");
    if (!value.isObject()) {
        widget_currentGoOut->hide();
        label_nodata->show();
        return;
    }
    widget_currentGoOut->show();
    label_nodata->hide();
    m_current = jsonfields::record(value).toVariantMap();
    const QVariantMap user = jsonfields::record(m_current.value(QStringLiteral("user")));
    const QString photo = jsonfields::text(user.value(QStringLiteral("headerphoto")));
    if (!photo.isEmpty())
        label_headImage->setBackgroundImage(photo, true, 20);
    label_name->setText(jsonfields::text(user.value(QStringLiteral("name"))));
    label_up->setText(outings::timeAndCause(jsonfields::text(m_current.value(QStringLiteral("wtime"))),
                                            jsonfields::text(m_current.value(QStringLiteral("shiyou")))));
    label_down->setText(jsonfields::text(m_current.value(QStringLiteral("remark"))));
    label_time->setText(jsonfields::text(m_current.value(QStringLiteral("status"))));
}

void AddGoOutWidget::endGoOut()
{
    if (m_current.isEmpty() || m_ending)
        return;
    auto *box = new AlertWidget(this);
    box->setSureText(QStringLiteral("结束"));
    const RecordId id = RecordId::of(m_current.value(QStringLiteral("id")));
    connect(box, &AlertWidget::sureClick, this, [this, id] {
        auto *request =
            FormSender(this, &m_ending).coverOn(nullptr).post(api::workcenter_waichuover, FormBody().add("id", id));
        if (request)
            connect(request, &NetRequestObjecet::loadSuccess, this, &AddGoOutWidget::endGoOutSuccess);
    });
    box->showMessage(QStringLiteral("您确定要结束当前外出吗？"), 2, 1);
}

void AddGoOutWidget::endGoOutSuccess()
{
    downloadCurrentGoOut();
    showTip(QStringLiteral("结束外出成功！"));
}

void AddGoOutWidget::chooseReviewPeople()
{
    choosePeople(1);
}

void AddGoOutWidget::chooseCopyPeople()
{
    choosePeople(2);
}

void AddGoOutWidget::choosePeople(int type)
{
    const daywork::PeopleKind kind = type == 1 ? daywork::Approvers : daywork::Copies;
    daywork::choosePeople(this, kind, type == 1 ? m_approvers : m_copies, 362, [this, type](const QList<QVariantMap> &chosen) {
        if (type == 1)
            setApprovers(chosen);
        else
            setCopies(chosen);
    });
}

void AddGoOutWidget::submitData()
{
    if (m_sending)
        return;
    const QString startText = pushButton_startDate->text();
    const QString endText = pushButton_endDate->text();
    const QDateTime start = QDateTime::fromString(startText, QLatin1String(kTimeFormat));
    const QDateTime end = QDateTime::fromString(endText, QLatin1String(kTimeFormat));
    if (m_approvers.isEmpty()) {
        warnAt(pushButton_shenPiPeople, QStringLiteral("请选择审批人！"));
        return;
    }
    // The end is what a user mends: the start was chosen first.
    if (refuse(fieldRefusal(pushButton_endDate, fieldrules::timeOrderProblem(start, end))))
        return;
    const QByteArray body = FormBody()
                                .add("shenpi", daywork::peopleIds(m_approvers))
                                .add("chaosong", daywork::peopleIds(m_copies))
                                .add("shiyou", comboBox->currentText())
                                .add("remark", textEdit->toPlainText())
                                .add("starttime", startText)
                                .add("endtime", endText);
    NetRequestObjecet *request = FormSender(this, &m_sending).post(api::workcenter_waichuadd, body);
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, &AddGoOutWidget::submitSuccess);
    BaseSqlObject json;
    writeConfig(reviewKey(), json.mapVectorToJson(m_approvers));
    writeConfig(copyKey(), json.mapVectorToJson(m_copies));
}

void AddGoOutWidget::submitSuccess()
{
    emit addSuccess();
}
