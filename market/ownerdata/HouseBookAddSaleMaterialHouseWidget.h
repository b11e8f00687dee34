#pragma once

#include "core/RecordId.h"
#include "widgets/popups/FieldRefusal.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class HouseBookAddSaleMaterialHouseWidget;
}

class AddLinkPeopleView;
class QComboBox;

// The entry form of one owner data record for sale: new (zb/singleadd) or,
// after setModifyData, changed (zb/modify). The checks run in a fixed order
// and the first that fails is the one warned of; nothing is sent then.
// Prices and areas travel as typed, to four decimals; a unit that a
// spreadsheet brought from outside -1..20 stays the record's unit until the
// user picks another.
class HouseBookAddSaleMaterialHouseWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseBookAddSaleMaterialHouseWidget(QWidget *parent = nullptr);
    ~HouseBookAddSaleMaterialHouseWidget() override;

    void setModifyData(const QVariantMap &record);

    // The pairs the next submission sends, after getFormData.
    QMap<QString, QString> formPairs() const { return pairs; }
    QList<AddLinkPeopleView *> linkPeopleRows() const { return linkPeopleViews; }

signals:
    void submitSuccess();

public slots:
    void deal_areaChooseDeal(int index);
    void submitData();
    void addLinkPeopleView(const QVariantMap &contact = QVariantMap());

private:
    void initValidators();
    void initComboBoxes();
    void setAreaList(const QList<QVariantMap> &list);
    void getFormData();
    // The first contact line refused (a name left empty, a phone that is no
    // mobile number); null when every contact may be sent.
    QWidget *refusedContactLine() const;
    // The first field the record cannot be sent with, in form order.
    FieldRefusal refusal() const;
    static void showComboText(QComboBox *combo, const QString &text);
    static void showRecordChoice(QComboBox *combo, const QString &text);

    std::unique_ptr<Ui::HouseBookAddSaleMaterialHouseWidget> ui;
    bool modify = false;
    RecordId recordId;
    // A unit outside the combo's -1..20, kept from the record.
    bool hasOuterUnit = false;
    int outerUnit = 0;
    QList<AddLinkPeopleView *> linkPeopleViews;
    QList<QVariantMap> districts;
    QList<QVariantMap> contacts;
    QMap<QString, QString> pairs;
    bool saving = false;
};
