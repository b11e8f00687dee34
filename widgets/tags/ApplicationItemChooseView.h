#pragma once

#include "core/RecordId.h"

#include <QList>
#include <QVariantMap>
#include <QPointer>
#include <QWidget>

#include <memory>

class ChoosePeople_Item;

namespace Ui {
class ApplicationItemChooseView;
}

// Chosen items as chips in a grid of a fixed number of columns. The view
// grows to as many rows as the list needs. Items are maps with "title" (the
// chip's text) and "id"; the house-book layout also reads "defalut" (built in:
// no delete button) and "modify" (editable: edit button, deleting left to the
// page). Other keys ride along and come back with modifyItem().
//
//   view->setAddHousePeiTao({{{"title", "地铁"}, {"id", 3}}}, 4);
class ApplicationItemChooseView : public QWidget
{
    Q_OBJECT

public:
    explicit ApplicationItemChooseView(QWidget *parent = nullptr);
    ~ApplicationItemChooseView() override;

    // The items last laid out, in chip order.
    QList<QVariantMap> getItemList() const { return items; }
    int getColumnCount() const { return columnCount; }
    // Chips that may be cut ("…", the whole text as tooltip) so that the
    // view never grows wider than its place; takes effect at the next layout.
    void setChipsShrink(bool on);
    // The button beside the chips that opens the same picker as a click on
    // them: the keyboard takes that button, so the chips need no stop of
    // their own (the caller connects both).
    void setPickerButton(QWidget *button);
    // The stop the chips' buttons follow in the Tab chain (the row's 添加>),
    // where the form has moved it away from the view's own place.
    void setChipsAfter(QWidget *control) { chipsAfter = control; }

public slots:
    // Every chip deletable; the view drops a deleted item itself, caps its
    // height at 35 per row and reports the height.
    void setAddHousePeiTao(QList<QVariantMap> list, int column);
    void setAddHousePeiTao(QList<QVariantMap> list);
    // Chips 40 per row; the view takes exactly that height.
    void setHouseBookItem(QList<QVariantMap> list, int column);
    void setHouseBookItem(QList<QVariantMap> list);
    // Appends map and lays the house-book chips out again, unless an equal
    // map is already there.
    void insertHouseBookItemMap(QVariantMap map);

signals:
    void appChange();
    void heightChange(int widget_height);
    void click();
    void modifyItem(QVariantMap map);
    void deleteItem(RecordId id);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    enum class Kind { Facility, HouseBook };
    void layOut(const QList<QVariantMap> &list, int column, Kind kind);
    ChoosePeople_Item *makeChip(const QVariantMap &item, int index, const QList<QVariantMap> &list, Kind kind);

    std::unique_ptr<Ui::ApplicationItemChooseView> ui;
    int columnCount = 4;
    bool shrinkChips = false;
    QList<QWidget *> gridPages;
    QPointer<QWidget> chipsAfter;
    QList<QVariantMap> items;
    // Chips of a replaced layout may still see a click before they are gone;
    // their handlers check this number and do nothing.
    quint64 layoutSerial = 0;
};
