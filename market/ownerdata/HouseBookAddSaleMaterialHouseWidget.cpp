/*
 * Runs a form that adds a new sale record or, once setModifyData has filled it, changes an
 * existing one. The constructor loads the choices, and picking a district reloads its sub-areas.
 * On submit, getFormData copies the widgets into pairs and contacts, refusal checks those copies,
 * and only then is the request body built from pairs and posted. The check therefore relies on
 * getFormData having run just before it, and what is checked is exactly what is sent.
 */
#include "HouseBookAddSaleMaterialHouseWidget.h"
#include "core/JsonFields.h"
#include "ui_HouseBookAddSaleMaterialHouseWidget.h"

#include "OwnerDataRules.h"

#include "core/ApiPaths.h"
#include "core/FieldRules.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseMessage_SqlTable.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/listing/AddLinkPeopleView.h"
#include "widgets/controls/KeptText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The unit combo: "单元" (no unit, -1), then "0单元" to "20单元".
constexpr int kUnitEntries = ownerdata::kHighestUnit - ownerdata::kLowestUnit + 1;

// Removes every plain space, inner ones included: "5 01" becomes "501". The text is taken by
// value, so the caller's string stays as it was.
QString withoutSpaces(QString text)
{
    return text.remove(QLatin1Char(' '));
}

} // namespace

HouseBookAddSaleMaterialHouseWidget::HouseBookAddSaleMaterialHouseWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseBookAddSaleMaterialHouseWidget)
{
    ui->setupUi(this);
    // Both init steps work on widgets that setupUi creates, so they come after it.
    initValidators();
    initComboBoxes();
    connect(ui->addPeople_pushButton, &QPushButton::clicked, this, [this] { addLinkPeopleView(); });
    connect(ui->submitButton, &QPushButton::clicked, this, &HouseBookAddSaleMaterialHouseWidget::submitData);
    // The activated signal comes from a user's pick, not from setCurrentIndex. setModifyData can
    // therefore select the outside unit without this handler removing it again.
    connect(ui->comboBox_danYuan, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        // Picking an entry replaces an outside unit for good.
        if (index < kUnitEntries && hasOuterUnit) {
            hasOuterUnit = false;
            // The outside unit is the last entry, so removing it does not shift the index of the
            // entry just picked.
            ui->comboBox_danYuan->removeItem(kUnitEntries);
        }
    });
}

HouseBookAddSaleMaterialHouseWidget::~HouseBookAddSaleMaterialHouseWidget() = default;

// Only figures and the phone get an input rule here. Name, building, room number and address take
// any text, and refusal checks them for blanks when the form is sent.
void HouseBookAddSaleMaterialHouseWidget::initValidators()
{
    // Each refusal is said at the field. Floors may lie below ground; a
    // count of rooms, a price and an area never are negative.
    for (QLineEdit *edit : {ui->floorslineEdit, ui->allfloorslineEdit})
        acceptWholeNumbers(edit);
    for (QLineEdit *edit : {ui->lineEdit_room, ui->lineEdit_hall, ui->lineEdit_huxingwei})
        acceptCounts(edit);
    for (QLineEdit *edit : {ui->priceLineEdit, ui->builtupareaLineEdit})
        acceptUnsignedDecimals(edit);
    acceptPhone(ui->tellineEdit);
}

void HouseBookAddSaleMaterialHouseWidget::initComboBoxes()
{
    BaseMessage_SqlTable base(this);
    QVariantMap row;
    ui->comboBox_danYuan->makeComboEditable();
    ui->comboBox_danYuan->setComboItemHeight(30);
    // Editable from the start, so that a record's sub-area shows (and is
    // sent back) also when the dictionary has none for its district.
    ui->comboBox_pianQu->makeComboEditable();
    // Also fills the sub-areas of the first district, because setAreaList ends by calling
    // deal_areaChooseDeal itself.
    setAreaList(base.getAreaList(row));
    connect(ui->comboBox_quYu, QOverload<int>::of(&QComboBox::activated), this,
            &HouseBookAddSaleMaterialHouseWidget::deal_areaChooseDeal);
    for (const QVariantMap &item : base.getZhuangXiuList(row))
        ui->comboBox_zhuangXiu->addItem(jsonfields::text(item.value(QStringLiteral("name"))));
    ui->comboBox_zhuangXiu->makeComboEditable();
    ui->comboBox_zhuangXiu->setComboItemHeight(30);
    ui->comboBox_ChanZhen->addItems(base.getProperty2List(row));
    ui->comboBox_ChanZhen->makeComboEditable();
    ui->comboBox_ChanZhen->setComboItemHeight(30);
    for (const QVariantMap &item : base.getHouseTypeList(row))
        ui->comboBox_houseType->addItem(jsonfields::text(item.value(QStringLiteral("name"))));
    ui->comboBox_houseType->makeComboEditable();
    ui->comboBox_houseType->setComboItemHeight(30);
    ui->comboBox_LinkPeopleGrader->makeComboEditable();
    ui->comboBox_LinkPeopleGrader->setComboItemHeight(30);
}

