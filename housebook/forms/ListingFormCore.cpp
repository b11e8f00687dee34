#include "ListingFormCore.h"
#include "core/ReplyShape.h"
#include "core/NumberText.h"
#include "core/JsonFields.h"

#include "ListingFormRules.h"
#include "housebook/detail/DetailRights.h"

#include "apphost/EstateOpeners.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/listing/AddLinkPeopleView.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/keyboard/TypingPause.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/forms/NumberTexts.h"
#include "widgets/pickers/EstateChooserPopup.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/listing/ListingOpeners.h"
#include "widgets/controls/KeptChoice.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/forms/BuildingNumberPopup.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/tags/TagShowView.h"
#include "widgets/controls/KeptText.h"
#include "widgets/controls/StoredChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

void fillNames(QComboBox *box, const QList<QVariantMap> &entries)
{
    for (const QVariantMap &entry : entries)
        box->addItem(jsonfields::text(entry.value(QStringLiteral("name"))));
}

// Shows text as the combo's current text even when no item holds it; a
// listing without one leaves the box as the form set it up.
void showComboText(QComboBox *box, const QString &text)
{
    if (!text.isEmpty())
        showStoredChoice(box, text);
}

// A listing holds its district and area as names, which may carry more
// than the dictionary entry (a district written with its city, say): every
// entry whose name occurs in the stored text is taken in turn, so the last
// such entry wins.
bool selectContainedText(QComboBox *box, const QString &text)
{
    if (text.isEmpty())
        return false;
    bool found = false;
    for (int i = 0; i < box->count(); ++i) {
        if (!box->itemText(i).isEmpty() && text.contains(box->itemText(i))) {
            box->setCurrentIndex(i);
            found = true;
        }
    }
    return found;
}

int wholeNumber(const QLineEdit *edit)
{
    return edit->text().trimmed().toInt();
}

double decimalNumber(const QLineEdit *edit)
{
    return numbertext::valueOr(edit->text());
}

} // namespace

ListingFormCore::ListingFormCore(QWidget *parent, bool rentForm)
    : QWidget(parent)
    , rent(rentForm)
{
    buildingRequest = new LatestRequest(this);
    roomRequest = new LatestRequest(this);
    repeatRequest = new LatestRequest(this);
    connect(buildingRequest, &LatestRequest::succeeded, this, &ListingFormCore::dealSearchData);
    connect(roomRequest, &LatestRequest::succeeded, this, &ListingFormCore::dealRoomDetailMsg);
    connect(repeatRequest, &LatestRequest::succeeded, this, &ListingFormCore::dealRepeat);
}

void ListingFormCore::setUpCommon(const Common &widgets)
{
    w = widgets;
    // A refusal of the duplicate check comes after the agent left the room
    // number: said there, it takes none of the keys typed in the next field.
    repeatRequest->tellRefusalsAt(w.roomNolineEdit);

    // Validators: whole numbers for floors and layout, up to six digits and
    // four decimals for price and area.
    for (QLineEdit *edit : {w.floorslineEdit, w.allfloorslineEdit, w.lineEdit_room, w.lineEdit_hall, w.lineEdit_huxingwei})
        acceptWholeNumbers(edit);
    for (QLineEdit *edit : {w.priceLineEdit, w.builtupareaLineEdit})
        acceptDecimals(edit);

    w.comboBox_louDong->clear();
    w.comboBox_louDong->addItems({listingform::chooseText(), listingform::manualText()});
    setDefaultUnits();

    BaseMessage_SqlTable base;
    QVariantMap row;
    setDistrictList(base.getAreaList(row));
    connect(w.comboBox_quYu, QOverload<int>::of(&QComboBox::activated), this, &ListingFormCore::deal_areaChooseDeal);
    fillNames(w.comboBox_zhuangXiu, base.getZhuangXiuList(row));
    fillNames(w.comboBox_houseType, base.getHouseTypeList(row));

    connect(w.xiaoQuChooseButton, &QPushButton::clicked, this, &ListingFormCore::deal_chooseXiaoQu);
    connect(w.pushButton_room, &QPushButton::clicked, this, &ListingFormCore::chooseRoom);
    connect(w.comboBox_danYuan, QOverload<int>::of(&QComboBox::activated), this, &ListingFormCore::chooseRoom);
    connect(w.comboBox_louDong, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        // "手动添加" changes nothing until a typed building is taken.
        if (w.comboBox_louDong->itemText(index) == listingform::manualText()) {
            addloudong();
            return;
        }
        louDongChooseIndexClick(index);
    });
    connect(w.checkBox_key, &QCheckBox::stateChanged, this, [this](int state) {
        if (state != Qt::Checked)
            w.lineEdit_key->clear();
        w.lineEdit_key->setEnabled(state == Qt::Checked);
    });
    w.lineEdit_key->setEnabled(false);
    connect(w.addPeople_pushButton, &QPushButton::clicked, this, [this] { addNewLinkPeople(QVariantMap(), false); });
    connect(w.submitButton, &QPushButton::clicked, this, &ListingFormCore::sureButtonClick);
    connect(w.remark_pushButton, &QPushButton::clicked, this, [this] {
        remarkShow = !remarkShow;
        setRemarkButtonStyle();
    });
    setRemarkButtonStyle();
    w.widget_location->hide();

    // Tags lie under the remark, which grows by their height where the form
    // lets it (the sale remark keeps its height and the editor gives way);
    // the traffic row grows with its chips.
    connect(w.tagShowView, &TagShowView::heightChange, this, [this](int height) {
        w.widget_remark->setMinimumHeight(qMin(height + 100, w.widget_remark->maximumHeight()));
    });
    connect(w.tag_pushButton, &QPushButton::clicked, this, &ListingFormCore::deal_addTag);
    followChipHeight(w.trafficWidget, w.widget_traffic);
    connect(w.trafficToolButton, &QToolButton::clicked, this, &ListingFormCore::deal_addTraffic);
    connect(w.trafficWidget, &ApplicationItemChooseView::click, this, &ListingFormCore::deal_addTraffic);
    w.trafficWidget->setPickerButton(w.trafficToolButton);

    connect(w.comboBox_louDong, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ListingFormCore::checkRepeat);
    connect(w.comboBox_louDong, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (text != listingform::manualText())
            shownBuilding = text;
    });
    connect(w.comboBox_danYuan, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ListingFormCore::checkRepeat);
    connect(w.roomNolineEdit, &QLineEdit::textChanged, this, &ListingFormCore::fangHaoFormatCheck);
    connect(w.roomNolineEdit, &QLineEdit::editingFinished, this, &ListingFormCore::checkRepeat);
    connect(w.tellineEdit, &QLineEdit::editingFinished, this, &ListingFormCore::checkRepeat);

    // Ownership: the company's settings decide which of the four kinds
    // exist; the first one offered is the default.
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    const int shown[] = {set.getCompanyGState(cache), set.getCompanySState(cache), set.getStoreGState(cache),
                         set.getStoreSState(cache)};
    QRadioButton *buttons[] = {w.radioButton_companyPublic, w.radioButton_companyPrivate, w.radioButton_storePublic,
                               w.radioButton_storePrivate};
    bool checked = false;
    for (int i = 0; i < 4; ++i) {
        buttons[i]->setVisible(shown[i] == 1);
        if (shown[i] == 1 && !checked) {
            buttons[i]->setChecked(true);
            checked = true;
        }
    }
    if (w.label_tip)
        w.label_tip->clear();
}

