/*
 * Builds two-box area pickers for contract fields, where the entry chosen in the first box decides
 * the list offered in the second. One picker takes its lists from the city file beside the
 * program, the other from the field's own datalist. Both keep the field's map, load a stored
 * choice from its content as JSON, and write the two visible texts back into content when read.
 * The lists must be filled before the stored texts are set, since every refill clears the box.
 */
#include "econtract/EleAreaViews.h"

#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleFieldFrame.h"
#include "econtract/ElePartyViews.h"
#include "platform/AppPaths.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "core/JsonFields.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Replaces the box's whole list. Adding entries to an emptied combo box makes the first one
// current, so callers that need another choice must set it after this call.
void fillBox(CustomComboBox *box, const QStringList &texts)
{
    box->clear();
    box->addItems(texts);
    box->makeComboEditable();
    box->setComboItemHeight(40);
}

// Creates both boxes and hands them back through the pointer arguments; they get equal stretch and
// so share the row's width. The lists are left for the caller to fill.
void buildAreaRow(QWidget *view, CustomComboBox **first, const QString &firstName, CustomComboBox **second,
                  const QString &secondName)
{
    QHBoxLayout *row = elefield::buildFrame(view, 40);
    QLabel *title = elefield::addCaptionLabel(row);
    title->setText(elefield::caption({{QStringLiteral("name"), QStringLiteral("区域选择")},
                                      {QStringLiteral("required"), true}}));
    *first = new CustomComboBox(row->parentWidget());
    (*first)->setObjectName(firstName);
    *second = new CustomComboBox(row->parentWidget());
    (*second)->setObjectName(secondName);
    for (CustomComboBox *box : {*first, *second}) {
        box->setStyleSheet(elefield::comboStyle());
        row->addWidget(box, 1);
    }
}

} // namespace

EleQuYuChooseWidget::EleQuYuChooseWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleQuYuChooseWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(422, 40);
    buildAreaRow(this, &comboBox_city, QStringLiteral("comboBox_city"), &comboBox_quyu, QStringLiteral("comboBox_quyu"));
    // Only the city list beside the program counts here, read anew each time.
    QFile file(AppPaths::programDir() + QStringLiteral("/city.json"));
    // When the file can't be opened, cities stays empty, the city box gets no entries, and setData
    // later returns before touching either box.
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        cities = CityMessage_Model::parseCityList(file.readAll());
    QStringList names;
    for (const auto &city : qAsConst(cities))
        names << city.name;
    fillBox(comboBox_city, names);
    if (comboBox_city->count() > 0) {
        auto *users = new UserMessage_DataSqlTable(this);
        // A code of the city list the program ships, not a record of the server.
        const int cityCode = users->getUserMessage().cityid;
        // A code missing from the list leaves index at 0, the first city. With codes 10, 20, 30, a
        // user code of 30 gives index 2 and a code of 99 gives 0.
        int index = 0;
        for (int i = 0; i < cities.size(); ++i) {
            if (cities.at(i).cityid == cityCode) {
                index = i;
                break;
            }
        }
        comboBox_city->setCurrentIndex(index);
        comboBox_city->setCurrentText(cities.at(index).name);
        deal_areaChooseDeal(index);
    }
    // activated fires only on a user's pick, not on setCurrentIndex, which is why the code that
    // sets a city also calls deal_areaChooseDeal itself.
    connect(comboBox_city, QOverload<int>::of(&QComboBox::activated), this, &EleQuYuChooseWidget::deal_areaChooseDeal);
}

void EleQuYuChooseWidget::deal_areaChooseDeal(int index)
{
    // Box positions and cities positions agree because the names were added in list order; an
    // index outside the list leaves the districts as they are.
    if (index < 0 || index >= cities.size())
        return;
    fillBox(comboBox_quyu, cities.at(index).district);
}