void HouseBookAddSaleMaterialHouseWidget::setAreaList(const QList<QVariantMap> &list)
{
    // Kept in the same order as the combo's entries, since deal_areaChooseDeal uses the combo
    // index directly as an index into this list. Sorting or filtering one without the other would
    // show the sub-areas of a wrong district.
    districts = list;
    ui->comboBox_quYu->clear();
    for (const QVariantMap &district : list)
        ui->comboBox_quYu->addItem(jsonfields::text(district.value(QStringLiteral("name"))));
    ui->comboBox_quYu->makeComboEditable();
    ui->comboBox_quYu->setComboItemHeight(35);
    // Filling the combo selects its first entry but sends no activated signal, so the sub-areas of
    // that entry are loaded by hand.
    if (ui->comboBox_quYu->count() > 0)
        deal_areaChooseDeal(0);
}

void HouseBookAddSaleMaterialHouseWidget::deal_areaChooseDeal(int index)
{
    // An index without a district leaves the present sub-areas alone.
    if (index < 0 || index >= districts.size())
        return;
    // The old district's sub-areas must go first, or the new ones would be appended to them.
    ui->comboBox_pianQu->clear();
    for (const QVariant &area : jsonfields::list(districts.at(index).value(QStringLiteral("area"))))
        ui->comboBox_pianQu->addItem(jsonfields::text(jsonfields::record(area).value(QStringLiteral("name"))));
    ui->comboBox_pianQu->makeComboEditable();
    ui->comboBox_pianQu->setComboItemHeight(35);
}

void HouseBookAddSaleMaterialHouseWidget::addLinkPeopleView(const QVariantMap &contact)
{
    auto *row = new AddLinkPeopleView(this, false);
    // Looked up each time, because every added row pushes the remark further down. Inserting at
    // the remark's place puts a new row below the earlier ones, so the screen order matches
    // linkPeopleViews.
    const int at = ui->verticalLayout_4->indexOf(ui->widget_remark);
    ui->verticalLayout_4->insertWidget(at, row);
    if (!contact.isEmpty())
        row->addLinkPeople(contact, false);
    linkPeopleViews.append(row);
    // The row is the sender of this signal, so it is deleted later, once its own code has
    // returned. It leaves linkPeopleViews at once, which keeps getFormData and refusedContactLine
    // from using a row that is going away.
    connect(row, &AddLinkPeopleView::deleteLinkPeople, this, [this, row] {
        ui->verticalLayout_4->removeWidget(row);
        linkPeopleViews.removeAll(row);
        row->deleteLater();
    });
}

void HouseBookAddSaleMaterialHouseWidget::showComboText(QComboBox *combo, const QString &text)
{
    // An empty text keeps the present choice. For a choice that must show as empty,
    // showRecordChoice is the one to call.
    if (text.isEmpty())
        return;
    // An editable combo shows any text; a listed one is also selected.
    const int index = combo->findText(text);
    if (index >= 0)
        combo->setCurrentIndex(index);
    // For a text outside the list the index stays on the former entry while the box shows the new
    // text. That is why getFormData reads these combos by currentText and not by index.
    combo->setCurrentText(text);
}

void HouseBookAddSaleMaterialHouseWidget::showRecordChoice(QComboBox *combo, const QString &text)
{
    // A record without the choice (a spreadsheet's empty cell) shows none, so
    // that a save which leaves the box alone sends it back without one rather
    // than the dictionary's first entry.
    if (text.isEmpty()) {
        // Clears the selection as well as the text, so that no dictionary entry stays selected
        // behind an empty box.
        combo->setCurrentIndex(-1);
        combo->setCurrentText(QString());
        return;
    }
    showComboText(combo, text);
}

