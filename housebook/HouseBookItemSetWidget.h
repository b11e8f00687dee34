#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class ApplicationItemChooseView;

namespace Ui {
class HouseBookItemSetWidget;
}

// The house book's six company-wide option lists (certificate and property
// right kinds, transport, rent and sale tags, payment ways) as chips: entries
// are added through a small entry pop-up and removed with their chips, and
// "应用" sends all six at once. Once the server has taken them the page writes
// the same texts into the local dictionary and reports setSuccess().
//
// A list travels as its entries joined with ",", so an entry may not hold one.
class HouseBookItemSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseBookItemSetWidget(QWidget *parent = nullptr);
    ~HouseBookItemSetWidget() override;

    // The titles of list, in order, joined with ",".
    static QString getTagString(QList<QVariantMap> list);
    // Why text cannot become an entry; empty when it can.
    static QString entryProblem(const QString &text);
    // The chip view of list index 1 to 6; null for any other.
    ApplicationItemChooseView *viewOf(int index) const;

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void showSet();
    // Opens the entry pop-up for list index 1 to 6.
    void deal_addTag(int index);
    void item_message_submit();

private:
    std::unique_ptr<Ui::HouseBookItemSetWidget> ui;
    bool submitting = false;
};
