#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace Ui {
class AddEleContractItemWidget;
}

// The scrolling page of the fill-in form: a title row per section and one
// editor view per field, two half-width views to a row.
class AddEleContractItemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AddEleContractItemWidget(QWidget *parent = nullptr);
    ~AddEleContractItemWidget() override;

    // Builds the views of every section; edit tells the date views that a
    // stored contract is shown.
    void setItemList(const QList<QVariantMap> &sections, bool edit);
    QList<QWidget *> getViewList() const { return viewList; }
    void scrollToItem(int index);

    QScrollArea *scrollArea() const;
    QList<QWidget *> anchors() const { return anchorList; }

    // The view of a field kind, filled from item; null for an unknown kind.
    static QWidget *createView(int type, const QVariantMap &item, bool edit, QWidget *parent);
    static bool isFullWidth(int type);

signals:
    void changeToIndex(int index);

public slots:
    void scrollValueChange(int value);

private:
    void addRow(bool anchor);
    void closeRow() { currentRow = nullptr; }
    void addFiller();

    std::unique_ptr<Ui::AddEleContractItemWidget> ui;
    QHBoxLayout *currentRow = nullptr;
    QList<QWidget *> viewList;
    QList<QWidget *> anchorList;
};
