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
    // The list to send: shown (chosen first, as the sort list gives it) with
    // the stored items it does not show put back, each after the stored item
    // it followed where that one is in its group.
    static QList<QVariantMap> withUnshown(const QList<QVariantMap> &shown, const QList<QVariantMap> &stored);

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void sureClick();

private:
    std::unique_ptr<Ui::CityHouseSetWidget> ui;
    bool saving = false;
    bool mayChange = false;
    // The lists as stored, with items of ids this program's catalogues lack
    // (a column or search field a later version offers): they are not shown,
    // and a save keeps them as stored.
    QList<QVariantMap> storedShow;
    QList<QVariantMap> storedSearch;
};
