#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class CityHouseSetWidget;
}

// Which columns the city listing table shows and which search items its
// panel offers, in which order. A save goes to the server first; the local
// settings change only once the server has taken them.
class CityHouseSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CityHouseSetWidget(QWidget *parent = nullptr);
    ~CityHouseSetWidget() override;

    // A list reduced to what is stored: each item's "choose" and "id", in
    // the order given, as compact JSON.
    static QString storedText(const QList<QVariantMap> &items);

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void sureClick();

private:
    std::unique_ptr<Ui::CityHouseSetWidget> ui;
    bool saving = false;
};
