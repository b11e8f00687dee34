/*
 * Shows a house's text beside a check box and reports each change of the box through chooseCheck,
 * whether it comes from setData, from the box itself or from a press on the row.
 */
#include "MatchHouseItemView.h"

#include "customer/CustomerFormStyle.h"
#include "widgets/controls/OmitLabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>

MatchHouseItemView::MatchHouseItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MatchHouseItemView"));
    setMinimumHeight(45);
    resize(441, 48);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#MatchHouseItemView{border-bottom:1px solid rgb(221,221,221);}"));
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(10, 0, 5, 0);
    contentLabel = new OmitLabel(this);
    contentLabel->setObjectName(QStringLiteral("contentLabel"));
    contentLabel->setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";\ncolor: rgb(60, 60, 60);\n"));
    m_checkBox = new QCheckBox(this);
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    m_checkBox->setMaximumWidth(30);
    m_checkBox->setCursor(Qt::PointingHandCursor);
    m_checkBox->setStyleSheet(QStringLiteral("QCheckBox{font-family:\"微软雅黑\";}") + customerform::tickBoxStyle(30));
    layout->addWidget(contentLabel, 1);
    layout->addWidget(m_checkBox);
    connect(m_checkBox, &QCheckBox::stateChanged, this, [this](int state) { emit chooseCheck(state == Qt::Checked); });
}

// Emits chooseCheck if checked differs from the present state of the box: a new row emits it for
// true but not for false.
void MatchHouseItemView::setData(const QString &text, bool checked)
{
    // Kept apart from the label, so text() returns exactly what was passed in.
    m_text = text;
    contentLabel->setOmitText(text, QString());
    m_checkBox->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QString MatchHouseItemView::text() const
{
    return m_text;
}

bool MatchHouseItemView::isChecked() const
{
    return m_checkBox->checkState() == Qt::Checked;
}

void MatchHouseItemView::mousePressEvent(QMouseEvent *event)
{
    // A press inside the box's rectangle is left to the box, which toggles itself; toggling here
    // as well could undo that. geometry() and pos() both use the row's coordinates.
    if (!m_checkBox->geometry().contains(event->pos()))
        m_checkBox->setCheckState(m_checkBox->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    QWidget::mousePressEvent(event);
}
