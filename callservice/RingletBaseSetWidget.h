#pragma once

#include <QJsonValue>
#include <QWidget>

#include <memory>

class LoadGate;

namespace Ui {
class RingletBaseSetWidget;
}

// The hidden-number mode of the call service and its scope over the house
// book (sale grades A to D, rent), the customer book and the contracts. The
// settings load from the server when the page is made and are kept locally
// (ringletbaseset) for the books that hide numbers; "应用" saves them, and
// only once they loaded, so a failed load never saves an emptied form over
// the company's settings.
class RingletBaseSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RingletBaseSetWidget(QWidget *parent = nullptr);
    ~RingletBaseSetWidget() override;

    // The four form fields "应用" sends for what the page shows.
    QMap<QString, QString> formFields() const;
    bool isLoaded() const;

public slots:
    void houseBookChange();
    void saleHouseChange();
    void cutsomerBookChange();
    void contractBookChange();
    void downloadBaseSet();
    void dealBaseSet(QJsonValue value);
    void submitData();

signals:
    void closeWidget();

private:
    std::unique_ptr<Ui::RingletBaseSetWidget> ui;
    LoadGate *gate = nullptr;
    bool saving = false;
};
