#include "HistoryRowWidget.h"

#include "CalculatorKit.h"
#include "core/JsonFields.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/keyboard/TileKeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

HistoryRowWidget::HistoryRowWidget(QWidget *parent) : QWidget(parent)
{
    // Space or Return marks and chooses the row as a press on it does.
    pressTileByKeys(this, [this] {
        if (m_check)
            m_check->setChecked(!m_check->isChecked());
        emit clickItem();
    });
}

int HistoryRowWidget::keyOf(const QVariantMap &record)
{
    return jsonfields::number(record.value(QStringLiteral("id")));
}

void HistoryRowWidget::attachForm(QWidget *back, QCheckBox *check, QPushButton *deleteButton)
{
    m_back = back;
    m_check = check;
    m_back->setAttribute(Qt::WA_StyledBackground);
    // A press on a column belongs to the row, which marks and chooses it.
    for (QLabel *label : m_back->findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    paintMark(false);
    connect(m_check, &QCheckBox::toggled, this, &HistoryRowWidget::paintMark);
    connect(deleteButton, &QPushButton::clicked, this, [this] {
        if (m_key <= 0)
            return;
        // A refused delete (a locked or damaged database) keeps the row and
        // says so, instead of a press that seems to do nothing.
        if (!deleteRecord(m_key)) {
            showWarning(calc::notStoredWarning());
            return;
        }
        emit deleteSuccess();
    });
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
    if (m_check)
        m_check->setChecked(!m_check->isChecked());
    emit clickItem();
}
