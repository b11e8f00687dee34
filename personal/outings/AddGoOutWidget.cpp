#include "AddGoOutWidget.h"

#include "OutingKit.h"

#include <QJsonObject>

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseSqlObject.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/kit/FormSender.h"
#include "widgets/kit/LatestRequest.h"
#include "widgets/kit/QProgressIndicator.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"
#include "widgets/pickers/DayWorkChooseSendPeopleWidget.h"

#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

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

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedWidth(85);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A bordered field: a flat button with left-aligned text and a side button.
QWidget *pickerField(QPushButton *main, QPushButton *side, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("fieldBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("QWidget#fieldBox{border:1px solid rgb(221,221,221);}"));
    box->setMinimumSize(160, 40);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    main->setParent(box);
    // Many names are cut to the field rather than widening the page.
    main->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    main->setCursor(Qt::PointingHandCursor);
    main->setStyleSheet(QStringLiteral("QPushButton{border:none;text-align:left;padding-left:8px;}"));
    side->setParent(box);
    side->setMaximumWidth(40);
    side->setMinimumWidth(40);
    side->setCursor(Qt::PointingHandCursor);
    row->addWidget(main, 1);
    row->addWidget(side);
    return box;
}

} // namespace

AddGoOutWidget::AddGoOutWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AddGoOutWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#AddGoOutWidget{background:white;}QWidget{font:14px \"微软雅黑\";"
                                 "color:rgb(60, 60, 60);}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(65, 20, 65, 15);
    column->setSpacing(15);

    auto *timeRow = new QHBoxLayout;
    timeRow->addWidget(caption(QStringLiteral("外出时间:"), this));
    pushButton_startDate = new QPushButton;
    pushButton_startDate->setObjectName(QStringLiteral("pushButton_startDate"));
    auto *startIcon = new QPushButton;
    startIcon->setObjectName(QStringLiteral("pushButton_startDate_right"));
    startIcon->setIcon(QIcon(QStringLiteral(":/res/icon_calendar.png")));
    startIcon->setFlat(true);
    timeRow->addWidget(pickerField(pushButton_startDate, startIcon, this), 1);
    auto *dash = new QLabel(QStringLiteral("—"), this);
    dash->setMaximumWidth(30);
    dash->setAlignment(Qt::AlignCenter);
    timeRow->addWidget(dash);
    pushButton_endDate = new QPushButton;
    pushButton_endDate->setObjectName(QStringLiteral("pushButton_endDate"));
    auto *endIcon = new QPushButton;
    endIcon->setObjectName(QStringLiteral("pushButton_endDate_right"));
    endIcon->setIcon(QIcon(QStringLiteral(":/res/icon_calendar.png")));
    endIcon->setFlat(true);
    timeRow->addWidget(pickerField(pushButton_endDate, endIcon, this), 1);
    column->addLayout(timeRow);

    auto *causeRow = new QHBoxLayout;
    causeRow->addWidget(caption(QStringLiteral("事由:"), this));
    comboBox = new CustomComboBox(this);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setFixedHeight(40);
    comboBox->addItems({QStringLiteral("看房"), QStringLiteral("精耕"), QStringLiteral("驻守"), QStringLiteral("办证"),
                        QStringLiteral("贷款"), QStringLiteral("跟单"), QStringLiteral("其他")});
    comboBox->setStyleSheet(QStringLiteral("QComboBox{border:1px solid rgb(221,221,221);padding-left:10px;}"));
    causeRow->addWidget(comboBox, 1);
    column->addLayout(causeRow);

    auto *matterRow = new QHBoxLayout;
    auto *matterCaption = caption(QStringLiteral("外出事项:"), this);
    matterCaption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    matterRow->addWidget(matterCaption);
    textEdit = new QTextEdit(this);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setAcceptRichText(false);
    textEdit->setFixedHeight(120);
    textEdit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    matterRow->addWidget(textEdit, 1);
    column->addLayout(matterRow);

    auto peopleRow = [this, column](const QString &text, QPushButton **main, const char *name, const char *sideName) {
        auto *row = new QHBoxLayout;
        auto *label = caption(text, this);
        label->setTextFormat(Qt::RichText);
        row->addWidget(label);
        *main = new QPushButton(QStringLiteral("请选择"));
        (*main)->setObjectName(QLatin1String(name));
        auto *plus = new QPushButton(QStringLiteral("+"));
        plus->setObjectName(QLatin1String(sideName));
        plus->setStyleSheet(QStringLiteral("QPushButton{border:none;background:rgb(240,240,240);font:18px;}"));
        row->addWidget(pickerField(*main, plus, this), 1);
        column->addLayout(row);
        return plus;
    };
    QPushButton *reviewPlus = peopleRow(QStringLiteral("审批人:<span style=\"color:red;\">*</span>"),
                                        &pushButton_shenPiPeople, "pushButton_shenPiPeople",
                                        "pushButton_shenPiPeople_right");
    QPushButton *copyPlus =
        peopleRow(QStringLiteral("抄送人:"), &pushButton_chaoSongPeople, "pushButton_chaoSongPeople",
                  "pushButton_chaoSongPeople_right");

    auto *submit = new QPushButton(QStringLiteral("提交"), this);
    submit->setObjectName(QStringLiteral("submitButton"));
    submit->setFixedHeight(40);
    submit->setMaximumWidth(210);
    submit->setMinimumWidth(180);
    submit->setCursor(Qt::PointingHandCursor);
    submit->setStyleSheet(QStringLiteral("background-color:rgb(12, 145, 235);color:white;font:16px;"
                                         "border-radius:20px;"));
    column->addWidget(submit, 0, Qt::AlignHCenter);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color:rgb(221,221,221);"));
    column->addWidget(line);
    auto *running = new QLabel(QStringLiteral("正在进行："), this);
    running->setObjectName(QStringLiteral("label_2"));
    column->addWidget(running);
    label_nodata = new QLabel(QStringLiteral("暂无信息"), this);
    label_nodata->setObjectName(QStringLiteral("label_nodata"));
    column->addWidget(label_nodata);
    widget_currentGoOut = new QWidget(this);
    widget_currentGoOut->setObjectName(QStringLiteral("widget_currentGoOut"));
    auto *panel = new QGridLayout(widget_currentGoOut);
    panel->setContentsMargins(0, 0, 0, 0);
    label_headImage = new ImageShowLabel(widget_currentGoOut);
    label_headImage->setObjectName(QStringLiteral("label_headImage"));
    label_headImage->setFixedSize(40, 40);
    label_headImage->setBackgroundImage(QStringLiteral(":/res/icon_img_header.png"));
    label_name = new QLabel(widget_currentGoOut);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setTextFormat(Qt::PlainText);
    label_name->setStyleSheet(QStringLiteral("font:bold 16px;"));
    label_time = new QLabel(QStringLiteral("0分"), widget_currentGoOut);
    label_time->setObjectName(QStringLiteral("label_time"));
    label_time->setTextFormat(Qt::PlainText);
    label_time->setStyleSheet(QStringLiteral("color:red;"));
    auto *end = new QPushButton(QStringLiteral("结束"), widget_currentGoOut);
    end->setObjectName(QStringLiteral("pushButton_end"));
    end->setFixedSize(65, 25);
    end->setCursor(Qt::PointingHandCursor);
    end->setStyleSheet(QStringLiteral("QPushButton{color:rgb(12, 147, 240);border:1px solid rgb(12, 147, 240);"
                                      "border-radius:3px;}QPushButton:hover{color:white;"
                                      "background:rgb(12, 147, 240);}"));
    label_up = new QLabel(widget_currentGoOut);
    label_up->setObjectName(QStringLiteral("label_up"));
    label_up->setTextFormat(Qt::RichText);
    auto *matter = new QLabel(QStringLiteral("外出事项："), widget_currentGoOut);
    matter->setObjectName(QStringLiteral("label_3"));
    label_down = new QLabel(widget_currentGoOut);
    label_down->setObjectName(QStringLiteral("label_down"));
    label_down->setTextFormat(Qt::PlainText);
    label_down->setWordWrap(true);
    label_down->setStyleSheet(QStringLiteral("color:#e0a516;"));
    panel->addWidget(label_headImage, 0, 0, 3, 1, Qt::AlignTop);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(label_name);
    nameRow->addStretch();
    nameRow->addWidget(label_time);
    nameRow->addWidget(end);
    panel->addLayout(nameRow, 0, 1);
    panel->addWidget(label_up, 1, 1);
    auto *matterLine = new QHBoxLayout;
    matterLine->addWidget(matter, 0, Qt::AlignTop);
    matterLine->addWidget(label_down, 1);
    panel->addLayout(matterLine, 2, 1);
    column->addWidget(widget_currentGoOut);
    column->addStretch();

    defalutValueSet();
    widget_currentGoOut->hide();
    label_nodata->show();
    downloadCurrentGoOut();
    comboBox->setComboItemHeight(30);
    const QDateTime now = QDateTime::currentDateTime();
    pushButton_startDate->setText(now.toString(QLatin1String(kTimeFormat)));
    pushButton_endDate->setText(now.addSecs(7200).toString(QLatin1String(kTimeFormat)));

    connect(pushButton_startDate, &QPushButton::clicked, this, [this] { dateChoose(1); });
    connect(startIcon, &QPushButton::clicked, this, [this] { dateChoose(1); });
    connect(pushButton_endDate, &QPushButton::clicked, this, [this] { dateChoose(2); });
    connect(endIcon, &QPushButton::clicked, this, [this] { dateChoose(2); });
    connect(pushButton_shenPiPeople, &QPushButton::clicked, this, &AddGoOutWidget::chooseReviewPeople);
    connect(reviewPlus, &QPushButton::clicked, this, &AddGoOutWidget::chooseReviewPeople);
    connect(pushButton_chaoSongPeople, &QPushButton::clicked, this, &AddGoOutWidget::chooseCopyPeople);
    connect(copyPlus, &QPushButton::clicked, this, &AddGoOutWidget::chooseCopyPeople);
    connect(submit, &QPushButton::clicked, this, &AddGoOutWidget::submitData);
    connect(end, &QPushButton::clicked, this, &AddGoOutWidget::endGoOut);
}

