#include "contract/steps/StepItemView.h"

#include "core/JsonFields.h"
#include "widgets/controls/OmitLabel.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char kGreyButton[] = "border-radius:3px;border:1px solid rgb(130,130,130);color: rgb(130,130,130);";
const char kGreenButton[] = "border-radius:3px;border:1px solid rgb(73, 200, 166);color: rgb(73, 200, 166);";
const char kRedButton[] = "border-radius:3px;border:1px solid rgb(255,0,0);color: rgb(255,0,0);";
const char kOpenIcon[] = "border-image: url(:/res/qq.png);";
const char kBookedIcon[] = "border-image: url(:/res/icon_tag_unchecked.png);";
const char kDoneIcon[] = "border-image: url(:/res/icon_tag_checked.png);";

OmitLabel *stepLine(QWidget *parent, const QString &name)
{
    auto *label = new OmitLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);"));
    return label;
}

// An appointment time as the booking form shows it, minutes padded ("2:07",
// not "2:7"); a text that is no such time is shown as it came.
QString appointmentText(const QString &text)
{
    const QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy-M-d H:m"));
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd H:mm")) : text;
}

} // namespace

StepItemView::StepItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StepItemView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#StepItemView{background:white;} QWidget{font: 13px \"微软雅黑\";}"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 10, 0);
    row->setSpacing(0);

    auto *left = new QWidget(this);
    left->setFixedWidth(50);
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(0);
    label_step = new QLabel(left);
    label_step->setObjectName(QStringLiteral("label_step"));
    label_step->setFixedSize(20, 20);
    label_step->setStyleSheet(QString::fromLatin1(kOpenIcon));
    auto *line = new QWidget(left);
    line->setFixedWidth(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background-color: rgb(235, 235, 235);"));
    leftColumn->addSpacing(5);
    leftColumn->addWidget(label_step, 0, Qt::AlignHCenter);
    leftColumn->addWidget(line, 1, Qt::AlignHCenter);
    row->addWidget(left);

    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 8);
    right->setSpacing(2);
    auto *titleLine = new QHBoxLayout;
    label_title = new QLabel(this);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setTextFormat(Qt::PlainText);
    label_title->setStyleSheet(QStringLiteral("color: rgb(12, 145, 235);"));
    label_time = new QLabel(this);
    label_time->setObjectName(QStringLiteral("label_time"));
    label_time->setTextFormat(Qt::PlainText);
    label_time->setStyleSheet(QStringLiteral("color: rgb(120, 120, 120);font-size:12px;"));
    pushButton_cancel = new QPushButton(QStringLiteral("撤销"), this);
    pushButton_cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    pushButton_cancel->setCursor(Qt::PointingHandCursor);
    pushButton_cancel->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);border:0px;"));
    pushButton_cancel->hide();
    titleLine->addWidget(label_title);
    titleLine->addStretch();
    titleLine->addWidget(label_time);
    titleLine->addWidget(pushButton_cancel);
    auto *titleHost = new QWidget(this);
    titleHost->setMaximumHeight(30);
    titleLine->setContentsMargins(0, 0, 0, 0);
    titleHost->setLayout(titleLine);
    right->addWidget(titleHost);

    widget_message = new QWidget(this);
    widget_message->setObjectName(QStringLiteral("widget_message"));
    auto *message = new QVBoxLayout(widget_message);
    message->setContentsMargins(0, 0, 0, 0);
    message->setSpacing(2);
    label_people = stepLine(widget_message, QStringLiteral("label_people"));
    label_yuYueTime = stepLine(widget_message, QStringLiteral("label_yuYueTime"));
    label_address = stepLine(widget_message, QStringLiteral("label_address"));
    label_remark = new QLabel(widget_message);
    label_remark->setObjectName(QStringLiteral("label_remark"));
    label_remark->setTextFormat(Qt::PlainText);
    label_remark->setWordWrap(true);
    label_remark->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);"));
    for (QLabel *label : {static_cast<QLabel *>(label_people), static_cast<QLabel *>(label_yuYueTime),
                          static_cast<QLabel *>(label_address), label_remark})
        message->addWidget(label);
    right->addWidget(widget_message);

    label_hulue = stepLine(this, QStringLiteral("label_hulue"));
    label_hulue->setMaximumHeight(30);
    label_hulue->hide();
    right->addWidget(label_hulue);
    label_caozuoren = stepLine(this, QStringLiteral("label_caozuoren"));
    label_caozuoren->setMaximumHeight(30);
    label_caozuoren->hide();
    right->addWidget(label_caozuoren);

    widget_btn = new QWidget(this);
    widget_btn->setObjectName(QStringLiteral("widget_btn"));
    widget_btn->setMaximumHeight(40);
    auto *buttonRow = new QHBoxLayout(widget_btn);
    buttonRow->setContentsMargins(0, 5, 0, 5);
    buttonRow->setSpacing(10);
    const QString texts[3] = {QStringLiteral("预约办理"), QStringLiteral("重新预约"), QStringLiteral("忽略此步")};
    const char *styles[3] = {kGreenButton, kGreyButton, kGreyButton};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QToolButton(widget_btn);
        button->setObjectName(QStringLiteral("toolButton_btn_%1").arg(i + 1));
        button->setText(texts[i]);
        button->setStyleSheet(QString::fromLatin1(styles[i]));
        button->setMaximumHeight(22);
        button->setCursor(Qt::PointingHandCursor);
        buttonRow->addWidget(button);
        buttons[i] = button;
        connect(button, &QToolButton::clicked, this, [this, button] { emit btnClick(button->text()); });
    }
    buttonRow->addStretch();
    right->addWidget(widget_btn);
    row->addLayout(right, 1);

    connect(pushButton_cancel, &QPushButton::clicked, this, [this] {
        if (!stepData.isEmpty())
            emit cancleClick(RecordId::of(stepData.value(QStringLiteral("id"))));
    });
}

