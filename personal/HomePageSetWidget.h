#pragma once

#include <QJsonValue>
#include <QWidget>

#include <memory>

namespace Ui {
class HomePageSetWidget;
}

class LatestRequest;
class LoadGate;
class SortWidget;

// The home page settings: which statistics blocks the dashboards show, in a
// sort grid the user ticks and reorders. It loads the stored choice when made
// and saves the whole list, the chosen blocks first.
class HomePageSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HomePageSetWidget(QWidget *parent = nullptr);
    ~HomePageSetWidget() override;

    SortWidget *sortWidget() const { return m_sort; }

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void downloadData();
    void deal_data(const QJsonValue &data);
    void sureButtonClick();

private:
    void cover(LatestRequest *request);

    std::unique_ptr<Ui::HomePageSetWidget> ui;
    SortWidget *m_sort = nullptr;
    LatestRequest *m_load = nullptr;
    LatestRequest *m_save = nullptr;
    LoadGate *m_gate = nullptr;
};
