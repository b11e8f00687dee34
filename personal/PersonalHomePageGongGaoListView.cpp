#include "PersonalHomePageGongGaoListView.h"

#include "widgets/controls/OmitLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

PersonalHomePageGongGaoListView::PersonalHomePageGongGaoListView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PersonalHomePageGongGaoListView"));
    resize(425, 35);
    setMinimumHeight(35);
    setMaximumHeight(35);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto *inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("widget"));
    inner->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\";\ncolor: rgb(60, 60, 60);"));
    grid->addWidget(inner);
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_mark = new QLabel(QStringLiteral("●"), inner);
    m_mark->setObjectName(QStringLiteral("label"));
    m_mark->setStyleSheet(QStringLiteral("color: rgb(47, 178, 121);"));
    m_mark->setMaximumWidth(15);
    m_title = new OmitLabel(inner);
    m_title->setObjectName(QStringLiteral("label_content"));
    m_time = new QLabel(inner);
    m_time->setObjectName(QStringLiteral("label_time"));
    m_time->setTextFormat(Qt::PlainText);
    m_time->setMaximumWidth(60);
    m_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_mark);
    row->addWidget(m_title, 1);
    row->addWidget(m_time);
}

void PersonalHomePageGongGaoListView::setData(const QVariantMap &notice)
{
    m_notice = notice;
    m_title->setOmitText(notice.value(QStringLiteral("title")).toString(), QString());
    m_time->setText(notice.value(QStringLiteral("time")).toString());
    m_mark->setVisible(!notice.value(QStringLiteral("isread")).toBool());
}

bool PersonalHomePageGongGaoListView::unreadShown() const
{
    return !m_mark->isHidden();
}

void PersonalHomePageGongGaoListView::mousePressEvent(QMouseEvent *event)
{
    m_mark->hide();
    emit clickItem(m_notice.value(QStringLiteral("id")).toInt());
    QWidget::mousePressEvent(event);
}

void PersonalHomePageGongGaoListView::enterEvent(QEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("background-color: rgb(245, 245, 245);"));
    QWidget::enterEvent(event);
}

void PersonalHomePageGongGaoListView::leaveEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    QWidget::leaveEvent(event);
}
