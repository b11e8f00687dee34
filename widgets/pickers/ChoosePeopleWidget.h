#pragma once

#include "core/RecordId.h"

#include <QList>
#include <QPointer>
#include <QListWidget>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class ChoosePeople_Item;
class TypeAheadSearch;

namespace Ui {
class ChoosePeopleWidget;
}

// Picks several people by typing: the chosen ones stand as chips in front of
// the input in one row that scrolls sideways; matches drop down under the
// input (a child of the host given to setPopupParent) and a click adds one as
// a chip. Backspace at the start of the input removes the last chip. People
// are maps with "id" and "name".
//
// The page supplies matches (setSearchResult on lineTextChange) or lets the
// chooser ask the server itself (setServerSearch; newest answer wins).
class ChoosePeopleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ChoosePeopleWidget(QWidget *parent = nullptr);
    // The drop-down goes with the chooser.
    ~ChoosePeopleWidget() override;

    // Call once; the drop-down exists from then on.
    void setPopupParent(QWidget *parent);
    // Stores list; with show, lists its names under the input. An empty list
    // leaves the drop-down as it was.
    void setSearchResult(QList<QVariantMap> list, bool show);
    QList<QVariantMap> searchResult() const { return searchResults; }
    // The ids of the chips in order.
    RecordIds getChosenIds() const;
    void clearChosen();

    // While the input has focus, each non-empty text posts field=text to url
    // and shows the objects of the reply's array as matches.
    void setServerSearch(const QString &url, const QString &field = QStringLiteral("key"));

    QListWidget *matchesView() const { return matchesList; }

    // Whether every person of a staff search names a staff record: an answer
    // with one who does not is of the wrong shape.
    static bool namesEachPerson(const QList<QVariantMap> &people);

public slots:
    // Adds person index of dataArray as a chip; a person who names no staff
    // record is none to choose.
    void comboBoxChooseDeal(int index, QList<QVariantMap> dataArray);

signals:
    void lineTextChange(QString text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(int row);
    void removeChip(ChoosePeople_Item *chip);
    void deleteLastChip();
    void scrollIntoRow();
    void endEditing();
    void scrollTo(int value);
    void searchByItself(const QString &text);
    void takeServerAnswer(const QString &text, const QJsonValue &data);

    std::unique_ptr<Ui::ChoosePeopleWidget> ui;
    QPointer<QListWidget> matchesList;
    QPointer<QWidget> popupParent;
    QList<QVariantMap> searchResults;
    QList<ChoosePeople_Item *> chips;
    TypeAheadSearch *serverSearch = nullptr;
};
