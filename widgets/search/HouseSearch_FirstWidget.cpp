/*
 * Wraps a single-choice drop-down whose row 0 means nothing chosen. Changes of the current row are
 * turned into a text report under the item number, and clearing goes back to row 0 and reports an
 * empty text. The layout and style are built in code, without a form.
 */
#include "HouseSearch_FirstWidget.h"

#include "widgets/controls/CustomComboBox.h"

#include <QVBoxLayout>

HouseSearch_FirstWidget::HouseSearch_FirstWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HouseSearch_FirstWidget"));
    resize(120, 30);
    setMaximumWidth(150);
    setCursor(Qt::PointingHandCursor);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    comboBox = new CustomComboBox(this);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setMinimumSize(0, 0);
    comboBox->setStyleSheet(QStringLiteral(
        "QComboBox{border:1px solid rgb(221,221,221);border-radius:3px;color: rgb(60, 60, 60);font-size:14px;"
        "padding-left:4px;}"
        "QComboBox::drop-down{subcontrol-origin: padding;subcontrol-position: top right;width:20px;"
        "border-left:1px solid rgb(235,235,235);}"
        "QComboBox::down-arrow{image: url(://res/icon_xiala.png);}"
        "QScrollBar:vertical{background:white;width:4px;border-radius:2px;}"
        "QScrollBar::handle:vertical{background: rgb(181, 181, 181);min-height:20px;border-radius:2px;}"));
    verticalLayout->addWidget(comboBox);

    // Below 1 covers the prompt at row 0 and also -1, which Qt sends when no row is current.
    connect(comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int row) {
        emit comboboxValue(searchItem, row < 1 ? QString() : comboBox->itemText(row));
    });
}

void HouseSearch_FirstWidget::setItem(const QStringList &entries, int item)
{
    // Set before the rows go in, because filling an empty combo box makes row 0 current and so
    // already fires a report.
    searchItem = item;
    QStringList rows;
    // The first non-empty entry lands in row 0 and counts as the prompt, so an empty prompt would
    // cost the first option its place.
    for (const QString &entry : entries) {
        if (!entry.isEmpty())
            rows << entry;
    }
    comboBox->addItems(rows);
    comboBox->setComboItemHeight(30);
}

void HouseSearch_FirstWidget::setValue(const QString &)
{
}

void HouseSearch_FirstWidget::clearValue()
{
    // Signals only if another row was current; the emit below covers a box already at the prompt.
    comboBox->setCurrentIndex(0);
    emit comboboxValue(searchItem, QString());
}
