#pragma once

#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLineEdit;

namespace Ui {
class CountRightPage;
class PermissionMapWidget;
}

// A one-item rights page: "限制每天查看条数" with the day's count. The page
// keeps the item map of its id, writes "selected" when the box is clicked
// and "count" whenever the count's text changes (digits only; empty, or past
// a 32-bit number, reads 0), and reports the one map. A fill that changes
// the shown count reports it too, after the new job's map is held, so the
// report never carries the job shown before.
class CountRightPage : public QWidget
{
    Q_OBJECT

public:
    CountRightPage(const QString &objectName, int itemNumber, QWidget *parent = nullptr);
    ~CountRightPage() override;

    int itemNumber() const { return id; }
    void setPermissionList(const QVariantList &list);
    QList<QVariantMap> permissionList() const { return {item}; }

    QCheckBox *limitBox() const { return box; }
    QLineEdit *countEdit() const { return edit; }

signals:
    void valueChange(QList<QVariantMap> list);

public slots:
    void dealValueChange();

private:
    std::unique_ptr<Ui::CountRightPage> ui;
    int id;
    QVariantMap item;
    QCheckBox *box = nullptr;
    QLineEdit *edit = nullptr;
};

// Module 6, the cloud-collected listings: item 25.
class PermissionCloudHouseWidget : public CountRightPage
{
    Q_OBJECT
public:
    static constexpr int module = 6;
    explicit PermissionCloudHouseWidget(QWidget *parent = nullptr)
        : CountRightPage(QStringLiteral("PermissionCloudHouseWidget"), 25, parent)
    {
    }
};

// Module 7, the city public listings: item 27.
class PermissionCityHouseWidget : public CountRightPage
{
    Q_OBJECT
public:
    static constexpr int module = 7;
    explicit PermissionCityHouseWidget(QWidget *parent = nullptr)
        : CountRightPage(QStringLiteral("PermissionCityHouseWidget"), 27, parent)
    {
    }
};

// Module 8, the map: nothing to grant here.
class PermissionMapWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int module = 8;
    explicit PermissionMapWidget(QWidget *parent = nullptr);
    ~PermissionMapWidget() override;

private:
    std::unique_ptr<Ui::PermissionMapWidget> ui;
};