void AddGoOutWidget::defalutValueSet()
{
    BaseSqlObject json;
    m_approvers = json.jsonToMapVector(readConfig(reviewKey()));
    m_copies = json.jsonToMapVector(readConfig(copyKey()));
    pushButton_shenPiPeople->setText(outings::namesText(m_approvers));
    pushButton_chaoSongPeople->setText(outings::namesText(m_copies));
}

void AddGoOutWidget::setApprovers(const QList<QVariantMap> &people)
{
    m_approvers = people;
    pushButton_shenPiPeople->setText(outings::namesText(m_approvers));
}

void AddGoOutWidget::setCopies(const QList<QVariantMap> &people)
{
    m_copies = people;
    pushButton_chaoSongPeople->setText(outings::namesText(m_copies));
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
    connect(request, &NetRequestObjecet::loadFail, this, [this](int code) {
        showRequestFailureOn(this, requestFailureReason(code, QString()), "current");
    });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::workcenter_mywaichu, QByteArray());
}

void AddGoOutWidget::deal_GoOutData(const QJsonValue &value)
{
    // No outing runs: the server answers null (or no object at all). A
    // record whose parts have another shape keeps what is shown, and says so.
    if (value.isObject() && !outings::isOutingRecord(value.toObject())) {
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
    m_current = value.toObject().toVariantMap();
    const QVariantMap user = m_current.value(QStringLiteral("user")).toMap();
    const QString photo = user.value(QStringLiteral("headerphoto")).toString();
    if (!photo.isEmpty())
        label_headImage->setBackgroundImage(photo, true, 20);
    label_name->setText(user.value(QStringLiteral("name")).toString());
    label_up->setText(outings::timeAndCause(m_current.value(QStringLiteral("wtime")).toString(),
                                            m_current.value(QStringLiteral("shiyou")).toString()));
    label_down->setText(m_current.value(QStringLiteral("remark")).toString());
    label_time->setText(m_current.value(QStringLiteral("status")).toString());
}

void AddGoOutWidget::endGoOut()
{
    if (m_current.isEmpty() || m_ending)
        return;
    auto *box = new AlertWidget(this);
    box->setSureText(QStringLiteral("结束"));
    const int id = m_current.value(QStringLiteral("id")).toInt();
    connect(box, &AlertWidget::sureClick, this, [this, id] {
        if (m_ending)
            return;
        m_ending = true;
        auto *request = new NetRequestObjecet(this);
        connect(request, &NetRequestObjecet::loadSuccess, this, &AddGoOutWidget::endGoOutSuccess);
        warnOnRequestFailure(request);
        connect(request, &NetRequestObjecet::loadFinish, this, [this, request] {
            m_ending = false;
            request->deleteLater();
        });
        request->download(api::workcenter_waichuover, FormBody().add("id", id));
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
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(362, 662);
    popup->showWidget(type == 1 ? QStringLiteral("选择审批人") : QStringLiteral("选择抄送人"));
    auto *picker = new DayWorkChooseSendPeopleWidget(this);
    popup->insertContent(0, picker);
    popup->show();
    connect(picker, &DayWorkChooseSendPeopleWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(picker, &DayWorkChooseSendPeopleWidget::backChooseResult, this, [this, type](const QList<QVariantMap> &chosen) {
        if (type == 1)
            setApprovers(chosen);
        else
            setCopies(chosen);
    });
    picker->initChooseData(type == 1 ? m_approvers : m_copies, type == 1, 0, 0);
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
        showWarning(QStringLiteral("请选择审批人！"));
        return;
    }
    if (end < start) {
        showWarning(QStringLiteral("开始时间不能晚于结束时间！"));
        return;
    }
    const QByteArray body = FormBody()
                                .add("shenpi", outings::idsText(m_approvers))
                                .add("chaosong", outings::idsText(m_copies))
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
