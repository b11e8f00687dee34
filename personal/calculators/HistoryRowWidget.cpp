#include "HistoryRowWidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

HistoryRowWidget::HistoryRowWidget(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(40);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_back = new QWidget(this);
    m_back->setObjectName(QStringLiteral("backWidget"));
    m_back->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(m_back);
    m_columns = new QHBoxLayout(m_back);
    m_columns->setContentsMargins(10, 0, 10, 0);
    m_check = new QCheckBox(m_back);
    m_check->setObjectName(QStringLiteral("checkBox"));
    m_columns->addWidget(m_check);
    m_delete = new QPushButton(QStringLiteral("删除"), m_back);
    m_delete->setObjectName(QStringLiteral("deleteBtn"));
    m_delete->setCursor(Qt::PointingHandCursor);
    m_delete->setStyleSheet(QStringLiteral("border:none;color:rgb(255, 0, 0);"));
    paintMark(false);
    connect(m_check, &QCheckBox::toggled, this, &HistoryRowWidget::paintMark);
    connect(m_delete, &QPushButton::clicked, this, [this] {
        if (m_id <= 0)
            return;
        deleteRecord(m_id);
        emit deleteSuccess();
    });
}

QLabel *HistoryRowWidget::addColumn(const char *name)
{
    auto *label = new QLabel(m_back);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_columns->addWidget(label, 1);
    return label;
}

void HistoryRowWidget::finishColumns()
{
    m_columns->addWidget(m_delete, 1);
}

void HistoryRowWidget::paintMark(bool checked)
{
    m_back->setStyleSheet(QStringLiteral("QWidget#backWidget{background-color:%1;border-bottom:1px solid "
                                         "rgb(221,221,221);}QLabel{font:14px \"微软雅黑\";color:rgb(60, 60, 60);}")
                              .arg(checked ? QStringLiteral("rgb(245, 245, 245)") : QStringLiteral("rgb(255, 255, 255)")));
}

void HistoryRowWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    m_check->setChecked(!m_check->isChecked());
    emit clickItem();
}
