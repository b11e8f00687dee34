#pragma once

#include "storage/SearchParamValue.h"
#include "widgets/popups/FieldRefusal.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class QGridLayout;

namespace Ui {
class HouseSearchView;
}

// The criteria panel above a list table. The hosting page hands it the
// search-item maps (id, type, title, placeholder, SingleLine, content); the
// panel makes one item widget per map, keeps the text each item reports under
// "content", and on "搜索" (or Enter in a text item) turns the texts into one
// SearchParamValue by item number. It queries nothing itself and carries the texts
// as typed: whoever runs the query binds them.
class HouseSearchView : public QWidget
{
    Q_OBJECT

public:
    explicit HouseSearchView(QWidget *parent = nullptr);
    ~HouseSearchView() override;

    // 0 house book and customer book, 1 the market listing pages (a rent
    // range also fills an empty price range), 2 the contract list; any other
    // kind searches nothing.
    void setListType(int kind);
    int listKind() const { return listType; }
    // Rebuilds the items: ordinary items fill a two-row grid column by
    // column, single-line items follow it in the row.
    void setSearchItems(const QList<QVariantMap> &items);
    QWidget *createItemWidget(const QVariantMap &item);
    // Pre-fills the item of that number; false when there is none. Only the text
    // line, date and multi-choice items take a value.
    bool setItemValue(int number, const QString &value);

    QList<QVariantMap> searchItems() const { return itemMaps; }
    QList<QWidget *> searchItemWidgets() const;
    QGridLayout *itemGrid() const;
    // The record a search would emit now, and whether no item of the panel
    // has a number from 1 to 74.
    SearchParamValue buildSearchParam(bool *isNull = nullptr) const;
    // Why a search would find nothing for its ranges (a number range whose
    // low end stands above its high end, dates ending before they begin),
    // with the low end to mend it at; none when it would not. "搜索" shows
    // it and searches nothing.
    FieldRefusal rangeProblem() const;

public slots:
    void changValue(int number, QString text);
    void searchClick();
    void clearData();
    QWidget *getItemWidget(int number);

signals:
    void searchParam(SearchParamValue map, bool isNull);
    void againSet();

private:
    std::unique_ptr<Ui::HouseSearchView> ui;
    QList<QVariantMap> itemMaps;
    QList<QPointer<QWidget>> itemWidgets;
    QList<QPointer<QObject>> builtObjects;
    QPointer<QGridLayout> grid;
    int listType = 0;
};
