#include "YejiHomePageItemView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

YejiHomePageItemView::YejiHomePageItemView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("YejiHomePageItemView"));
    setStyleSheet(QStringLiteral("QWidget#YejiHomePageItemView{background:white;border:1px solid rgb(230, 230, 230);"
                                 "border-radius:4px;}"));
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(220, 90);
    auto *layout = new QHBoxLayout(this);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(48, 48);
    m_icon->setScaledContents(true);
    auto *texts = new QVBoxLayout;
    m_value = new QLabel(QStringLiteral("0"), this);
    m_value->setObjectName(QStringLiteral("value"));
    m_value->setTextFormat(Qt::PlainText);
    m_value->setStyleSheet(QStringLiteral("font:bold 24px \"微软雅黑\";color:rgb(51, 51, 51);border:none;"));
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(QStringLiteral("font:13px \"微软雅黑\";color:rgb(140, 140, 140);border:none;"));
    texts->addWidget(m_value);
    texts->addWidget(m_title);
    layout->addWidget(m_icon);
    layout->addLayout(texts, 1);
}

void YejiHomePageItemView::setData(const QString &icon, const QString &title, qint64 value)
{
    m_icon->setPixmap(QPixmap(icon));
    m_title->setText(title);
    // A plain decimal number: 1500000 stays "1500000", never "1.5e+06".
    m_value->setText(QString::number(value));
}

QString YejiHomePageItemView::valueText() const
{
    return m_value->text();
}

void YejiHomePageItemView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clickItem();
    QWidget::mousePressEvent(event);
}