void HouseBookAddSaleMaterialHouseWidget::setModifyData(const QVariantMap &record)
{
    // Nothing sets this back, so the form stays an edit form. It expects a fresh form too: contact
    // rows are added to those present, and a record without contacts leaves the first contact's
    // fields untouched.
    modify = true;
    recordId = RecordId::of(record.value(QStringLiteral("id")));
    auto text = [&record](const char *key) { return jsonfields::text(record.value(QLatin1String(key))); };
    ui->lineEdit_name->setText(text("name"));
    ui->lineEdit_louDong->setText(text("buildingNo"));
    bool unitOk = false;
    const int unit = jsonfields::text(record.value(QStringLiteral("unitNo"))).trimmed().toInt(&unitOk);
    // The list starts with unit -1 at index 0, so the index is the unit plus one: -1 gives 0, 0
    // gives 1, 20 gives 21. A unit that is no whole number takes neither branch and leaves the
    // combo as it is.
    if (unitOk && unit >= ownerdata::kLowestUnit && unit <= ownerdata::kHighestUnit) {
        ui->comboBox_danYuan->setCurrentIndex(unit + 1);
    } else if (unitOk) {
        // A spreadsheet's unit beyond the list: kept as it is, shown as an
        // entry of its own, until another entry is picked.
        hasOuterUnit = true;
        outerUnit = unit;
        ui->comboBox_danYuan->addItem(QStringLiteral("%1单元").arg(unit));
        // The regular entries fill the indexes below kUnitEntries, so the added one lands exactly
        // on it: unit 35 stands at index 22, after the 22 entries from -1 to 20. getFormData
        // recognises it by that index together with hasOuterUnit.
        ui->comboBox_danYuan->setCurrentIndex(kUnitEntries);
    }
    ui->roomNolineEdit->setText(text("roomNo"));
    showRecordChoice(ui->comboBox_quYu, text("district"));
    showRecordChoice(ui->comboBox_pianQu, text("area"));
    ui->adresslineEdit->setText(text("address"));
    ui->lineEdit_room->setText(QString::number(jsonfields::number(record.value(QStringLiteral("room")))));
    ui->lineEdit_hall->setText(QString::number(jsonfields::number(record.value(QStringLiteral("hall")))));
    ui->lineEdit_huxingwei->setText(QString::number(jsonfields::number(record.value(QStringLiteral("huxingwei")))));
    showRecordChoice(ui->comboBox_zhuangXiu, text("renovation"));
    ui->floorslineEdit->setText(QString::number(jsonfields::number(record.value(QStringLiteral("floors")))));
    ui->allfloorslineEdit->setText(QString::number(jsonfields::number(record.value(QStringLiteral("allfloors")))));
    // A stored figure that is no number ("1e400") is shown as stored, never
    // as 0: the form refuses it when it is sent.
    const auto storedFigure = [&record](QLineEdit *edit, const char *key) {
        const QVariant value = record.value(QLatin1String(key));
        if (ownerdata::isNumber(value))
            edit->setText(ownerdata::numberText(value));
        else
            setStoredText(edit, jsonfields::text(value));
    };
    storedFigure(ui->builtupareaLineEdit, "builtuparea");
    storedFigure(ui->priceLineEdit, "price");
    showRecordChoice(ui->comboBox_ChanZhen, text("property"));
    showRecordChoice(ui->comboBox_houseType, text("housetype"));
    const QVariantList list = jsonfields::list(record.value(QStringLiteral("contacts")));
    for (int i = 0; i < list.size(); ++i) {
        const QVariantMap contact = jsonfields::record(list.at(i));
        // The first contact belongs to the form's fixed fields and each further one gets a row of
        // its own. getFormData collects them in the same order, so an unchanged record keeps its
        // contact order.
        if (i == 0) {
            ui->contactsLineEdit->setText(jsonfields::text(contact.value(QStringLiteral("name"))));
            showComboText(ui->comboBox_LinkPeopleGrader, jsonfields::text(contact.value(QStringLiteral("level"))));
            ui->tellineEdit->setText(jsonfields::text(contact.value(QStringLiteral("phone"))));
        } else {
            addLinkPeopleView(contact);
        }
    }
    // Set with keepText here and read with keptText in getFormData; change the two together.
    keepText(ui->remarktextEdit, text("remark"));
    // The numbers are the ones getFormData writes back: 0 company, 1 store, 2 self. Any other
    // number leaves the buttons as they are.
    switch (jsonfields::number(record.value(QStringLiteral("fanwei")))) {
    case 0:
        ui->radioButton_company->setChecked(true);
        break;
    case 1:
        ui->radioButton_store->setChecked(true);
        break;
    case 2:
        ui->radioButton_self->setChecked(true);
        break;
    default:
        break;
    }
}