void ListingFormCore::setRemarkButtonStyle()
{
    // The eye open when the remark is shown with the listing, struck through
    // when it is kept inside.
    w.remark_pushButton->setStyleSheet(
        remarkShow ? QStringLiteral("QPushButton{border:0px;image: url(:/res/add_xians.png);}"
                                    "QPushButton:hover{image: url(:/res/add_xians_light.png);}")
                   : QStringLiteral("QPushButton{border:0px;image: url(:/res/add_yinc.png);}"
                                    "QPushButton:hover{image: url(:/res/add_yinc_light.png);}"));
    w.remark_pushButton->setToolTip(remarkShow ? QStringLiteral("备注公开") : QStringLiteral("备注隐藏"));
}

// --- tags, traffic and the chip rows ----------------------------------------

QStringList ListingFormCore::chipTitles(const ApplicationItemChooseView *view)
{
    QStringList titles;
    for (const QVariantMap &item : view->getItemList())
        titles << jsonfields::text(item.value(QStringLiteral("title")));
    return titles;
}

QList<QVariantMap> ListingFormCore::chipItems(const QStringList &titles)
{
    QList<QVariantMap> items;
    for (const QString &title : titles) {
        if (!title.isEmpty())
            items << QVariantMap{{QStringLiteral("title"), title}};
    }
    return items;
}

void ListingFormCore::followChipHeight(ApplicationItemChooseView *view, QWidget *row)
{
    connect(view, &ApplicationItemChooseView::heightChange, row,
            [row](int height) { row->setMinimumHeight(qMax(height, 40)); });
    // Empty at first: the chip area takes no room until something is chosen.
    view->setAddHousePeiTao(QList<QVariantMap>(), 4);
}

void ListingFormCore::openPicker(const QString &title, const QStringList &options, const QStringList &chosen,
                                 const std::function<void(const QStringList &)> &done)
{
    // A new picker each time, starting from what the form shows; it deletes
    // itself on confirm or close, and closing it changes nothing.
    auto *picker = new AddTagWidget(this);
    picker->setTitle(title);
    picker->setTagList(options, chosen, 5);
    picker->move(qMax(0, (width() - picker->width()) / 2), qMax(0, (height() - picker->height()) / 2));
    connect(picker, &AddTagWidget::backChooseValue, this, [done](const QStringList &list) { done(list); });
    picker->show();
}

void ListingFormCore::deal_addTag()
{
    BaseMessage_SqlTable base;
    QVariantMap row;
    const QStringList options = rent ? base.getRentTagList(row) : base.getSaleTagList(row);
    openPicker(rent ? QStringLiteral("选择租房标签") : QStringLiteral("选择售房标签"), options, w.tagShowView->getTags(),
               [this](const QStringList &list) { w.tagShowView->setTags(list); });
}

void ListingFormCore::deal_addTraffic()
{
    BaseMessage_SqlTable base;
    QVariantMap row;
    openPicker(QStringLiteral("选择交通"), base.getTrafficList(row), chipTitles(w.trafficWidget),
               [this](const QStringList &list) { w.trafficWidget->setAddHousePeiTao(chipItems(list), 4); });
}

void ListingFormCore::setSourceData(int type, RecordId id, bool manual)
{
    // The outside sources (collected sale and rent listings 3 and 4, the
    // city's public listings 7) are sent along, so the server can mark the
    // item as taken into the book, and so is the call record a caller was
    // taken over from (18); a take-over without a source (the quick entry,
    // the house circle) sends no source keys.
    const bool outside = type == 3 || type == 4 || type == 7 || type == 18;
    sourceType = outside ? type : 0;
    sourceId = outside ? id : RecordId();
    allowManualXiaoQu = manual;
}

void ListingFormCore::setDistrictList(const QList<QVariantMap> &list)
{
    areaList = list;
    w.comboBox_quYu->clear();
    fillNames(w.comboBox_quYu, list);
    if (w.comboBox_quYu->count() > 0)
        deal_areaChooseDeal(0);
}

void ListingFormCore::deal_areaChooseDeal(int index)
{
    if (index < 0 || index >= areaList.size())
        return;
    w.comboBox_pianQu->clear();
    for (const QVariant &sub : jsonfields::list(areaList.at(index).value(QStringLiteral("area"))))
        w.comboBox_pianQu->addItem(jsonfields::text(sub.toMap().value(QStringLiteral("name"))));
}

// --- estate, building, unit and room ---------------------------------------

void ListingFormCore::deal_chooseXiaoQu()
{
    if (!canChangeXiaoQu) {
        showWarning(QStringLiteral("您当前没有修改该房源小区的权限，请联系管理员开通！"));
        return;
    }
    chooserPopup = openEstateChooserPopup(this, estateOpeners().chooser, estateName(), allowManualXiaoQu,
                                          [this](const QVariantMap &estate) { estateChosen(estate); });
}

