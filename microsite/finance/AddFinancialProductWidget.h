#pragma once

#include "microsite/finance/FinancialModels.h"
#include "widgets/popups/FieldRefusal.h"

#include <QJsonValue>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class AddLinkPeopleView;
class LoadGate;

namespace Ui {
class AddFinancialProductWidget;
}

// The form a loan product is entered or modified on: its figures, choices,
// contacts and texts. It checks the required figures in order, sends the
// product and, once the user has closed the success message, emits
// addSuccess(); its host closes it.
class AddFinancialProductWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AddFinancialProductWidget(QWidget *parent = nullptr);
    ~AddFinancialProductWidget() override;

    void setModifyData(FinancialDetail_Model::DetailData data);
    QList<AddLinkPeopleView *> contactRows() const { return m_rows; }
    // The body of the next submission (after getAllData()).
    QByteArray body() const;
    QString contactsJson() const { return lianxikefu; }

public slots:
    void downloadComboxList();
    void deal_comboboxData(QJsonValue value);
    void addNewLinkPeople(QVariantMap map);
    void getAllData();
    void submitData();

signals:
    void addSuccess();

private:
    // The first field the product cannot be saved with, in form order (after
    // getAllData()).
    FieldRefusal refusal() const;
    std::unique_ptr<Ui::AddFinancialProductWidget> ui;
    QList<AddLinkPeopleView *> m_rows;
    QString title, des, maxedu, monthLixi, kuaifangdai, daikuandate, fuwufei, fuwufeisc, yongjin, changhuanway,
        dyleixing, youshi, kehuziyuan, cailiao, lianxikefu;
    LoadGate *gate;
    RecordId m_productId;
    bool m_sending = false;
    bool m_saved = false;
};