// Without usable content the choice made in the constructor stays. Otherwise the city is looked up
// by its name, not by its code, because the name is what getData stores.
void EleQuYuChooseWidget::setData(const QVariantMap &map)
{
    item = map;
    const QString content = jsonfields::text(item.value(QStringLiteral("content")));
    if (content.isEmpty())
        return;
    const QVariantMap saved = CustomEleContractData_Model::jsonToMap(content);
    if (saved.isEmpty() || comboBox_city->count() == 0)
        return;
    const QString city = jsonfields::text(saved.value(QStringLiteral("city")));
    int index = -1;
    for (int i = 0; i < cities.size(); ++i) {
        if (cities.at(i).name == city) {
            index = i;
            comboBox_city->setCurrentIndex(i);
            comboBox_city->setCurrentText(city);
            break;
        }
    }
    if (index >= 0) {
        deal_areaChooseDeal(index);
    } else if (!city.isEmpty()) {
        // A city the list beside the program no longer holds stays as stored,
        // typed over the box, and goes back so; its district has no list to
        // pick from.
        comboBox_city->setCurrentText(city);
        comboBox_quyu->clear();
    } else {
        deal_areaChooseDeal(0);
    }
    // Set last, because refilling or clearing the district box above would wipe it.
    comboBox_quyu->setCurrentText(jsonfields::text(saved.value(QStringLiteral("quyu"))));
}

// Stores what the boxes show, including text that is in neither list, and replaces only content,
// so the item's other keys go back as they came.
QVariantMap EleQuYuChooseWidget::getData()
{
    const QVariantMap value{{QStringLiteral("city"), comboBox_city->currentText()},
                            {QStringLiteral("quyu"), comboBox_quyu->currentText()}};
    item.insert(QStringLiteral("content"), CustomEleContractData_Model::mapToJsonText(value));
    return item;
}

ElePianQuChooseWidget::ElePianQuChooseWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ElePianQuChooseWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 40);
    buildAreaRow(this, &comboBox_first, QStringLiteral("comboBox_first"), &comboBox_second, QStringLiteral("comboBox_second"));
    connect(comboBox_first, QOverload<int>::of(&QComboBox::activated), this, &ElePianQuChooseWidget::deal_areaChooseDeal);
}

void ElePianQuChooseWidget::deal_areaChooseDeal(int index)
{
    if (index < 0 || index >= entries.size())
        return;
    // The son value is one comma-separated string: "a1,a2" offers a1 and a2.
    fillBox(comboBox_second, jsonfields::text(entries.at(index).value(QStringLiteral("son"))).split(QLatin1Char(',')));
}

// datalist is a JSON list of objects, each with a name for the first box and a son string for the
// second. The first entry's options are loaded before content is examined, so a field with no
// stored value still shows a matching pair.
void ElePianQuChooseWidget::setChooseData(const QVariantMap &map)
{
    item = map;
    entries = CustomEleContractData_Model::jsonToMaps(jsonfields::text(item.value(QStringLiteral("datalist"))));
    QStringList names;
    for (const QVariantMap &entry : qAsConst(entries))
        names << jsonfields::text(entry.value(QStringLiteral("name")));
    fillBox(comboBox_first, names);
    if (comboBox_first->count() > 0)
        deal_areaChooseDeal(0);
    const QString content = jsonfields::text(item.value(QStringLiteral("content")));
    if (content.isEmpty())
        return;
    const QVariantMap saved = CustomEleContractData_Model::jsonToMap(content);
    if (saved.isEmpty() || comboBox_first->count() == 0)
        return;
    const int found = names.indexOf(jsonfields::text(saved.value(QStringLiteral("first_value"))));
    // indexOf gives -1 for a first value that is not in the list; qMax turns that into 0, so the
    // first entry's options are loaded while the stored second value is still shown below.
    const int index = qMax(0, found);
    if (found >= 0) {
        comboBox_first->setCurrentIndex(found);
        comboBox_first->setCurrentText(names.at(found));
    }
    deal_areaChooseDeal(index);
    comboBox_second->setCurrentText(jsonfields::text(saved.value(QStringLiteral("second_value"))));
}

QVariantMap ElePianQuChooseWidget::getChooseValue()
{
    const QVariantMap value{{QStringLiteral("first_value"), comboBox_first->currentText()},
                            {QStringLiteral("second_value"), comboBox_second->currentText()}};
    item.insert(QStringLiteral("content"), CustomEleContractData_Model::mapToJsonText(value));
    return item;
}
