#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class PurchasedAppListView;
}

// One purchased service: title, type, configuration, end time, and the
// operations the server offers on it.
class PurchasedAppListView : public QWidget
{
    Q_OBJECT

public:
    explicit PurchasedAppListView(QWidget *parent = nullptr);
    ~PurchasedAppListView() override;

    void setTitle(const QString &text);
    void setType(const QString &text);
    void setConfig(const QString &text);
    void setEndTime(const QString &text);
    // renewal offered, configuration change offered, records viewable
    void setOperations(bool renew, bool change, bool records);

signals:
    void continueFeeClick();
    void upgradeClick();
    void watchDetailClick();

private:
    std::unique_ptr<Ui::PurchasedAppListView> ui;
};
