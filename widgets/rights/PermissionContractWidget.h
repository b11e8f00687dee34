#pragma once

#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>
#include <QWidget>

class CustomComboBox;
class QCheckBox;

// The contract page of a job's rights (module 5): five items, each a check
// box, four of them with a data range. The page keeps one item map per item,
// writes the user's changes into it and then reports all five maps, in the
// order 21, 22, 23, 28, 89; filling reports nothing.
//
//   connect(page, &PermissionContractWidget::valueChange, window, &Window::mergeContractItems);
//   page->setPermissionList(moduleFive.value("content").toList());
class PermissionContractWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PermissionContractWidget(QWidget *parent = nullptr);
    ~PermissionContractWidget() override;

    // Items of a known id become that row's map and set its controls; other
    // ids are ignored, and rows the list lacks keep what they had.
    void setPermissionList(const QVariantList &list);
    // The five held maps in reported order; a row never filled is a map
    // without id.
    QList<QVariantMap> valueList() const;

    QCheckBox *itemBox(int id) const;
    CustomComboBox *rangeBox(int id) const;

signals:
    void valueChange(QList<QVariantMap> list);

private:
    int rowOf(int id) const;

    QVector<QVariantMap> items;
    QVector<QCheckBox *> boxes;
    QVector<CustomComboBox *> ranges;
};
