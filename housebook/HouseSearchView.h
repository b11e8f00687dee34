#pragma once

#include "storage/SearchParamValue.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

class QLineEdit;

// The search panel above a listing list, in its smallest form: the keyword
// item (23) and the state items (20, 37) that the lists fill in. The full
// panel with its option grid replaces this class.
class HouseSearchView : public QWidget
{
    Q_OBJECT

public:
    explicit HouseSearchView(QWidget *parent = nullptr);

    void setListType(int type);
    void setSearchItems(const QList<QVariantMap> &items);
    void setItemValue(int id, const QString &value);
    QString itemValue(int id) const;

    // The criteria as a search would send them.
    SearchParamValue currentParams() const;

signals:
    void searchParam(SearchParamValue map, bool isNull);

public slots:
    void searchClick();

private:
    QLineEdit *keywordEdit = nullptr;
    int listType = 0;
    QList<QVariantMap> items;
    QString stateValue;   // item 20 or 37
    int stateItem = 0;
};