void ListingFormCore::estateChosen(const QVariantMap &estate)
{
    xiaoQuData = estate;
    showEstateName(jsonfields::text(estate.value(QStringLiteral("name"))));
    const QString address = jsonfields::text(estate.value(QStringLiteral("address")));
    if (!address.isEmpty())
        w.adresslineEdit->setText(address);
    const int district = jsonfields::number(estate.value(QStringLiteral("district")));
    for (int i = 0; i < areaList.size(); ++i) {
        if (jsonfields::number(areaList.at(i).value(QStringLiteral("id"))) != district || i >= w.comboBox_quYu->count())
            continue;
        w.comboBox_quYu->setCurrentIndex(i);
        deal_areaChooseDeal(i);
        const QVariantList subs = jsonfields::list(areaList.at(i).value(QStringLiteral("area")));
        for (int j = 0; j < subs.size() && j < w.comboBox_pianQu->count(); ++j) {
            if (jsonfields::number(subs.at(j).toMap().value(QStringLiteral("id"))) == jsonfields::number(estate.value(QStringLiteral("areaid"))))
                w.comboBox_pianQu->setCurrentIndex(j);
        }
    }
    // An estate of the company's archive (myid) has a building table; one of
    // the city's estates (id) has its building names; neither is typed by hand.
    const RecordId id = RecordId::of(estate.value(QStringLiteral("id")));
    const RecordId myid = RecordId::of(estate.value(QStringLiteral("myid")));
    w.widget_location->setVisible(!id.isValid() && !myid.isValid());
    louDongList.clear();
    buildingRequest->cancel();
    // The units and the room of a building table belong to the estate left:
    // they start again, as leaving that building by hand does.
    if (isJingGeng)
        louDongChooseIndexClick(0);
    if (myid.isValid()) {
        downloadXiaoQuLouDong(myid);
        return;
    }
    QList<QVariantMap> named;
    for (const QString &name : numbertexts::buildingNames(estate.value(QStringLiteral("building"))))
        named << QVariantMap{{QStringLiteral("name"), name}};
    listingform::sortBuildings(named);
    QStringList listed;
    for (const QVariantMap &b : named)
        listed << QStringLiteral("%1栋").arg(b.value(QStringLiteral("name")).toString());
    // A copied listing keeps its building under an estate typed by hand.
    const keptchoice::Refill refill = keptchoice::refill({listingform::chooseText()}, listed, {listingform::manualText()},
                                                         w.comboBox_louDong->currentText());
    setBuildingItems(refill.items, refill.current);
    // The refill is quiet; the new estate is asked about once.
    checkRepeat();
}

void ListingFormCore::showEstateName(const QString &name)
{
    setLiteralText(w.xiaoQuChooseButton, name);
}

QString ListingFormCore::estateName() const
{
    return shownText(w.xiaoQuChooseButton->text());
}

void ListingFormCore::setBuildingItems(const QStringList &items, int current)
{
    const QSignalBlocker block(w.comboBox_louDong);
    w.comboBox_louDong->clear();
    w.comboBox_louDong->addItems(items);
    w.comboBox_louDong->setCurrentIndex(current);
    shownBuilding = w.comboBox_louDong->currentText();
}

void ListingFormCore::downloadXiaoQuLouDong(RecordId id)
{
    if (!id.isValid())
        return;
    buildingTableEstate = id;
    buildingRequest->post(api::jinggeng_getloudongInfo, FormBody().add(QStringLiteral("comid"), id));
}

void ListingFormCore::dealSearchData(const QJsonValue &value)
{
    louDongList = XiaoQuLouDongMsg_Model::fromJson(value);
    QStringList items{listingform::chooseText()};
    int current = 0;
    for (int i = 0; i < louDongList.size(); ++i) {
        items << louDongList.at(i).name + louDongList.at(i).unit;
        if (!editData.buildingNo.isEmpty() && louDongList.at(i).name == editData.buildingNo)
            current = i + 1;
    }
    // An edited listing's building that its estate's table no longer lists
    // stays the listing's, as an entry of its own, so that a save that
    // leaves it alone keeps building, unit and room.
    if (current == 0 && isEditMode && !editData.buildingNo.isEmpty()
        && buildingTableEstate == editData.mycommunityid) {
        items << listingform::buildingComboText(editData.buildingNo);
        current = items.size() - 1;
    }
    items << listingform::manualText();
    setBuildingItems(items, current);
    defaultDataFill(current);
    checkRepeat();
}

void ListingFormCore::defaultDataFill(int index)
{
    isJingGeng = false;
    const QSignalBlocker block(w.comboBox_danYuan);
    if (index >= 1 && index <= louDongList.size() && louDongList.at(index - 1).JG) {
        isJingGeng = true;
        w.comboBox_danYuan->clear();
        const auto &units = louDongList.at(index - 1).danyuan;
        for (const auto &unit : units)
            w.comboBox_danYuan->addItem(unit.name + unit.unit);
        bool found = false;
        for (int i = 0; i < units.size() && !found; ++i) {
            if (units.at(i).name == editData.unitNo) {
                w.comboBox_danYuan->setCurrentIndex(i);
                found = true;
            }
        }
        // The listing's own unit that the table no longer lists stays its
        // unit, as an entry after the table's, so an untouched save keeps it.
        if (!found && isEditMode && louDongList.at(index - 1).name == editData.buildingNo
            && listingform::unitNumberOfText(editData.unitNo + QStringLiteral("单元")) != QStringLiteral("-1")) {
            w.comboBox_danYuan->addItem(editData.unitNo + (units.isEmpty() ? QStringLiteral("单元") : units.first().unit));
            w.comboBox_danYuan->setCurrentIndex(w.comboBox_danYuan->count() - 1);
        }
        setLiteralText(w.pushButton_room, editData.roomNo);
        w.stackedWidget_room->setCurrentIndex(1);
        return;
    }
    setDefaultUnits();
    // A unit beyond the list gets an entry of its own, so it is kept.
    showComboText(w.comboBox_danYuan, listingform::unitTextOfNumber(editData.unitNo));
    w.roomNolineEdit->setText(editData.roomNo);
    w.stackedWidget_room->setCurrentIndex(0);
}