QToolButton *StepItemView::actionButton(int index) const
{
    return index >= 1 && index <= 3 ? buttons[index - 1] : nullptr;
}

void StepItemView::setData(const QVariantMap &data)
{
    stepData = data;
    pushButton_cancel->setVisible(editable && jsonfields::flag(stepData.value(QStringLiteral("chexiao"))));
    stateShow();
    fillContent();
}

void StepItemView::setEditable(bool value)
{
    editable = value;
    setEnabled(value);
    pushButton_cancel->setVisible(editable && jsonfields::flag(stepData.value(QStringLiteral("chexiao"))));
    stateShow();
}

void StepItemView::stateShow()
{
    const int state = jsonfields::number(stepData.value(QStringLiteral("state")));
    auto look = [this](const char *icon, const QString &one, const char *oneStyle, const QString &two) {
        label_step->setStyleSheet(QString::fromLatin1(icon));
        buttons[0]->setText(one);
        buttons[0]->setStyleSheet(QString::fromLatin1(oneStyle));
        buttons[1]->setText(two);
        buttons[1]->setStyleSheet(QString::fromLatin1(kGreyButton));
        buttons[2]->setText(QStringLiteral("忽略此步"));
        buttons[2]->setStyleSheet(QString::fromLatin1(kGreyButton));
    };
    const QString appointUser = jsonfields::text(stepData.value(QStringLiteral("appointuser")));
    switch (state) {
    case 0:
        look(kOpenIcon, QStringLiteral("预约办理"), kGreenButton, QStringLiteral("点击完成"));
        widget_message->hide();
        label_hulue->hide();
        widget_btn->setVisible(editable);
        break;
    case 1:
        look(kBookedIcon, QStringLiteral("点击完成"), kRedButton, QStringLiteral("重新预约"));
        widget_message->show();
        label_hulue->hide();
        widget_btn->setVisible(editable);
        break;
    case 2:
        label_step->setStyleSheet(QString::fromLatin1(kDoneIcon));
        widget_btn->hide();
        if (!jsonfields::text(stepData.value(QStringLiteral("address"))).isEmpty()) {
            widget_message->show();
            label_hulue->hide();
        } else {
            widget_message->hide();
            label_hulue->setOmitText(QStringLiteral("此步骤已完成(%1)").arg(appointUser));
            label_hulue->show();
        }
        break;
    case 3:
        label_step->setStyleSheet(QString::fromLatin1(kDoneIcon));
        widget_btn->hide();
        widget_message->hide();
        label_hulue->setOmitText(QStringLiteral("此步骤已忽略(%1)").arg(appointUser));
        label_hulue->show();
        break;
    default:
        // An unknown state keeps the look the row was built with.
        widget_message->show();
        label_hulue->hide();
        widget_btn->setVisible(editable);
        break;
    }
}

void StepItemView::fillContent()
{
    auto field = [this](const char *key) { return jsonfields::text(stepData.value(QString::fromLatin1(key))); };
    label_title->setText(field("stepname") + field("stepcount"));
    label_time->setText(field("overtime"));
    label_people->setOmitText(QStringLiteral("办证员：%1").arg(field("appointuser")));
    label_yuYueTime->setOmitText(QStringLiteral("预约：%1").arg(appointmentText(field("appointtime"))));
    label_address->setOmitText(QStringLiteral("地址：%1").arg(field("address")));
    label_remark->setText(QStringLiteral("备注：%1").arg(field("remark")));
    const QString operatorName = field("caozuouser");
    if (operatorName.isEmpty()) {
        label_caozuoren->hide();
    } else {
        label_caozuoren->setOmitText(QStringLiteral("操作人：%1").arg(operatorName));
        label_caozuoren->show();
    }
}
