#pragma once

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>
#include <QWidget>

#include <memory>

class QCheckBox;
class QGridLayout;

namespace Ui {
class PermissionNewHouseProductWidget;
}

// Module 11, the new-house projects: entering (60) and modifying (61) a
// project's information, each with the sections it covers ("sons", the
// ticked sections' names joined with ","), ordering (71), deleting (72) and
// seeing two kinds of customers (85, 86). A section area shows only while
// its item is ticked. Reports items 60, 61, 71, 72, 85, 86.
class PermissionNewHouseProductWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int module = 11;
    explicit PermissionNewHouseProductWidget(QWidget *parent = nullptr);
    ~PermissionNewHouseProductWidget() override;

    void setPermissionData(const QVariantList &list);
    QList<QVariantMap> permissionList() const { return items.toList(); }
    // The ids of the items permissionList() reports, in its order.
    static QList<int> itemNumbers();

    QCheckBox *itemBox(int id) const;
    // The section boxes of item 60 (entering) or 61 (modifying).
    QList<QCheckBox *> sectionBoxes(int id) const;

signals:
    void valueChange(QList<QVariantMap> list);

public slots:
    void dealValueChange();
    void setDeHaveChoose(QString allSons, QList<QCheckBox *> list);
    void addAddMessageState(QStringList names);
    void addMessageChangeFollow(bool choose);
    void addModifyMessageState(QStringList names);
    void modifyMessageChangeFollow(bool choose);

private:
    QList<QCheckBox *> makeSections(QGridLayout *grid, int slot, const QStringList &names);
    void sectionClicked(int slot, const QString &name, bool checked);

    std::unique_ptr<Ui::PermissionNewHouseProductWidget> ui;
    QVector<QVariantMap> items;
    QVector<QCheckBox *> boxes;   // the item boxes, in held order
    QList<QCheckBox *> addSections;
    QList<QCheckBox *> modifySections;
};