void ListingFormCore::louDongChooseIndexClick(int index)
{
    // From one typed building to another the unit list is the same and
    // the typed room still stands: only the building table's own units
    // and rooms start again.
    const bool tableBuilding = index >= 1 && index <= louDongList.size() && louDongList.at(index - 1).JG;
    if (!isJingGeng && !tableBuilding)
        return;
    w.pushButton_room->setText(QString());
    w.roomNolineEdit->clear();
    roomId = RecordId();
    roomRequest->cancel();
    if (index >= 1 && index <= louDongList.size() && louDongList.at(index - 1).JG) {
        isJingGeng = true;
        const QSignalBlocker block(w.comboBox_danYuan);
        w.comboBox_danYuan->clear();
        for (const auto &unit : louDongList.at(index - 1).danyuan)
            w.comboBox_danYuan->addItem(unit.name + unit.unit);
        w.stackedWidget_room->setCurrentIndex(1);
        return;
    }
    againSetDanYuan();
}

void ListingFormCore::againSetDanYuan()
{
    isJingGeng = false;
    w.stackedWidget_room->setCurrentIndex(0);
    setDefaultUnits();
}

void ListingFormCore::setDefaultUnits()
{
    const QSignalBlocker block(w.comboBox_danYuan);
    w.comboBox_danYuan->clear();
    w.comboBox_danYuan->addItems(listingform::typedUnits());
}

void ListingFormCore::addloudong()
{
    const QString before = shownBuilding;
    auto restore = [this, before] {
        const int index = w.comboBox_louDong->findText(before);
        w.comboBox_louDong->setCurrentIndex(qMax(0, index));
    };
    askForBuildingNumber(this, [this](const QString &text) {
        QString typed = listingform::roomNumber(text);
        if (typed.startsWith(QLatin1Char('0')))
            typed.remove(0, 1);
        if (typed.isEmpty())
            return false;
        const QString label = QStringLiteral("%1栋").arg(typed);
        QStringList items;
        for (int i = 0; i < w.comboBox_louDong->count(); ++i)
            items << w.comboBox_louDong->itemText(i);
        if (!items.contains(label))
            items.insert(qMax(0, items.size() - 1), label);
        const int index = items.indexOf(label);
        // A typed building keeps the unit and room shown, as a choice of
        // one would; leaving a building of the table starts them again.
        if (isJingGeng)
            louDongChooseIndexClick(0);
        setBuildingItems(items, index);
        checkRepeat();
        return true;
    }, restore);
}

void ListingFormCore::chooseRoom()
{
    if (!isJingGeng)
        return;
    const int b = w.comboBox_louDong->currentIndex();
    if (b < 1 || b > louDongList.size())
        return;
    const int u = w.comboBox_danYuan->currentIndex();
    const auto &units = louDongList.at(b - 1).danyuan;
    if (u < 0 || u >= units.size())
        return;
    const RecordId unitId = units.at(u).id;
    openRoomChooser(this, unitId, roomId, !rent, [this](const JingGengLouDongMessage_Model::RoomModel &room, RecordId unit) {
        roomId = room.id;
        setLiteralText(w.pushButton_room, room.name);
        downloadRoomDetailMessage(unit, roomId);
    });
}

void ListingFormCore::downloadRoomDetailMessage(RecordId unit, RecordId room)
{
    if (!unit.isValid() || !room.isValid())
        return;
    roomRequest->post(api::jinggeng_roomdetail, FormBody().add(QStringLiteral("roomid"), room).add(QStringLiteral("unitid"), unit));
}

void ListingFormCore::dealRoomDetailMsg(const QJsonValue &value)
{
    const RoomDetail_Model::DetailModel detail = RoomDetail_Model::fromJson(value);
    if (!detail.huxing.chaoxiang.isEmpty())
        showComboText(w.comboBox_Orientate, detail.huxing.chaoxiang);
    // The building table's area comes as text and passes by the field's
    // keyboard rule: it is shown only as a number the field could hold (at
    // most six digits and four decimals, above 0), else the field keeps the
    // area the agent typed, so the check and the save read the same area.
    double area = 0;
    if (numbertext::read(detail.huxing.mianji, &area, 999999.9999) && area > 0)
        w.builtupareaLineEdit->setText(listingform::decimalText(area));
    if (detail.huxing.shi > 0)
        w.lineEdit_room->setText(QString::number(detail.huxing.shi));
    if (detail.huxing.ting > 0)
        w.lineEdit_hall->setText(QString::number(detail.huxing.ting));
    if (detail.huxing.wei > 0)
        w.lineEdit_huxingwei->setText(QString::number(detail.huxing.wei));
    if (detail.louceng > 0)
        w.floorslineEdit->setText(QString::number(detail.louceng));
    if (detail.zlouceng > 0)
        w.allfloorslineEdit->setText(QString::number(detail.zlouceng));
}

// --- duplicate check --------------------------------------------------------

void ListingFormCore::fangHaoFormatCheck()
{
    const QString text = listingform::roomNumber(w.roomNolineEdit->text());
    if (!text.isEmpty() && text.startsWith(QLatin1Char('0')))
        w.roomNolineEdit->setText(text.mid(1));
}

void ListingFormCore::checkRepeat()
{
    if (isEditMode || isJingGeng)
        return;
    const QString name = estateName();
    const QString comboText = w.comboBox_louDong->currentText();
    const QString building = comboText == listingform::chooseText() || comboText == listingform::manualText()
                                 ? QString() : comboText.left(comboText.size() - 1);
    // The sale check sends the unit number + 1, the rent check the number.
    const int number = listingform::unitNumberOfText(w.comboBox_danYuan->currentText()).toInt();
    const QString unit = QString::number(rent ? number : number + 1);
    const QString room = listingform::roomNumber(w.roomNolineEdit->text());
    if (name.isEmpty() || building.isEmpty() || room.isEmpty()) {
        repeatRequest->cancel();
        return;
    }
    repeatRequest->post(api::app_housebookcheck, FormBody()
                                                   .add(QStringLiteral("type"), rent ? 1 : 0)
                                                   .add(QStringLiteral("name"), name)
                                                   .add(QStringLiteral("buildingNo"), building)
                                                   .add(QStringLiteral("roomNo"), room)
                                                   .add(QStringLiteral("unitNo"), unit));
}

