#pragma once

#include <QJsonValue>
#include <QWidget>

#include <memory>

class LoadGate;
class SortWidget;

namespace Ui {
class AppListCenterSetWidget;
}

// The company's choice and order of the apps on the left quick bar.
class AppListCenterSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AppListCenterSetWidget(QWidget *parent = nullptr);
    ~AppListCenterSetWidget() override;

    SortWidget *sortWidget() const;

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void download_data();
    void deal_data(QJsonValue value);
    void sureButtonClick();

private:
    std::unique_ptr<Ui::AppListCenterSetWidget> ui;
    bool saving = false;
    // Open once the quick bar arrived readable.
    LoadGate *gate = nullptr;
};
