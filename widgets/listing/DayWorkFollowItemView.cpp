#include "DayWorkFollowItemView.h"

#include "widgets/media/ImageShowLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DayWorkFollowItemView::DayWorkFollowItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DayWorkFollowItemView"));
    setStyleSheet(QStringLiteral("font-family:\"微软雅黑\";"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    photoLabel = new ImageShowLabel(this);
    photoLabel->setFixedSize(30, 30);
    row->addWidget(photoLabel, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *head = new QHBoxLayout;
    nameLabel = new QLabel(this);
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setStyleSheet(QStringLiteral("color: rgb(12, 145, 235); font-size:13px;"));
    timeLabel = new QLabel(this);
    timeLabel->setTextFormat(Qt::PlainText);
    timeLabel->setStyleSheet(QStringLiteral("color: rgb(140, 140, 140); font-size:12px;"));
    deleteButton = new QPushButton(QStringLiteral("删除"), this);
    deleteButton->setObjectName(QStringLiteral("deleteButton"));
    deleteButton->setCursor(Qt::PointingHandCursor);
    deleteButton->setFlat(true);
    deleteButton->setStyleSheet(QStringLiteral("color: rgb(255, 80, 80); border:0px;"));
    deleteButton->hide();
    head->addWidget(nameLabel);
    head->addWidget(timeLabel);
    head->addStretch();
    head->addWidget(deleteButton);
    column->addLayout(head);
    contentLabel = new QLabel(this);
    contentLabel->setTextFormat(Qt::PlainText);
    contentLabel->setWordWrap(true);
    contentLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    contentLabel->setStyleSheet(QStringLiteral("color: rgb(60, 60, 60); font-size:13px;"));
    column->addWidget(contentLabel);
    row->addLayout(column, 1);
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
    nameLabel->setText(name);
}

void DayWorkFollowItemView::setTime(const QString &time)
{
    timeLabel->setText(time);
}

void DayWorkFollowItemView::setContent(const QString &content)
{
    contentLabel->setText(content);
}

QString DayWorkFollowItemView::content() const
{
    return contentLabel->text();
}
