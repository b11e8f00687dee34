#pragma once

#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>
#include <QWidget>

#include <memory>

class AlertWidget;
class QCheckBox;

namespace Ui {
class PermissionCommunityWidget;
}

// Module 4, the estates: adding, changing, renaming (under changing),
// deleting and force-deleting (under deleting) estate records. Deleting and
// renaming destroy or rewrite data, so they are granted only once the user
// confirms; withdrawing asks nothing. Reports items 18, 19, 54, 55, 56.
class PermissionCommunityWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int module = 4;
    explicit PermissionCommunityWidget(QWidget *parent = nullptr);
    ~PermissionCommunityWidget() override;

    void setPermissionList(const QVariantList &list);
    QList<QVariantMap> permissionList() const { return items.toList(); }
    // The ids of the items permissionList() reports, in its order.
    static QList<int> itemNumbers();

    QCheckBox *itemBox(int id) const;

signals:
    void valueChange(QList<QVariantMap> list);

public slots:
    void dealValueChange();
    void deleteChooseChange(bool choose);
    void modifyChooseChange(bool choose);

private:
    void confirmGrant(int slot, const QString &question);

    std::unique_ptr<Ui::PermissionCommunityWidget> ui;
    QVector<QVariantMap> items;
    QVector<QCheckBox *> boxes;
    // The question open for a grant: a second click while it is on its way
    // (the box opens a moment after the click) or open asks nothing more.
    QPointer<AlertWidget> asking;
};