void ListingFormCore::dealRepeat(const QJsonValue &value)
{
    if (!value.isObject() || !jsonfields::flag(value.toObject().value(QStringLiteral("existed"))) || isEditMode)
        return;
    const QJsonObject reply = value.toObject();
    const RecordId id = RecordId::of(reply.value(QStringLiteral("id")));
    const QString message = jsonfields::text(reply.value(QStringLiteral("message")));
    // The answer comes while the agent may type on in the next field (the
    // phone after the room): the question waits for the typing to pause, so
    // that no key typed meanwhile lands in it unseen.
    afterTypingPauses(this, [this, id, message] {
        auto *alert = new AlertWidget(this);
        alert->setSureText(QStringLiteral("查看"));
        // The rent form lets the agent go on past a listing the server calls
        // the same ("相同"); any other duplicate is only dismissed.
        alert->setCancelText(rent && message.contains(QStringLiteral("相同")) ? QStringLiteral("继续")
                                                                              : QStringLiteral("取消"));
        alert->showMessage(message.toHtmlEscaped(), 1, 1);
        connect(alert, &AlertWidget::sureClick, this, [this, id] { openHouseDetailById(this, id); });
    });
}

// --- contacts ---------------------------------------------------------------

void ListingFormCore::addNewLinkPeople(const QVariantMap &contact, bool hide)
{
    auto *row = new AddLinkPeopleView(this, false);
    if (!contact.isEmpty())
        row->addLinkPeople(contact, hide);
    // Below the first contact and the rows added before, above the next row.
    w.rowsLayout->insertWidget(w.rowsLayout->indexOf(w.linkPeopleNextwidget), row);
    // The rights are applied before the listing's contacts are filled, and
    // rows can be added later still: each row hides itself when the contacts
    // are hidden, so no row escapes whenever it comes. It keeps its values and
    // is sent as stored.
    row->setHidden(contactsHidden);
    linkPeopleList << row;
    connect(row, &AddLinkPeopleView::deleteLinkPeople, this, [this, row] {
        linkPeopleList.removeAll(row);
        row->deleteLater();
    });
}

