#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>

class QCheckBox;
class QPushButton;
class QStackedWidget;
class SortWidget;

// What the sale and rent pages of the house book settings share: each lets
// the signed-in user tick and order his book's search items and listing
// columns and posts both lists; a manager may also make them the whole
// company's. While that company-wide switch is on, a user without the
// manager flag sees a notice in place of the apply button.
class HouseBookListSetWidget : public QWidget
{
    Q_OBJECT

public:
    // The keys and texts that tell the two books apart.
    struct Book
    {
        int kind;                 // HouseBookCatalogue::Kind
        QString searchKey;        // own search items ("mysalesearch")
        QString showKey;          // own columns ("mysaleshow")
        QString storeSearchKey;   // sent equal to the own lists
        QString storeShowKey;
        QString styleKey;         // the company-wide switch ("company_sale_style")
        QString searchWarning;
        QString columnWarning;
    };

    // Every item reduced to its `id` (integer) and `choose` (boolean), in order.
    static QList<QVariantMap> gaiZaoData(QList<QVariantMap> list);

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void showSet();

protected:
    struct Controls
    {
        SortWidget *searchSort;
        SortWidget *listHeadSort;
        QStackedWidget *stackedWidget;
        QCheckBox *uniteSet;
        QPushButton *cancel;
    };
    HouseBookListSetWidget(Book book, QWidget *parent);
    // After the form is built: connects cancel and schedules the first showSet().
    void setUp(const Controls &controls);
    void submit();

private:
    const Book book;
    Controls controls{};
    bool manager = false;
    bool submitting = false;
};
