#include "HomePageTongJiRankItemView.h"

#include "widgets/controls/OmitLabel.h"

#include <QHBoxLayout>
#include <QLabel>

HomePageTongJiRankItemView::HomePageTongJiRankItemView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HomePageTongJiRankItemView"));
    setFixedWidth(130);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("label_title"));
    m_title->setTextFormat(Qt::PlainText);
    m_num = new OmitLabel(this);
    m_num->setObjectName(QStringLiteral("label_num"));
    m_num->setFixedWidth(35);
    m_num->setCursor(Qt::PointingHandCursor);
    m_num->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    m_num->setAlignment(Qt::AlignCenter);
    m_num->setOmitText(QStringLiteral("9999"));
    m_unit = new QLabel(this);
    m_unit->setObjectName(QStringLiteral("label_unit"));
    m_unit->setTextFormat(Qt::PlainText);
    layout->addWidget(m_title);
    layout->addWidget(m_num);
    layout->addWidget(m_unit);
    layout->addStretch();
    connect(m_num, &OmitLabel::click, this, [this] {
        if (m_type > 0)
            emit clickItem(m_type);
    });
}

void HomePageTongJiRankItemView::setData(int type, const QString &title, qint64 num, const QString &unit)
{
    m_type = type;
    m_title->setText(title);
    m_num->setOmitText(QString::number(num), QString());
    m_unit->setText(unit);
}
