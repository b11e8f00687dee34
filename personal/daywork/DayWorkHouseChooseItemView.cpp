#include "DayWorkHouseChooseItemView.h"

#include "widgets/controls/OmitLabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

DayWorkHouseChooseItemView::DayWorkHouseChooseItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DayWorkHouseChooseItemView"));
    setFixedHeight(60);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("widget"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("QWidget{\nbackground-color: rgb(255, 255, 255);\nfont: 14px \"微软雅黑\";\n}\n"
                                       "QWidget#widget{\nborder-bottom:1px solid rgb(221,221,221);\n}"));
    outer->addWidget(body);
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(10, 0, 10, 0);
    checkBox = new QCheckBox(body);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    checkBox->setMaximumWidth(30);
    checkBox->setCursor(Qt::PointingHandCursor);
    checkBox->setStyleSheet(QStringLiteral("QCheckBox::indicator{width:30px;height:30px;}"
                                           "QCheckBox::indicator:unchecked{image:url(:/res/icon_tag_unchecked.png);}"
                                           "QCheckBox::indicator:checked{image:url(:/res/icon_tag_checked.png);}"));
    row->addWidget(checkBox);
    auto *texts = new QWidget(body);
    texts->setObjectName(QStringLiteral("widget_2"));
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 5, 0, 5);
    column->setSpacing(0);
    label_title = new QLabel(QStringLiteral("小区名"), texts);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setTextFormat(Qt::RichText);
    label_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_des = new OmitLabel(texts);
    label_des->setObjectName(QStringLiteral("label_des"));
    label_des->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);"));
    label_des->setText(QStringLiteral("信息"));
    column->addWidget(label_title, 3);
    column->addWidget(label_des, 2);
    row->addWidget(texts, 1);
    connect(checkBox, &QCheckBox::stateChanged, this, &DayWorkHouseChooseItemView::tickChanged);
}

void DayWorkHouseChooseItemView::setItemData(int id, const QString &title, const QString &info, bool ticked)
{
    houseId = id;
    label_title->setText(title);
    label_des->setOmitText(info, QString());
    label_des->setVisible(!info.isEmpty());
    checkBox->setChecked(ticked);
}

void DayWorkHouseChooseItemView::disableChoose()
{
    clickOnly = true;
    checkBox->setEnabled(false);
}

bool DayWorkHouseChooseItemView::isTicked() const
{
    return checkBox->isChecked();
}

QString DayWorkHouseChooseItemView::titleText() const
{
    return label_title->text();
}

QString DayWorkHouseChooseItemView::infoText() const
{
    return label_des->fullText();
}

bool DayWorkHouseChooseItemView::infoShown() const
{
    return !label_des->isHidden();
}

void DayWorkHouseChooseItemView::tickChanged(int state)
{
    if (houseId <= 0)
        return;
    if (state == Qt::Checked)
        emit chooseID(houseId);
    else
        emit removeID(houseId);
}

void DayWorkHouseChooseItemView::mousePressEvent(QMouseEvent *event)
{
    if (houseId > 0)
        emit clickItem();
    if (!clickOnly)
        checkBox->toggle();
    QWidget::mousePressEvent(event);
}
