#include "DayWorkFollowItemView.h"

#include "core/ReplyShape.h"
#include "widgets/media/ImageShowLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DayWorkFollowItemView::DayWorkFollowItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DayWorkFollowItemView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#DayWorkFollowItemView{background:white;}"));
    auto *row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(5);
    row->setContentsMargins(0, 0, 5, 0);
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("leftWidget"));
    left->setFixedWidth(50);
    left->setStyleSheet(QStringLiteral("border-radius:15px;"));
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(10, 5, 10, 0);
    photoLabel = new ImageShowLabel(left);
    photoLabel->setObjectName(QStringLiteral("label_headImage"));
    photoLabel->setFixedSize(30, 30);
    photoLabel->setStyleSheet(QStringLiteral("border-image: url(:/res/icon_img_header.png);"));
    leftColumn->addWidget(photoLabel);
    leftColumn->addStretch();
    row->addWidget(left);
    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("rightWidget"));
    auto *column = new QVBoxLayout(right);
    column->setSpacing(0);
    column->setContentsMargins(0, 5, 0, 5);
    auto *frame = new QWidget(right);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedHeight(25);
    auto *head = new QHBoxLayout(frame);
    head->setContentsMargins(0, 0, 0, 0);
    nameLabel = new QLabel(frame);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setFixedHeight(20);
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setStyleSheet(QStringLiteral("font-family:\"微软雅黑\";color: rgb(12,145,235);"));
    timeLabel = new QLabel(frame);
    timeLabel->setObjectName(QStringLiteral("dateLabel"));
    timeLabel->setFixedHeight(20);
    timeLabel->setTextFormat(Qt::PlainText);
    timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    timeLabel->setStyleSheet(QStringLiteral("font-size:12px;color: rgb(181,181,181);"));
    deleteButton = new QPushButton(QStringLiteral("删除"), frame);
    deleteButton->setObjectName(QStringLiteral("pushButton_delete"));
    deleteButton->setCursor(Qt::PointingHandCursor);
    deleteButton->setFlat(true);
    deleteButton->setStyleSheet(QStringLiteral("color: rgb(255, 80, 80); border:0px; padding-left:10px;"));
    deleteButton->hide();
    head->addWidget(nameLabel);
    head->addStretch();
    head->addWidget(timeLabel);
    head->addWidget(deleteButton);
    column->addWidget(frame);
    column->addSpacing(5);
    contentLabel = new QLabel(right);
    contentLabel->setObjectName(QStringLiteral("contentLabel"));
    // Comments and evaluations are people's own words: never markup.
    contentLabel->setTextFormat(Qt::PlainText);
    contentLabel->setWordWrap(true);
    contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    contentLabel->setMargin(0);
    contentLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    contentLabel->setStyleSheet(QStringLiteral("color: rgb(58,59,51);"));
    column->addWidget(contentLabel);
    row->addWidget(right, 1);
    connect(deleteButton, &QPushButton::clicked, this, &DayWorkFollowItemView::deleteItemClick);
}

void DayWorkFollowItemView::showDeleteButton()
{
    deleteButton->show();
}

bool DayWorkFollowItemView::deleteButtonShown() const
{
    return !deleteButton->isHidden();
}

void DayWorkFollowItemView::setHeaderPhoto(const QString &url)
{
    if (url.isEmpty())
        return;
    photoLabel->setBackgroundImage(url, true, 15);
}

void DayWorkFollowItemView::setName(const QString &name)
{
    nameLabel->setText(replyshape::shown(name));
}

void DayWorkFollowItemView::setTime(const QString &time)
{
    timeLabel->setText(replyshape::shown(time));
}

void DayWorkFollowItemView::setContent(const QString &content)
{
    contentLabel->setText(replyshape::shown(content));
}

QString DayWorkFollowItemView::content() const
{
    return contentLabel->text();
}
