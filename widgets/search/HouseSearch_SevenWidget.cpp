/*
 * Wraps a drop-down of check boxes and passes its joined choice on under the item number. The
 * first non-empty entry becomes the box's title and the rest become its rows, so the title is not
 * itself an option. Pre-filling and clearing are handed to the box, which holds the ticks.
 */
#include "HouseSearch_SevenWidget.h"

#include "widgets/controls/MultiComboBox.h"

#include <QGridLayout>
#include <QListWidget>

HouseSearch_SevenWidget::HouseSearch_SevenWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HouseSearch_SevenWidget"));
    resize(156, 37);
    setMaximumWidth(160);
    auto *gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    comboBox = new MultiComboBox(this);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    comboBox->setStyleSheet(QStringLiteral(
        "QComboBox{color: rgb(60, 60, 60);border:1px solid rgb(221,221,221);border-radius:0px;"
        "font:14px \"微软雅黑\";padding-left:4px;}"
        "QComboBox::drop-down{width:15px;border:0px;}"
        "QComboBox::down-arrow{image: url(:/res/icon_payDown_1.png);}"
        "QScrollBar:vertical{background:white;width:4px;border-radius:2px;}"
        "QScrollBar::handle:vertical{background: rgb(181, 181, 181);min-height:20px;border-radius:2px;}"));
    gridLayout->addWidget(comboBox, 0, 0);
    // The box's text is forwarded unchanged; only the current item number is added.
    connect(comboBox, &MultiComboBox::valueChange, this, [this](const QString &choose) { emit comboboxValue(searchItem, choose); });
}

void HouseSearch_SevenWidget::setItem(const QStringList &entries, int item)
{
    searchItem = item;
    QStringList options;
    for (const QString &entry : entries) {
        if (!entry.isEmpty())
            options << entry;
    }
    // For entries "Type", "", "A", "B" the title is "Type" and the options are "A" and "B". With
    // no usable entry the title member keeps its earlier value.
    if (!options.isEmpty())
        title = options.takeFirst();
    comboBox->setItemList(options);
    comboBox->setTitleTxt(title);
    // The size hint belongs to each list item, so it is set after setItemList has created the
    // rows.
    QListWidget *rows = comboBox->listWidget();
    for (int i = 0; i < rows->count(); ++i)
        rows->item(i)->setSizeHint(QSize(30, 30));
}

void HouseSearch_SevenWidget::setValue(const QString &value)
{
    // Nothing is emitted here directly; a report can only come through the valueChange connection.
    comboBox->setDefaultChooseText(value);
}

void HouseSearch_SevenWidget::clearValue()
{
    comboBox->clearChoose();
    // Sent outright, so the empty value goes out whether or not clearing the box signals a change.
    emit comboboxValue(searchItem, QString());
}
