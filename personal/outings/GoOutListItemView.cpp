#include "GoOutListItemView.h"

#include "OutingKit.h"

#include "widgets/kit/AlertWidget.h"
#include "widgets/media/ImageShowLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const char kBlue[] = "QPushButton{color:rgb(12, 147, 240);border:1px solid rgb(12, 147, 240);padding:0 15px;"
                     "border-radius:3px;}QPushButton:hover{color:white;background:rgb(12, 147, 240);}";
const char kGrey[] = "QPushButton{color:rgb(121, 121, 121);border:0px;padding:0 15px;border-radius:3px;}";
const char kRed[] = "QPushButton{color:rgb(255, 0, 0);border:1px solid rgb(255, 0, 0);padding:0 15px;"
                    "border-radius:3px;}QPushButton:hover{color:white;background:rgb(255, 0, 0);}";

bool approverOf(const QVariantMap &record)
{
    const QVariant value = record.value(QStringLiteral("shenpiren"));
    return value.type() == QVariant::Bool ? value.toBool() : value.toInt() != 0;
}

} // namespace

GoOutListItemView::GoOutListItemView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GoOutListItemView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#GoOutListItemView{background:white;border-bottom:1px solid "
                                 "rgb(221,221,221);}QWidget{font:14px \"微软雅黑\";}"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(50, 10, 50, 10);
    label_headImage = new ImageShowLabel(this);
    label_headImage->setObjectName(QStringLiteral("label_headImage"));
    label_headImage->setFixedSize(40, 40);
    label_headImage->setBackgroundImage(QStringLiteral(":/res/icon_img_header.png"));
    grid->addWidget(label_headImage, 0, 0, 4, 1, Qt::AlignTop);
    auto *top = new QHBoxLayout;
    label_name = new QLabel(this);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setTextFormat(Qt::PlainText);
    label_name->setFixedHeight(40);
    label_name->setStyleSheet(QStringLiteral("font:bold 16px;"));
    label_time = new QLabel(QStringLiteral("0分"), this);
    label_time->setObjectName(QStringLiteral("label_time"));
    label_time->setTextFormat(Qt::PlainText);
    label_time->setStyleSheet(QStringLiteral("color:red;"));
    pushButton_left = new QPushButton(QStringLiteral("审批"), this);
    pushButton_left->setObjectName(QStringLiteral("pushButton_left"));
    pushButton_right = new QPushButton(QStringLiteral("驳回"), this);
    pushButton_right->setObjectName(QStringLiteral("pushButton_right"));
    for (QPushButton *button : {pushButton_left, pushButton_right}) {
        button->setFixedHeight(25);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QLatin1String(kBlue));
    }
    top->addWidget(label_name);
    top->addStretch();
    top->addWidget(label_time);
    top->addWidget(pushButton_left);
    top->addWidget(pushButton_right);
    grid->addLayout(top, 0, 1);
    label_up = new QLabel(this);
    label_up->setObjectName(QStringLiteral("label_up"));
    label_up->setTextFormat(Qt::RichText);
    label_up->setFixedHeight(30);
    grid->addWidget(label_up, 1, 1);
    auto *matter = new QHBoxLayout;
    auto *matterCaption = new QLabel(QStringLiteral("外出事项："), this);
    matterCaption->setObjectName(QStringLiteral("label_3"));
    matterCaption->setFixedHeight(30);
    label_down = new QLabel(this);
    label_down->setObjectName(QStringLiteral("label_down"));
    label_down->setTextFormat(Qt::PlainText);
    label_down->setWordWrap(true);
    label_down->setStyleSheet(QStringLiteral("color:#e0a516;"));
    matter->addWidget(matterCaption, 0, Qt::AlignTop);
    matter->addWidget(label_down, 1);
    grid->addLayout(matter, 2, 1);
    widget_nopass = new QWidget(this);
    widget_nopass->setObjectName(QStringLiteral("widget_nopass"));
    auto *reasonRow = new QHBoxLayout(widget_nopass);
    reasonRow->setContentsMargins(0, 0, 0, 0);
    auto *reasonCaption = new QLabel(QStringLiteral("驳回理由："), widget_nopass);
    reasonCaption->setObjectName(QStringLiteral("label_4"));
    reasonCaption->setFixedHeight(30);
    label_reason = new QLabel(widget_nopass);
    label_reason->setObjectName(QStringLiteral("label_reason"));
    label_reason->setTextFormat(Qt::PlainText);
    label_reason->setWordWrap(true);
    label_reason->setStyleSheet(QStringLiteral("color:red;"));
    reasonRow->addWidget(reasonCaption, 0, Qt::AlignTop);
    reasonRow->addWidget(label_reason, 1);
    grid->addWidget(widget_nopass, 3, 1);
    connect(pushButton_left, &QPushButton::clicked, this, &GoOutListItemView::pass);
    connect(pushButton_right, &QPushButton::clicked, this, &GoOutListItemView::noPass);
}

void GoOutListItemView::setData(const QVariantMap &record)
{
    m_record = record;
    const QVariantMap user = record.value(QStringLiteral("user")).toMap();
    const QString photo = user.value(QStringLiteral("headerphoto")).toString();
    if (!photo.isEmpty())
        label_headImage->setBackgroundImage(photo, true, 20);
    label_name->setText(user.value(QStringLiteral("name")).toString());
    label_up->setText(outings::timeAndCause(record.value(QStringLiteral("wtime")).toString(),
                                            record.value(QStringLiteral("shiyou")).toString()));
    label_down->setText(record.value(QStringLiteral("remark")).toString());
    const QString reason = record.value(QStringLiteral("reasons")).toString();
    widget_nopass->setVisible(!reason.isEmpty());
    label_reason->setText(reason);
    label_time->setText(record.value(QStringLiteral("waichusataut")).toInt() != 0
                            ? record.value(QStringLiteral("status")).toString()
                            : QStringLiteral("正在进行"));
    const bool approver = approverOf(record);
    switch (record.value(QStringLiteral("shenpistatus")).toInt()) {
    case 0:
        if (approver)
            break;
        pushButton_left->setText(QStringLiteral("待审批"));
        pushButton_left->setEnabled(false);
        pushButton_left->setStyleSheet(QLatin1String(kGrey));
        pushButton_right->hide();
        break;
    case 1:
        pushButton_left->setText(QStringLiteral("审批通过"));
        pushButton_left->setEnabled(false);
        pushButton_left->setStyleSheet(QLatin1String(kGrey));
        pushButton_right->hide();
        break;
    case 2:
        pushButton_left->setText(QStringLiteral("删除"));
        pushButton_left->setStyleSheet(QLatin1String(kRed));
        pushButton_right->hide();
        break;
    default:
        break;
    }
}

void GoOutListItemView::pass()
{
    const int id = m_record.value(QStringLiteral("id")).toInt();
    if (pushButton_left->text() == QStringLiteral("审批")) {
        if (!approverOf(m_record)) {
            showWarning(QStringLiteral("您不是该外出记录的审批人，无法审批！"));
            return;
        }
        emit passGoOut(id);
    } else if (pushButton_left->text() == QStringLiteral("删除")) {
        emit deleteGoOut(id);
    }
}

void GoOutListItemView::noPass()
{
    if (!approverOf(m_record)) {
        showWarning(QStringLiteral("您不是该外出记录的审批人，无法审批！"));
        return;
    }
    emit noPassGoOut(m_record.value(QStringLiteral("id")).toInt());
}
