/*
 * Draws one line of text with an arrow at its right edge and turns a mouse press anywhere on it
 * into a signal.
 */
#include "customer/AddTakeLookHouseItemView.h"

#include <QHBoxLayout>
#include <QLabel>

AddTakeLookHouseItemView::AddTakeLookHouseItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AddTakeLookHouseItemView"));
    setFixedHeight(40);
    resize(400, 40);
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);\nfont: 14px \"微软雅黑\";"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    // Lets the plain container paint its style sheet border. The rule selects it by object name,
    // so the bottom line is not repeated on the labels inside.
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("QWidget#widget{border-bottom:1px solid rgb(238,238,238);}"));
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(10, 0, 10, 0);
    nameLabel = new QLabel(widget);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    // A name holding something like "<b>" is shown as written instead of being read as markup.
    nameLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(nameLabel, 1);
    auto *arrow = new QLabel(widget);
    arrow->setObjectName(QStringLiteral("label_2"));
    arrow->setMaximumSize(15, 30);
    arrow->setFixedSize(8, 14);
    arrow->setStyleSheet(QStringLiteral("border-image: url(:/res/icon_house_right.png);"));
    layout->addWidget(arrow);
    outer->addWidget(widget);
    setCursor(Qt::PointingHandCursor);
}

void AddTakeLookHouseItemView::setText(const QString &text)
{
    nameLabel->setText(text);
}

QString AddTakeLookHouseItemView::text() const
{
    return nameLabel->text();
}

// Any mouse button counts, on the press and not the release. The base handler still runs after the
// signal, so a receiver must not delete the row directly; deleteLater is fine.
void AddTakeLookHouseItemView::mousePressEvent(QMouseEvent *event)
{
    emit clickItem();
    QWidget::mousePressEvent(event);
}
