#pragma once

#include "core/RecordId.h"

#include <QList>
#include <QMap>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class BaoBeiFromCustomBookWidget;
}

// Reports a customer-book client to projects ("nhbaobei/clientbaobeiadd":
// clientid, kanfang1, kanfang2, staffid, xiangmu). The server masks the
// client's stored phone itself. After a success the report lists of the
// same user, here and in the other clients on the LAN, reload
// ("refresh_baobei", message type 9).
class BaoBeiFromCustomBookWidget : public QWidget
{
    Q_OBJECT
public:
    BaoBeiFromCustomBookWidget(RecordId clientId, QWidget *parent = nullptr);
    ~BaoBeiFromCustomBookWidget() override;

    // field: where the keyboard goes after the warning.
    QMap<QString, QString> collect(QString *warning, QWidget **field = nullptr) const;

signals:
    void addSuccess();

public slots:
    void addBaoBeiProduct();
    // Projects from the picker: "id", "title" (rules are not compared).
    void baoBeiChoose(const QList<QVariantMap> &list);
    void deleteBaoBeiProductItem(RecordId id);
    void peopleChoose();
    void submitDataClick();

private:
    std::unique_ptr<Ui::BaoBeiFromCustomBookWidget> ui;
    RecordId m_clientId;
    QList<QVariantMap> m_chosen;
    QVariantMap m_reporter;
};
