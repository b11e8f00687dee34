#include "HomePageSignContractItemView.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

HomePageSignContractItemView::HomePageSignContractItemView(int index, QWidget *parent) : QWidget(parent), m_index(index)
{
    setObjectName(QStringLiteral("HomePageSignContractItemView"));
    resize(542, 70);
    setMinimumHeight(70);
    setAttribute(Qt::WA_StyledBackground);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("widget"));
    inner->setStyleSheet(QStringLiteral("QWidget#widget{\nborder-bottom:1px solid rgb(221,221,221);\n}\nQWidget{\n"
                                        "font: 13px \"微软雅黑\";\n}\n"));
    outer->addWidget(inner);
    auto *grid = new QGridLayout(inner);
    grid->setContentsMargins(10, 6, 10, 6);
    auto label = [inner](const char *name, Qt::TextFormat format, Qt::Alignment align) {
        auto *l = new QLabel(inner);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(format);
        l->setWordWrap(true);
        if (align)
            l->setAlignment(align);
        return l;
    };
    m_leftTop = label("label_leftTop", Qt::RichText, Qt::Alignment());
    m_rightTop = label("label_rightTop", Qt::PlainText, Qt::AlignRight | Qt::AlignVCenter);
    m_leftBottom = label("label_leftBottom", Qt::PlainText, Qt::Alignment());
    m_rightBottom = label("label_rightBottom", Qt::PlainText, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_leftTop, 0, 0);
    grid->addWidget(m_rightTop, 0, 1);
    grid->addWidget(m_leftBottom, 1, 0);
    grid->addWidget(m_rightBottom, 1, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
}

void HomePageSignContractItemView::setData(const QString &leftTop, const QString &rightTop, const QString &leftBottom,
                                           const QString &rightBottom)
{
    m_leftTop->setText(leftTop);
    m_rightTop->setText(rightTop);
    m_leftBottom->setText(leftBottom);
    m_rightBottom->setText(rightBottom);
}

void HomePageSignContractItemView::mousePressEvent(QMouseEvent *event)
{
    emit clickItem(m_index);
    QWidget::mousePressEvent(event);
}

void HomePageSignContractItemView::enterEvent(QEvent *event)
{
    setStyleSheet(QStringLiteral("background-color: rgb(245, 245, 245);"));
    QWidget::enterEvent(event);
}

void HomePageSignContractItemView::leaveEvent(QEvent *event)
{
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    QWidget::leaveEvent(event);
}