void HouseBookAddSaleMaterialHouseWidget::getFormData()
{
    // Starts from nothing at each submit, so no value of a refused attempt remains.
    pairs.clear();
    // Writes the number in its plain form: "007" becomes "7". An empty field converts to 0 and so
    // becomes "0", the text that refusal takes as not filled in.
    auto integer = [](const QLineEdit *edit) { return QString::number(edit->text().toLongLong()); };
    pairs.insert(QStringLiteral("name"), ui->lineEdit_name->text());
    pairs.insert(QStringLiteral("buildingNo"), ui->lineEdit_louDong->text());
    const int index = ui->comboBox_danYuan->currentIndex();
    // Reverses the step in setModifyData: index 0 gives -1 and index 5 gives unit 4. The outside
    // unit has no such relation to its index, so its stored number is sent instead.
    const int unit = hasOuterUnit && index == kUnitEntries ? outerUnit : index - 1;
    pairs.insert(QStringLiteral("unitNo"), QString::number(unit));
    pairs.insert(QStringLiteral("roomNo"), withoutSpaces(ui->roomNolineEdit->text()));
    pairs.insert(QStringLiteral("district"), ui->comboBox_quYu->currentText());
    pairs.insert(QStringLiteral("area"), ui->comboBox_pianQu->currentText());
    pairs.insert(QStringLiteral("address"), ui->adresslineEdit->text());
    pairs.insert(QStringLiteral("room"), integer(ui->lineEdit_room));
    pairs.insert(QStringLiteral("hall"), integer(ui->lineEdit_hall));
    pairs.insert(QStringLiteral("huxingwei"), integer(ui->lineEdit_huxingwei));
    pairs.insert(QStringLiteral("renovation"), ui->comboBox_zhuangXiu->currentText());
    pairs.insert(QStringLiteral("floors"), integer(ui->floorslineEdit));
    pairs.insert(QStringLiteral("allfloors"), integer(ui->allfloorslineEdit));
    pairs.insert(QStringLiteral("builtuparea"), ownerdata::numberText(ui->builtupareaLineEdit->text()));
    pairs.insert(QStringLiteral("price"), ownerdata::numberText(ui->priceLineEdit->text()));
    pairs.insert(QStringLiteral("property"), ui->comboBox_ChanZhen->currentText());
    pairs.insert(QStringLiteral("houseType"), ui->comboBox_houseType->currentText());
    pairs.insert(QStringLiteral("remark"), keptText(ui->remarktextEdit));
    // Company is the fallback, so "0" is also sent when no button is checked.
    pairs.insert(QStringLiteral("fanwei"), ui->radioButton_store->isChecked()  ? QStringLiteral("1")
                                           : ui->radioButton_self->isChecked() ? QStringLiteral("2")
                                                                               : QStringLiteral("0"));
    contacts.clear();
    // The fixed line goes in first even when it is blank. This keeps contact 0 tied to the form's
    // own fields, as refusedContactLine expects, and means a record without any contact is
    // refused.
    contacts << QVariantMap{{QStringLiteral("name"), ui->contactsLineEdit->text()},
                            {QStringLiteral("level"), ui->comboBox_LinkPeopleGrader->currentText()},
                            {QStringLiteral("phone"), ui->tellineEdit->text()}};
    for (const AddLinkPeopleView *row : qAsConst(linkPeopleViews))
        contacts << row->getAllLinkPeople(0);
    QJsonArray array;
    for (const QVariantMap &contact : qAsConst(contacts))
        array.append(QJsonObject::fromVariantMap(contact));
    // All contacts travel as one compact JSON text within a single field of the form.
    pairs.insert(QStringLiteral("contacts"), QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
    // Only an edited record carries an id; a new one is sent without the key.
    if (modify)
        pairs.insert(QStringLiteral("id"), recordId.toString());
}

// Finds the field to blame for the first bad contact, or null when all pass. It pairs contacts and
// input lines by position, so it needs contacts as getFormData left them, with no row added or
// removed since.
QWidget *HouseBookAddSaleMaterialHouseWidget::refusedContactLine() const
{
    // contacts holds the first row's values, then one per added row.
    QList<QPair<QWidget *, QWidget *>> lines{{ui->contactsLineEdit, ui->tellineEdit}};
    for (const AddLinkPeopleView *row : qAsConst(linkPeopleViews))
        lines << qMakePair(row->nameField(), row->phoneField());
    for (int i = 0; i < contacts.size() && i < lines.size(); ++i) {
        // The name is checked before the phone, so a line wrong in both points to its name. If
        // contact 0 is complete and contact 1 has a name but a bad number, the result is the phone
        // field of the first added row.
        if (jsonfields::text(contacts.at(i).value(QStringLiteral("name"))).isEmpty())
            return lines.at(i).first;
        if (!fieldrules::isMobileNumber(jsonfields::text(contacts.at(i).value(QStringLiteral("phone")))))
            return lines.at(i).second;
    }
    return nullptr;
}

// Returns the first failing rule only, so the order of the tests decides which field the user is
// sent to. An empty result at the end means the record may be sent.
FieldRefusal HouseBookAddSaleMaterialHouseWidget::refusal() const
{
    auto value = [this](const char *key) { return pairs.value(QLatin1String(key)); };
    if (fieldrules::isBlank(value("name")))
        return fieldRefusal(ui->lineEdit_name, QStringLiteral("请填写小区名"));
    if (fieldrules::isBlank(value("buildingNo")))
        return fieldRefusal(ui->lineEdit_louDong, QStringLiteral("请填写楼栋号"));
    if (fieldrules::isBlank(value("roomNo")))
        return fieldRefusal(ui->roomNolineEdit, QStringLiteral("请填写房号"));
    if (fieldrules::isBlank(value("address")))
        return fieldRefusal(ui->adresslineEdit, QStringLiteral("请填写地址"));
    // One count above zero is enough: 1 room with no hall passes, while three zeros or three empty
    // fields are refused.
    if (value("room") == QLatin1String("0") && value("hall") == QLatin1String("0")
        && value("huxingwei") == QLatin1String("0"))
        return fieldRefusal(ui->lineEdit_room, QStringLiteral("请填写户型"));
    // Only 0 is refused as missing; a floor below ground such as -1 passes this test.
    if (value("floors") == QLatin1String("0"))
        return fieldRefusal(ui->floorslineEdit, QStringLiteral("请填写所在楼层"));
    // Compared as numbers, because as text "10" would sort before "9". The top floor itself is
    // allowed, so 6 of 6 passes and 7 of 6 does not. An empty total counts as 0, so floor 3
    // without a total is refused here as well.
    if (value("floors").toLongLong() > value("allfloors").toLongLong())
        return fieldRefusal(ui->floorslineEdit, QStringLiteral("所在楼层不能大于总楼层"));
    if (value("price") == QLatin1String("0"))
        return fieldRefusal(ui->priceLineEdit, QStringLiteral("请填写价格"));
    if (value("builtuparea") == QLatin1String("0"))
        return fieldRefusal(ui->builtupareaLineEdit, QStringLiteral("请填写面积"));
    // Contacts come last, and one message serves both cases; the returned field shows whether the
    // name or the phone is meant.
    if (QWidget *line = refusedContactLine())
        return fieldRefusal(line, QStringLiteral("请填写完整且正确的联系人信息"));
    return {};
}

void HouseBookAddSaleMaterialHouseWidget::submitData()
{
    // The flag is handed to FormSender below by address, and a press that finds it set ends here
    // before pairs and contacts are rebuilt.
    if (saving)
        return;
    // The button stays enabled through the check: disabling it dropped the
    // keyboard, which a refusal hands to the refused field; the sending flag
    // holds a second press.
    getFormData();
    // Has to follow getFormData, since refusal reads the collected values and not the widgets.
    if (refuse(refusal()))
        return;
    // modify picks the address, in step with getFormData, which adds the id in that same case. The
    // success handler is connected only when post hands back a request object.
    if (auto *sent = FormSender(this, &saving)
                         .post(modify ? api::zb_modify : api::zb_singleadd, ownerdata::recordBody(pairs)))
        connect(sent, &NetRequestObjecet::loadSuccess, this, &HouseBookAddSaleMaterialHouseWidget::submitSuccess);
}
