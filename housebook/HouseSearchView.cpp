/*
 * Builds a one-row search panel and turns its contents into search criteria. The keyword lives in
 * the line edit itself, while a state filter has no widget here and is kept as an item id and a
 * value. A button click and Return both end in searchClick(), which reads the criteria afresh and
 * emits them. setSearchItems() wipes both filters, so preset values have to be set after it.
 */
#include "HouseSearchView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

HouseSearchView::HouseSearchView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("houseSearchView"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    auto *label = new QLabel(QStringLiteral("关键字"), this);
    keywordEdit = new QLineEdit(this);
    keywordEdit->setObjectName(QStringLiteral("keywordEdit"));
    keywordEdit->setPlaceholderText(QStringLiteral("小区、地址、编号，空格分隔"));
    keywordEdit->setMinimumHeight(30);
    keywordEdit->setMaximumWidth(360);
    auto *search = new QPushButton(QStringLiteral("搜索"), this);
    search->setObjectName(QStringLiteral("searchButton"));
    search->setCursor(Qt::PointingHandCursor);
    search->setMinimumHeight(30);
    search->setStyleSheet(QStringLiteral("background-color: rgb(12,145,235);color:white;border-radius:4px;padding:0 14px;"));
    layout->addWidget(label);
    layout->addWidget(keywordEdit);
    layout->addWidget(search);
    layout->addStretch();
    connect(search, &QPushButton::clicked, this, &HouseSearchView::searchClick);
    connect(keywordEdit, &QLineEdit::returnPressed, this, &HouseSearchView::searchClick);
}

void HouseSearchView::setListType(int type)
{
    listType = type;
}

void HouseSearchView::setSearchItems(const QList<QVariantMap> &list)
{
    items = list;
    keywordEdit->clear();
    stateValue.clear();
    stateItem = 0;
}

void HouseSearchView::setItemValue(int id, const QString &value)
{
    // Setting a value starts no search, since setText() does not emit returnPressed. Items 20 and
    // 37 share one slot: once 20 and then 37 are set, itemValue(20) gives an empty string.
    if (id == 23) {
        keywordEdit->setText(value);
    } else if (id == 20 || id == 37) {
        stateItem = id;
        stateValue = value;
    }
}

QString HouseSearchView::itemValue(int id) const
{
    if (id == 23)
        return keywordEdit->text();
    return id == stateItem ? stateValue : QString();
}

SearchParamValue HouseSearchView::currentParams() const
{
    SearchParamValue param;
    param.keyWord = keywordEdit->text().trimmed();
    param.states = stateValue;
    return param;
}

void HouseSearchView::searchClick()
{
    const SearchParamValue param = currentParams();
    // The flag is true when neither criterion is set; a keyword of blanks counts as empty because
    // currentParams() trims it.
    emit searchParam(param, param.keyWord.isEmpty() && param.states.isEmpty());
}