bool ListingFormCore::hideContractPhone() const
{
    if (!isEditMode)
        return false;
    int kind = 4;
    if (!rent) {
        static const QStringList letters{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
        kind = letters.indexOf(editData.newstate);
        if (kind < 0)
            return false;
    }
    BaseMessage_SqlTable base;
    QVariantMap row;
    const bool protectedState = base.isRingletOpen(row) && base.getRingletSet(kind, row);
    UserMessage_DataSqlTable users;
    if (users.getUserMessage().userinfo.ismanager)
        return false;
    return protectedState && !users.getAuthSelected(111);
}

QList<QVariantMap> ListingFormCore::contactList() const
{
    QList<QVariantMap> contacts;
    QString phone = w.tellineEdit->text();
    if (!firstContactPhone.isEmpty() && phone == maskPhoneNumber(firstContactPhone))
        phone = firstContactPhone;
    contacts << QVariantMap{{QStringLiteral("name"), w.contactsLineEdit->text()},
                            {QStringLiteral("level"), w.comboBox_LinkPeopleGrader->currentText()},
                            {QStringLiteral("phone"), phone}};
    for (const AddLinkPeopleView *row : linkPeopleList)
        contacts << row->getAllLinkPeople(0);
    return contacts;
}

FieldRefusal ListingFormCore::contactRefusal() const
{
    const QList<QVariantMap> contacts = contactList();
    QList<QPair<QWidget *, QWidget *>> lines{{w.contactsLineEdit, w.tellineEdit}};
    for (const AddLinkPeopleView *row : linkPeopleList)
        lines << qMakePair(row->nameField(), row->phoneField());
    for (int i = 0; i < contacts.size() && i < lines.size(); ++i) {
        const QString message = listingform::contactFailure({contacts.at(i)});
        if (message.isEmpty())
            continue;
        // The name is checked first: without one the name is refused.
        const QString name = contacts.at(i).value(QStringLiteral("name")).toString();
        const QString who = name.trimmed().isEmpty() ? QStringLiteral("第%1个联系人").arg(i + 1) : name.trimmed();
        return fieldRefusal(name.isEmpty() ? lines.at(i).first : lines.at(i).second,
                            QStringLiteral("%1（%2）").arg(message, who));
    }
    return FieldRefusal();
}

QString ListingFormCore::contactsJson() const
{
    QJsonArray array;
    for (const QVariantMap &c : contactList()) {
        array.append(QJsonObject{{QStringLiteral("level"), jsonfields::text(c.value(QStringLiteral("level")))},
                                 {QStringLiteral("name"), jsonfields::text(c.value(QStringLiteral("name")))},
                                 {QStringLiteral("phone"), jsonfields::text(c.value(QStringLiteral("phone")))}});
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// --- filling from a listing -------------------------------------------------

void ListingFormCore::setEditData(const HouseData &data, bool edit, bool reselectEstate)
{
    editData = data;
    isEditMode = edit;
    // Rights first: whoever may not move the listing keeps its estate even
    // when the opener asks for the estate to be chosen again.
    if (edit) {
        applyRights();
        w.submitButton->setText(QStringLiteral("编辑保存"));
    } else {
        w.widget_location->show();
    }
    showEstateName(data.name);

    // A taken-over listing's room belongs to the estate chosen again.
    roomId = edit ? data.roomid : RecordId();
    if (edit && data.mycommunityid.isValid()) {
        // The building table's reply selects the building, unit and room.
        setLiteralText(w.pushButton_room, data.roomNo);
        downloadXiaoQuLouDong(data.mycommunityid);
    } else {
        // A take-over picks its estate again, which loads the building
        // table; until then, and for a listing of no archived estate, the
        // stored building is shown as typed.
        QStringList items{listingform::chooseText()};
        if (!data.buildingNo.isEmpty())
            items << listingform::buildingComboText(data.buildingNo);
        items << listingform::manualText();
        setBuildingItems(items, data.buildingNo.isEmpty() ? 0 : 1);
        defaultDataFill(-1);
    }
    w.adresslineEdit->setText(data.address);
    // The listing names its district and area; the save sends the ids of
    // whatever the two combos then show, so an untouched edit sends the
    // listing's own place.
    // An edited listing whose district or area the dictionary does not hold
    // is not moved to the first entry by a save that leaves the place alone:
    // it shows its own name (nothing when it has none) and is sent as none.
    const auto showOwn = [](QComboBox *box, const QString &text) {
        box->setCurrentIndex(-1);
        if (!text.isEmpty()) {
            box->addItem(text);
            box->setCurrentIndex(box->count() - 1);
        }
    };
    if (!selectContainedText(w.comboBox_quYu, data.district) && edit) {
        showOwn(w.comboBox_quYu, data.district);
        w.comboBox_pianQu->clear();
        showOwn(w.comboBox_pianQu, data.area);
    } else {
        for (int i = 0; i < areaList.size(); ++i) {
            if (jsonfields::text(areaList.at(i).value(QStringLiteral("name"))) == w.comboBox_quYu->currentText()) {
                deal_areaChooseDeal(i);
                break;
            }
        }
        if (!selectContainedText(w.comboBox_pianQu, data.area) && edit)
            showOwn(w.comboBox_pianQu, data.area);
    }
    // A listing handed over to a new form (a caller from a call record
    // brings a number alone) leaves the figures it does not give empty, as
    // a new form has them; an edited listing shows what is stored.
    const auto count = [edit](int n) { return n == 0 && !edit ? QString() : QString::number(n); };
    const auto decimal = [edit](double n) { return n == 0 && !edit ? QString() : listingform::decimalText(n); };
    if (data.room > 0 || data.hall > 0 || data.huxingwei > 0) {
        w.lineEdit_room->setText(QString::number(data.room));
        w.lineEdit_hall->setText(QString::number(data.hall));
        w.lineEdit_huxingwei->setText(QString::number(data.huxingwei));
    } else {
        QLineEdit *counts[] = {w.lineEdit_room, w.lineEdit_hall, w.lineEdit_huxingwei};
        const QList<int> parsed = listingform::layoutCounts(data.hutype);
        for (int i = 0; i < parsed.size(); ++i)
            counts[i]->setText(data.hutype.isEmpty() ? count(parsed.at(i)) : QString::number(parsed.at(i)));
    }
    w.floorslineEdit->setText(count(data.floors));
    w.allfloorslineEdit->setText(count(data.allfloors));
    // Area first, then price: the sale form derives the unit price from both.
    w.builtupareaLineEdit->setText(decimal(data.builtuparea));
    w.priceLineEdit->setText(decimal(data.price));
    // A decoration no choice names is still shown, so an untouched edit
    // keeps it.
    const QString decoration = listingform::decorationChoice(data.renovation);
    if (!selectContainedText(w.comboBox_zhuangXiu, decoration))
        showComboText(w.comboBox_zhuangXiu, decoration);
    showComboText(w.comboBox_houseType, listingform::houseTypeChoice(data.housetype));
    showComboText(w.comboBox_Orientate, data.toward);
    showComboText(w.comboBox_seeTime, data.seetime);
    showComboText(w.comboBox_source, data.source);
    w.checkBox_key->setChecked(data.havekeys == 1);
    w.lineEdit_key->setText(data.keys);
    w.tagShowView->setTags(data.tags);
    w.trafficWidget->setAddHousePeiTao(chipItems(data.traffic.split(QLatin1Char(','))), 4);
    keepText(w.remarktextEdit, data.remark);
    remarkShow = data.remarkshow == 1;
    setRemarkButtonStyle();

    const bool hide = hideContractPhone();
    const QList<QVariantMap> contacts = jsonfields::maps(QJsonValue(data.contacts));
    for (int i = 0; i < contacts.size(); ++i) {
        const QVariantMap &c = contacts.at(i);
        if (i == 0) {
            w.contactsLineEdit->setText(jsonfields::text(c.value(QStringLiteral("name"))));
            showComboText(w.comboBox_LinkPeopleGrader, jsonfields::text(c.value(QStringLiteral("level"))));
            const QString phone = jsonfields::text(c.value(QStringLiteral("phone")));
            if (hide) {
                firstContactPhone = phone;
                w.tellineEdit->setText(maskPhoneNumber(phone));
            } else {
                w.tellineEdit->setText(phone);
            }
        } else {
            addNewLinkPeople(c, hide);
        }
    }

    QRadioButton *buttons[] = {w.radioButton_companyPublic, w.radioButton_companyPrivate, w.radioButton_storePublic,
                               w.radioButton_storePrivate};
    const int kind = data.stype * 2 + data.sf;
    if (kind >= 0 && kind < 4 && !buttons[kind]->isHidden()) {
        buttons[kind]->setChecked(true);
    } else {
        // The listing's kind is not offered: none is checked, so the save
        // keeps the listing's own ownership instead of the first offered.
        for (QRadioButton *b : buttons) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    }
    const bool locked = edit && data.stype == 0 && data.sf == 0 && !w.radioButton_companyPublic->isHidden();
    const QString lockedTip = locked ? QStringLiteral("公司公盘不支持转出为其他类型！") : QString();
    for (int i = 0; i < 4; ++i) {
        buttons[i]->setEnabled(!locked || i == 0);
        // A form without the hint line says it on the choices it locks.
        if (!w.label_tip)
            buttons[i]->setToolTip(i == 0 ? QString() : lockedTip);
    }
    if (locked)
        w.radioButton_companyPublic->setChecked(true);
    if (w.label_tip)
        w.label_tip->setText(lockedTip);

    fillOwnFields(data);

    if (!edit || reselectEstate) {
        deal_chooseXiaoQu();
        // A copy arrives whole: closing the chooser keeps its estate name
        // (sent as a hand-entered estate). An edit that must choose again
        // starts empty.
        if (edit && canChangeXiaoQu)
            showEstateName(QString());
    }
}

void ListingFormCore::applyRights()
{
    UserMessage_DataSqlTable users;
    const UserMessage_DataSqlTable::UserMessageData user = users.getUserMessage();
    const bool manager = user.userinfo.ismanager;
    const bool mine = !editData.userphone.isEmpty() && editData.userphone == user.userinfo.phone;
    // The form is filled from the listing as stored; what the listing's
    // detail keeps from this user (the house number of a private listing,
    // the contacts of a private or exclusive one) stays hidden here too, and
    // goes back as stored.
    const QVariantMap masked = HouseMessage_DataSqlTable::maskRow(
        {{QStringLiteral("userphone"), editData.userphone},
         {QStringLiteral("storeid"), editData.storeid.value()},
         {QStringLiteral("sf"), editData.sf},
         {QStringLiteral("hbdujia"), editData.hbdujia},
         {QStringLiteral("roomNo"), QStringLiteral("shown")},
         {QStringLiteral("contacts"), QStringLiteral("shown")}},
        HouseMessage_DataSqlTable::currentViewer());
    bool hideNumber = masked.value(QStringLiteral("roomNo")).toString().isEmpty();
    bool hideContacts = masked.value(QStringLiteral("contacts")).toString().isEmpty();
    if (editData.sf != 1 && !mine && !manager) {
        hideNumber = hideNumber || !users.getAuthSelected(11);
        hideContacts = hideContacts || !users.getAuthSelected(112);
    }
    if (hideNumber)
        w.widget_loudong->hide();
    if (hideContacts) {
        contactsHidden = true;
        w.firstLinkPeopleWidget->hide();
        w.addPeople_pushButton->hide();
        for (AddLinkPeopleView *row : linkPeopleList)
            row->hide();
    }
    w.widget_type->setVisible(mine || manager);
    canChangeXiaoQu = listingrights::mayChangeEstate(detailrights::listingEditor(), detailrights::listingOf(editData));
}

// --- saving -----------------------------------------------------------------

QMap<QString, QString> ListingFormCore::collect() const
{
    QMap<QString, QString> body;
    QString buildingNo, unitNo, roomNo;
    RecordId dongId, unitId;
    const int b = w.comboBox_louDong->currentIndex();
    const int u = w.comboBox_danYuan->currentIndex();
    const bool knownBuilding = b >= 1 && b <= louDongList.size();
    if (knownBuilding) {
        const auto &building = louDongList.at(b - 1);
        dongId = building.id;
        if (isJingGeng && u >= 0 && u < building.danyuan.size())
            unitId = building.danyuan.at(u).id;
    }
    if (isJingGeng) {
        if (knownBuilding) {
            const auto &units = louDongList.at(b - 1).danyuan;
            buildingNo = louDongList.at(b - 1).name;
            if (u >= 0 && u < units.size()) {
                unitNo = units.at(u).name;
            } else if (u == units.size() && w.comboBox_danYuan->count() > units.size()) {
                // The listing's own unit the table no longer lists.
                unitNo = editData.unitNo;
                unitId = editData.unitid;
            }
        }
        roomNo = shownText(w.pushButton_room->text());
    } else {
        buildingNo = listingform::buildingNumber(w.comboBox_louDong->currentText());
        unitNo = listingform::unitNumberOfText(w.comboBox_danYuan->currentText());
        roomNo = listingform::roomNumber(w.roomNolineEdit->text());
        // A typed unit's place in the typed list is no place in the
        // building's own units: it is the unit of that number the building
        // lists, or none.
        if (knownBuilding) {
            for (const auto &unit : louDongList.at(b - 1).danyuan) {
                if (unit.name == unitNo) {
                    unitId = unit.id;
                    break;
                }
            }
        }
    }
    int district = 0, area = 0;
    for (const QVariantMap &d : areaList) {
        if (jsonfields::text(d.value(QStringLiteral("name"))) != w.comboBox_quYu->currentText())
            continue;
        district = jsonfields::number(d.value(QStringLiteral("id")));
        for (const QVariant &sub : jsonfields::list(d.value(QStringLiteral("area"))))
            if (jsonfields::text(sub.toMap().value(QStringLiteral("name"))) == w.comboBox_pianQu->currentText())
                area = jsonfields::number(sub.toMap().value(QStringLiteral("id")));
        break;
    }
    int stype = editData.stype, sf = editData.sf;
    const QRadioButton *buttons[] = {w.radioButton_companyPublic, w.radioButton_companyPrivate, w.radioButton_storePublic,
                                     w.radioButton_storePrivate};
    for (int i = 0; i < 4; ++i) {
        if (buttons[i]->isChecked() && !buttons[i]->isHidden()) {
            stype = i / 2;
            sf = i % 2;
            break;
        }
    }
    auto n = [](int v) { return QString::number(v); };
    body[QStringLiteral("address")] = w.adresslineEdit->text();
    body[QStringLiteral("allfloors")] = n(wholeNumber(w.allfloorslineEdit));
    body[QStringLiteral("area")] = n(area);
    body[QStringLiteral("buildingNo")] = buildingNo;
    body[QStringLiteral("builtuparea")] = listingform::numberFieldText(w.builtupareaLineEdit->text());
    body[QStringLiteral("contacts")] = contactsJson();
    body[QStringLiteral("district")] = n(district);
    body[QStringLiteral("dongid")] = dongId.toString();
    body[QStringLiteral("floors")] = n(wholeNumber(w.floorslineEdit));
    body[QStringLiteral("hall")] = n(wholeNumber(w.lineEdit_hall));
    body[QStringLiteral("havekeys")] = w.checkBox_key->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    body[QStringLiteral("houseType")] = w.comboBox_houseType->currentText();
    body[QStringLiteral("huxingwei")] = n(wholeNumber(w.lineEdit_huxingwei));
    body[QStringLiteral("keys")] = w.lineEdit_key->text();
    body[QStringLiteral("name")] = estateName();
    body[QStringLiteral("price")] = listingform::numberFieldText(w.priceLineEdit->text());
    body[QStringLiteral("remark")] = keptText(w.remarktextEdit);
    body[QStringLiteral("remarkshow")] = remarkShow ? QStringLiteral("1") : QStringLiteral("0");
    body[QStringLiteral("renovation")] = w.comboBox_zhuangXiu->currentText();
    body[QStringLiteral("room")] = n(wholeNumber(w.lineEdit_room));
    body[QStringLiteral("roomNo")] = roomNo;
    body[QStringLiteral("roomid")] = (isJingGeng ? roomId : RecordId()).toString();
    body[QStringLiteral("seetime")] = w.comboBox_seeTime->currentText();
    body[QStringLiteral("sf")] = n(sf);
    body[QStringLiteral("source")] = w.comboBox_source->currentText();
    body[QStringLiteral("stype")] = n(stype);
    body[QStringLiteral("tags")] = w.tagShowView->getTags().join(QLatin1Char(','));
    body[QStringLiteral("toward")] = w.comboBox_Orientate->currentText();
    body[QStringLiteral("traffic")] = chipTitles(w.trafficWidget).join(QLatin1Char(','));
    body[QStringLiteral("types")] = rent ? QStringLiteral("1") : QStringLiteral("0");
    body[QStringLiteral("unitNo")] = unitNo;
    body[QStringLiteral("unitid")] = unitId.toString();
    // "0" is the server's none: an estate typed by hand.
    const RecordId myid = RecordId::of(xiaoQuData.value(QStringLiteral("myid")));
    if (myid.isValid())
        body[QStringLiteral("mycommunityid")] = myid.toString();
    else
        body[QStringLiteral("communityid")] = RecordId::of(xiaoQuData.value(QStringLiteral("id"))).toString();
    if (sourceId.isValid() && sourceType > 0) {
        body[QStringLiteral("sourceid")] = sourceId.toString();
        body[QStringLiteral("sourcetype")] = n(sourceType);
    }
    if (isEditMode)
        body[QStringLiteral("id")] = editData.id.toString();
    // A listing taken over from another page (a circle listing) brings its
    // photos: they are already on the server and go along as addresses. The
    // empty or blank parts a stored list can carry are no photo, and a list
    // of nothing but those sends no key.
    if (!isEditMode) {
        QStringList photos;
        for (const QString &part : editData.photo.split(QLatin1Char(','))) {
            if (!part.trimmed().isEmpty())
                photos << part.trimmed();
        }
        if (!photos.isEmpty())
            body[QStringLiteral("imgurls")] = photos.join(QLatin1Char(','));
    }
    addOwnFields(body);
    return body;
}

void ListingFormCore::sureButtonClick()
{
    // The checks run at once and the sender keeps one save at a time, so the
    // button stays enabled: disabling it would throw its focus onto the next
    // control, which a following Space would then press.
    if (saving)
        return;
    const QMap<QString, QString> body = collect();
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    listingform::CheckValues v;
    v.estate = body.value(QStringLiteral("name"));
    v.buildingNo = body.value(QStringLiteral("buildingNo"));
    v.unitNo = body.value(QStringLiteral("unitNo"));
    v.unitRequired = listingform::unitRequired(set.getHouseRepeat(cache));
    v.roomNo = body.value(QStringLiteral("roomNo"));
    v.address = body.value(QStringLiteral("address"));
    v.room = body.value(QStringLiteral("room")).toInt();
    v.hall = body.value(QStringLiteral("hall")).toInt();
    v.bathrooms = body.value(QStringLiteral("huxingwei")).toInt();
    v.floor = body.value(QStringLiteral("floors")).toInt();
    v.allFloors = body.value(QStringLiteral("allfloors")).toInt();
    v.price = decimalNumber(w.priceLineEdit);
    v.area = decimalNumber(w.builtupareaLineEdit);
    v.priceText = w.priceLineEdit->text();
    v.areaText = w.builtupareaLineEdit->text();
    v.contactMessage = listingform::contactFailure(contactList());
    const FieldProblem failure = listingform::firstFailure(v);
    // A contact refused: the box says which one, and the keyboard is in its
    // very line when the box closes; every other refusal gives it to the
    // field it names, the form's own checks last.
    const FieldRefusal refusal = !failure ? ownRefusal()
                                 : failure.field == QLatin1String("contacts") ? contactRefusal()
                                                                             : fieldRefusal(failure, checkedFields());
    if (!refusal) {
        submitData(body);
        return;
    }
    // The box takes the keys only once it runs: a Space right after the
    // click would otherwise stack a second box on the first.
    if (checkWarning)
        return;
    checkWarning = warnAt(refusal.field, refusal.message);
}

QHash<QString, QWidget *> ListingFormCore::checkedFields() const
{
    // The address of an estate of the archive or the catalogue comes with
    // the estate and has no field shown: it is mended by choosing the estate.
    QWidget *address = w.widget_location->isHidden() ? static_cast<QWidget *>(w.xiaoQuChooseButton) : w.adresslineEdit;
    return {{QStringLiteral("name"), w.xiaoQuChooseButton},
            {QStringLiteral("buildingNo"), w.comboBox_louDong},
            {QStringLiteral("unitNo"), w.comboBox_danYuan},
            {QStringLiteral("roomNo"), isJingGeng ? static_cast<QWidget *>(w.pushButton_room) : w.roomNolineEdit},
            {QStringLiteral("address"), address},
            {QStringLiteral("room"), w.lineEdit_room},
            {QStringLiteral("floors"), w.floorslineEdit},
            {QStringLiteral("price"), w.priceLineEdit},
            {QStringLiteral("builtuparea"), w.builtupareaLineEdit}};
}

void ListingFormCore::submitData(const QMap<QString, QString> &body)
{
    // An edit of a listing without its id would change record 0, or be
    // taken for a new listing: it is refused, and nothing is sent.
    if (isEditMode && !editData.id.isValid()) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    // The flag and the form's cover stay until the listing has been read
    // back, so they are the form's own.
    auto *request = FormSender(this).once().coverOn(nullptr).post(isEditMode ? api::fd_hbInfomodify : api::fd_hbInfoadd,
                                                                  FormBody::fromMap(body));
    if (!request)
        return;
    saving = true;
    overlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    connect(request, &NetRequestObjecet::loadFail, this, [this] {
        saving = false;
        if (overlay)
            overlay->stopAnimation();
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](const QJsonValue &data) {
        // An edit's reply need not name the listing; it is the one edited.
        RecordId houseid = RecordId::of(data.toObject().value(QStringLiteral("houseid")));
        if (isEditMode && !houseid.isValid())
            houseid = editData.id;
        auto *sync = new BaseSqlObject(this);
        connect(sync, &BaseSqlObject::loadDataFinish, this, [this, houseid](int type) {
            saving = false;
            if (overlay)
                overlay->stopAnimation();
            if (type == 1)
                emit addHouseSuccess(houseid);
        });
        sync->download_house(true, false);
    });
}
