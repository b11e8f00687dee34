/*
 * Lays out one row with the head image on the left and a column of labels on the right, then fills
 * it on request. The constructor makes every label once; setRemark() and setExpired() only change
 * texts, colours and visibility, so a row can be filled again. The reminder line is independent of
 * setRemark(), which leaves it as it is.
 */
#include "widgets/TakeLookListItem.h"

#include "widgets/ImageShowLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TakeLookListItem::TakeLookListItem(QWidget *parent)
    : QWidget(parent)
{
    // A plain QWidget subclass paints no style-sheet background or border without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("TakeLookListItem"));
    // The selector names this object, so the border and the background do not spread to the child
    // labels.
    setStyleSheet(QStringLiteral("QWidget#TakeLookListItem{border-bottom:1px solid rgb(221,221,221);"
                                 "background-color:white;}"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(8);
    label_headImage = new ImageShowLabel(this);
    label_headImage->setFixedSize(30, 30);
    label_headImage->setStyleSheet(QStringLiteral("border-image: url(:/res/icon_img_header.png);"));
    row->addWidget(label_headImage, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *top = new QHBoxLayout;
    nameLabel = new QLabel(this);
    nameLabel->setStyleSheet(QStringLiteral("color: rgb(12, 145, 235);font: 13px \"微软雅黑\";"));
    nameLabel->setTextFormat(Qt::PlainText);
    timeLabel = new QLabel(this);
    timeLabel->setStyleSheet(QStringLiteral("color: rgb(181, 181, 181);font: 12px \"微软雅黑\";"));
    timeLabel->setTextFormat(Qt::PlainText);
    top->addWidget(nameLabel, 1);
    top->addWidget(timeLabel);
    column->addLayout(top);
    contentLabel = new QLabel(this);
    contentLabel->setWordWrap(true);
    contentLabel->setTextFormat(Qt::PlainText);
    contentLabel->setStyleSheet(QStringLiteral("color: rgb(58, 59, 51);font: 13px \"微软雅黑\";"));
    column->addWidget(contentLabel);
    markLabel = new QLabel(this);
    markLabel->setWordWrap(true);
    markLabel->setTextFormat(Qt::PlainText);
    markLabel->setStyleSheet(QStringLiteral("color: rgb(120, 120, 120);font: 12px \"微软雅黑\";"));
    column->addWidget(markLabel);
    label_notice = new QLabel(this);
    label_notice->setTextFormat(Qt::PlainText);
    // Hidden, the reminder line takes no room in the column until setExpired() shows it.
    label_notice->hide();
    column->addWidget(label_notice);
    row->addLayout(column, 1);
}

void TakeLookListItem::setRemark(const QString &photo, const QString &name, const QString &time,
                                 const QString &text, const QString &remark)
{
    // With an empty photo the image label is left untouched: a new row keeps the default icon set
    // in the constructor.
    if (!photo.isEmpty())
        label_headImage->setBackgroundImage(photo, false, 15);
    // The name is cut with an ellipsis at 160 pixels, measured in the label's own font.
    nameLabel->setText(nameLabel->fontMetrics().elidedText(name, Qt::ElideRight, 160));
    timeLabel->setText(time);
    contentLabel->setText(text);
    if (remark.isEmpty()) {
        markLabel->hide();
        markLabel->setText(QString());
    } else {
        markLabel->setText(QStringLiteral("备注：%1").arg(remark));
        markLabel->show();
    }
}

void TakeLookListItem::setExpired(const QString &text)
{
    // The words may stand anywhere in the text to count as expired.
    const QString colour = text.contains(QStringLiteral("已过期")) ? QStringLiteral("rgb(224, 165, 22)")
                                                                   : QStringLiteral("rgb(241, 80, 68)");
    label_notice->setStyleSheet(QStringLiteral("font: 12px \"微软雅黑\";color: %1;").arg(colour));
    label_notice->setText(label_notice->fontMetrics().elidedText(text, Qt::ElideRight, 260));
    // The line itself is cut at 260 pixels, so the tool tip carries the whole text.
    label_notice->setToolTip(text);
    label_notice->show();
}
