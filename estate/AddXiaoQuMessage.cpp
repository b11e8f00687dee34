/*
 * Runs the form that adds an estate or edits a stored one: setEditData() fills it, and both the
 * map button and the submit button start with collectForm(), which copies the widgets into values.
 * A submission goes from readySubmit(), for some edits through a house count and a confirmation,
 * to submitPicData(), which uploads local photos, and ends in submitData(). values holds what is
 * sent, communityData the position and buildings shared with the map page, and editRecord the
 * record as it came in, for comparison. photoList holds the photos and photoTiles their widgets,
 * matched by index.
 */
#include "estate/AddXiaoQuMessage.h"
#include "core/NumberText.h"
#include "core/JsonFields.h"
#include "widgets/media/PictureChoice.h"
#include "ui_AddXiaoQuMessage.h"

#include "widgets/controls/NumberInput.h"
#include "widgets/media/PhotoCompressionPool.h"

#include "core/ReplyShape.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/PhotosUploadObject.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/SqlCondition.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/web/Bridge.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/media/HouseDetailPictureListWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/web/MyWeb.h"
#include "widgets/web/MyWebWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/requests/LatestRequest.h"
#include "platform/AppPaths.h"
#include "widgets/requests/FormSender.h"
#include "widgets/keyboard/TabChain.h"
#include "core/JoinedList.h"
#include "widgets/controls/KeptText.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// 150 × 1024, handed to the compression pool as the limit for each photo added.
constexpr qint64 kPhotoLimit = 153600;

// A coordinate of the annotation page: a number (or numeric text) within
// limit; an empty text is "no position".
bool readCoordinate(const QJsonValue &value, double limit, QString *text)
{
    // Left out, null and "" all mean the same here and succeed with an empty text, so a caller
    // tells "no position" from a refusal by the return value.
    if (value.isUndefined() || value.isNull() || (value.isString() && value.toString().isEmpty())) {
        text->clear();
        return true;
    }
    // text is written only after the number is accepted, so a refused value leaves it alone. A
    // JSON number becomes text with six decimals, 116.4 giving "116.400000", while numeric text
    // keeps its own digits and loses only its outer blanks.
    double number = 0;
    if (!numbertext::read(value, &number, limit))
        return false;
    *text = value.isString() ? value.toString().trimmed() : QString::number(number, 'f', 6);
    return true;
}

// A text field of a building, as the text reader reads one, of at most 200
// characters; none when left out.
bool readBuildingText(const QJsonValue &value, QString *text)
{
    if (value.isUndefined() || value.isNull()) {
        text->clear();
        return true;
    }
    // A text of 200 passes and one of 201 is refused. The length is checked after the reading, so
    // text may already be filled when this returns false: use it only on true.
    return jsonfields::readText(value, text) && text->size() <= 200;
}

} // namespace

AddXiaoQuMessage::AddXiaoQuMessage(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AddXiaoQuMessage)
{
    // Made and connected before the form is built, so no photo can be added while its result has
    // nowhere to go.
    photoPool = new PhotoCompressionPool(this);
    connect(photoPool, &PhotoCompressionPool::compressed, this, &AddXiaoQuMessage::compressionResult);
    buildForm();
    label_warn->hide();
    widget_other->hide();

    BaseMessage_SqlTable dictionary;
    QVariantMap row = dictionary.readMessage();
    areaList = dictionary.getAreaList(row);
    for (const QVariantMap &district : qAsConst(areaList))
        comboBox_quYu->addItem(jsonfields::text(district.value(QStringLiteral("name"))));
    comboBox_quYu->makeComboEditable();
    comboBox_quYu->setComboItemHeight(35);
    // No district has been chosen by hand yet, so the first one's areas are listed here; this also
    // sets listedDistrict to 0 to match the box.
    if (comboBox_quYu->count() > 0)
        deal_areaChooseDeal(0);

    // Runs from three years ahead down to 69 years back, newest first, which makes 73 entries: in
    // 2024 the list goes from 2027 to 1955.
    const int year = QDate::currentDate().year();
    for (int y = year + 3; y >= year - 69; --y)
        comboBox_year->addItem(QString::number(y));
    comboBox_year->makeComboEditable();
    comboBox_year->setComboItemHeight(35);
    comboBox_year->showValue(QString::number(year));
    // An estate without a year shows the box empty: it keeps the room of a
    // year, so it does not shrink to its arrow.
    comboBox_year->setMinimumWidth(comboBox_year->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 30);

    connect(mapPushButton, &QPushButton::clicked, this, &AddXiaoQuMessage::mapAnnotate);
    connect(choosePicButton, &QPushButton::clicked, this, &AddXiaoQuMessage::choosePic);
    // The district already shown, chosen again, keeps the area picked in it.
    connect(comboBox_quYu, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        // QComboBox emits activated for a choice made by the user, not for setCurrentIndex(), so
        // code that sets the district must call deal_areaChooseDeal() itself, as setEditData()
        // does.
        if (index != listedDistrict)
            deal_areaChooseDeal(index);
    });
    connect(sureButton, &QToolButton::clicked, this, &AddXiaoQuMessage::readySubmit);
    connect(otherNameWidget, &ApplicationItemChooseView::heightChange, this, [this](int height) {
        if (height >= 1) {
            widget_other->show();
            widget_other->setFixedHeight(height);
        } else {
            widget_other->hide();
        }
    });
    // Enter emits both returnPressed and editingFinished, so addOtherName() runs twice for one key
    // press. The first call clears the box, and the second finds it empty and returns.
    connect(lineEdit_otherName, &QLineEdit::returnPressed, this, &AddXiaoQuMessage::addOtherName);
    connect(lineEdit_otherName, &QLineEdit::editingFinished, this, &AddXiaoQuMessage::addOtherName);
    // textEdited follows typing only. Once the user has changed the text, the same refused name
    // entered again is worth a new warning.
    connect(lineEdit_otherName, &QLineEdit::textEdited, this, [this] { refusedOtherName.clear(); });
    repeatRequest = new LatestRequest(this);
    repeatRequest->tellRefusalsAt(nameLineEdit);
    connect(nameLineEdit, &QLineEdit::editingFinished, this, &AddXiaoQuMessage::checkRepeat);
    scrollAreaWidgetContents->setMinimumHeight(20);
    chainPhotos();
}

AddXiaoQuMessage::~AddXiaoQuMessage()
{
    // Running compressions stop and their threads end before the form goes.
    photoPool->stop();
    // A map page still open reports its end while the form's children go:
    // it must not reach the half-destroyed form.
    const auto pages = findChildren<MyWebWidget *>();
    // disconnect(this) cuts only the connections that end at this form; those the page has with
    // other objects stay.
    for (MyWebWidget *page : pages) {
        page->webView()->disconnect(this);
        page->disconnect(this);
    }
    if (annotationBridge)
        annotationBridge->disconnect(this);
}

// An empty fee holds no 元 either, so the unit label stays visible beside an empty field.
void AddXiaoQuMessage::showFeeUnit(const QString &fee)
{
    ui->label_unit_wuYeMoneyLineEdit->setVisible(!fee.contains(QChar(0x5143)));   // 元
}

// Copies the generated widgets into members that the rest of the class works with. It must run
// before the constructor touches a widget, since those pointers are set nowhere else.
void AddXiaoQuMessage::buildForm()
{
    ui->setupUi(this);
    label_warn = ui->label_warn;
    nameLineEdit = ui->nameLineEdit;
    lineEdit_otherName = ui->lineEdit_otherName;
    widget_other = ui->widget_other;
    otherNameWidget = ui->otherNameWidget;
    widget_address = ui->widget_address;
    comboBox_quYu = ui->comboBox_quYu;
    comboBox_pianQu = ui->comboBox_pianQu;
    adressLineEdit = ui->adressLineEdit;
    mapPushButton = ui->mapPushButton;
    greenRateEdit = ui->greenRateEdit;
    kaiFaNameLineEdit = ui->kaiFaNameLineEdit;
    wuYeNameLineEdit = ui->wuYeNameLineEdit;
    comboBox_year = ui->comboBox_year;
    wuYeMoneyLineEdit = ui->wuYeMoneyLineEdit;
    acceptPercent(greenRateEdit);
    acceptMoney(wuYeMoneyLineEdit);
    // A fee stored with its own unit ("1.3元/㎡/月") is shown and sent back
    // whole: the field's unit beside it would say it twice.
    connect(wuYeMoneyLineEdit, &QLineEdit::textChanged, this, &AddXiaoQuMessage::showFeeUnit);
    primaryschoolEdit = ui->primaryschoolEdit;
    middleschoolEdit = ui->middleschoolEdit;
    textEdit_remark = ui->textEdit_remark;
    sureButton = ui->sureButton;
    rightWidget = ui->rightWidget;
    label_photoTitle = ui->label_photoTitle;
    choosePicButton = ui->choosePicButton;
    stackedWidget_pic = ui->stackedWidget_pic;
    scrollAreaWidgetContents = ui->scrollAreaWidgetContents;
    gridLayout_pic = ui->gridLayout_pic;
    gridLayout_pic->setAlignment(Qt::AlignTop);
    // The scroll areas show no focus of their own: Tab goes from field to
    // field, and a field it reaches is scrolled into view all the same.
    ui->scrollArea->setFocusPolicy(Qt::NoFocus);
    ui->scrollArea_2->setFocusPolicy(Qt::NoFocus);
    // Frames drawn by their object-name rules need a styled background.
    for (QWidget *framed : {static_cast<QWidget *>(ui->rightWidget), static_cast<QWidget *>(ui->otherNameWidget),
                            ui->widget_greenFrame, ui->widget_feeFrame, ui->widget_noPhoto})
        framed->setAttribute(Qt::WA_StyledBackground);
    ui->label_noPhoto->setBackgroundImage(QString());
}

// index counts in areaList, and the district box was filled from that list in the same order, so a
// box index can be used here directly. An index outside the list changes neither the area box nor
// listedDistrict.
void AddXiaoQuMessage::deal_areaChooseDeal(int index)
{
    if (index < 0 || index >= areaList.size())
        return;
    listedDistrict = index;
    comboBox_pianQu->clear();
    for (const QVariant &area : jsonfields::list(areaList.at(index).value(QStringLiteral("area"))))
        comboBox_pianQu->addItem(jsonfields::text(area.toMap().value(QStringLiteral("name"))));
    comboBox_pianQu->makeComboEditable();
    comboBox_pianQu->setComboItemHeight(35);
    if (comboBox_pianQu->count() > 0)
        comboBox_pianQu->setCurrentIndex(0);
}

QString AddXiaoQuMessage::otherNamesText() const
{
    // Chips without a title are left out, so the joined text has no empty entries: "A", "" and "B"
    // give two names.
    QStringList names;
    for (const QVariantMap &item : otherNameWidget->getItemList()) {
        const QString title = jsonfields::text(item.value(QStringLiteral("title")));
        if (!title.isEmpty())
            names << title;
    }
    return joinedlist::join(names);
}

void AddXiaoQuMessage::addOtherName()
{
    const QString text = lineEdit_otherName->text();
    if (text.isEmpty())
        return;
    // The names go out as one list joined by ",": one holding it would
    // come back as two names.
    if (joinedlist::holdsSeparator(text)) {
        // The same refused text can arrive again without an edit, as with the two signals of
        // Enter, and is then refused quietly. It is remembered before the warning goes up, so a
        // call made while the warning shows is quiet too.
        if (text != refusedOtherName) {
            refusedOtherName = text;
            warnAt(lineEdit_otherName, joinedlist::refusalText(QStringLiteral("别名")));
        }
        return;
    }
    lineEdit_otherName->clear();
    QList<QVariantMap> items = otherNameWidget->getItemList();
    items.append(QVariantMap{{QStringLiteral("title"), text}});
    otherNameWidget->setAddHousePeiTao(items, 4);
    // The new name is already among the chips at this point, so the check asks about it together
    // with the estate's name.
    checkRepeat();
}

// The record spells its key "othrename" while the request and values use "othername"; both hold
// the same joined list, so they can be compared as text. The order of the names counts: "A,B"
// against "B,A" is a change and is asked about.
void AddXiaoQuMessage::checkRepeat()
{
    // The estate being edited is in the archive under its own names: asking
    // about them unchanged would only report the estate itself.
    if (isEdit && nameLineEdit->text() == jsonfields::text(editRecord.value(QStringLiteral("name")))
        && otherNamesText() == jsonfields::text(editRecord.value(QStringLiteral("othrename"))))
        return;
    // The answer comes while the user types on in the next field: a name
    // already in the archive is said beside 小区名称 without taking those
    // keys, and it blocks nothing (the form still submits). The newest check
    // asks about every name, so an older one still on its way is dropped.
    repeatRequest->post(api::app_communitycheck, FormBody()
                                                     .add(QStringLiteral("name"), nameLineEdit->text())
                                                     .add(QStringLiteral("othername"), otherNamesText()));
}

// With asNewEstate the record only supplies starting values: isEdit stays false, so submitData()
// posts to the add address and sends no id. isEdit has to be set before the fields are filled,
// since the year below depends on it.
void AddXiaoQuMessage::setEditData(const QVariantMap &record, bool asNewEstate)
{
    editRecord = record;
    isEdit = !asNewEstate;
    communityId = RecordId::of(record.value(QStringLiteral("id")));
    const auto text = [&record](const char *key) { return jsonfields::text(record.value(QLatin1String(key))); };

    nameLineEdit->setText(text("name"));
    QList<QVariantMap> chips;
    // Splitting "" gives one empty part, and "A,,B" an empty middle one; neither may become a
    // chip.
    for (const QString &part : text("othrename").split(QLatin1Char(','))) {
        if (!part.isEmpty())
            chips.append(QVariantMap{{QStringLiteral("title"), part}});
    }
    otherNameWidget->setAddHousePeiTao(chips, 4);

    comboBox_quYu->showValue(text("districtname"));
    for (int i = 0; i < areaList.size(); ++i) {
        if (jsonfields::text(areaList.at(i).value(QStringLiteral("name"))) == text("districtname")) {
            deal_areaChooseDeal(i);
            break;
        }
    }
    // The estate's own area shows even where the company's list lacks it.
    comboBox_pianQu->makeComboEditable();
    // Must follow deal_areaChooseDeal(), which selects the first area of the district: shown
    // earlier, the estate's own area would be replaced by it.
    comboBox_pianQu->showValue(text("areaname"));
    adressLineEdit->setText(text("address"));
    // No field of the form shows the position, so it is kept in values directly. communityData
    // gets the same pair below, and the two must agree: collectForm() copies from communityData,
    // while annotationJson() reads values.
    values[QStringLiteral("lng")] = text("lng");
    values[QStringLiteral("lat")] = text("lat");
    setStoredText(greenRateEdit, text("green"));
    kaiFaNameLineEdit->setText(text("buildingcompany"));
    wuYeNameLineEdit->setText(text("propertycompany"));
    // An estate edited without a construction year keeps none: this year,
    // the box's own start, would go back as a year nobody entered. A record
    // taken as the start of a new estate keeps the box's start.
    if (!text("years").isEmpty() || isEdit)
        comboBox_year->showValue(text("years"));
    setStoredText(wuYeMoneyLineEdit, text("propertyfee"));
    // Called by hand as well, because textChanged is not emitted when the new text equals the one
    // already in the field.
    showFeeUnit(wuYeMoneyLineEdit->text());
    primaryschoolEdit->setText(text("primaryschool"));
    middleschoolEdit->setText(text("middleschool"));
    keepText(textEdit_remark, text("remark"));

    // Photos that come with the record have an address and an empty name, so layoutPhotos() titles
    // them by their place. Their addresses are split like the names, with empty parts skipped.
    photoList.clear();
    for (const QString &address : text("picture").split(QLatin1Char(','))) {
        if (!address.isEmpty())
            photoList.append(QVariantMap{{QStringLiteral("name"), QString()}, {QStringLiteral("url"), address}});
    }
    layoutPhotos();

    communityData = QVariantMap{{QStringLiteral("id"), communityId.value()},
                                {QStringLiteral("name"), text("name")},
                                {QStringLiteral("lng"), text("lng")},
                                {QStringLiteral("lat"), text("lat")}};
    // The buildings as the estate store writes them (JSON text) or as a
    // reply read whole gives them (a list): both are the same buildings.
    QList<QVariantMap> buildings;
    // Entries that are not maps are passed over, so the loops that follow can rely on having a map
    // for each building.
    for (const QVariant &entry : jsonfields::list(record.value(QStringLiteral("building")))) {
        if (entry.userType() == QMetaType::QVariantMap)
            buildings << entry.toMap();
    }
    // The counts are written into these maps, so this has to come before they are copied to
    // communityData, from where annotationJson() takes sale and lease for the map page.
    countBuildings(buildings, communityId);
    QVariantList buildingData;
    for (const QVariantMap &building : qAsConst(buildings))
        buildingData << building;
    communityData[QStringLiteral("buildingData")] = buildingData;
    applyRights();
}

// Adds to each building how many houses the local store has in it, as sale and lease. It changes
// the caller's maps in place and runs two queries per building on the calling thread, so 20
// buildings cost 40.
void AddXiaoQuMessage::countBuildings(QList<QVariantMap> &buildings, RecordId estateId)
{
    if (buildings.isEmpty())
        return;
    auto *store = new HouseMessage_DataSqlTable(this);
    for (QVariantMap &building : buildings) {
        // Every value bound: building names may hold quotes.
        const QString scrambled = store->getMiWen(jsonfields::text(building.value(QStringLiteral("name"))));
        // Kind 0 is stored as sale and kind 1 as lease; the number is also the value bound to
        // types.
        for (int kind = 0; kind <= 1; ++kind) {
            const SqlCondition where(QStringLiteral("mycommunityid = ? and buildingNo = ? and types = ?"),
                                     {estateId.value(), scrambled, kind});
            building[kind == 0 ? QStringLiteral("sale") : QStringLiteral("lease")] =
                store->getRangeHouseCount(where, true);
        }
    }
    store->deleteLater();
}

void AddXiaoQuMessage::applyRights()
{
    // Managers and users with right 56 keep the whole form. Others see the warning and lose the
    // name, the other names and the address block, while the remaining fields and the photos stay
    // open. This only takes rights away: a field disabled here is not enabled again by a later
    // call.
    UserMessage_DataSqlTable user;
    if (user.getUserMessage().userinfo.ismanager || user.getAuthSelected(56))
        return;
    label_warn->show();
    nameLineEdit->setEnabled(false);
    lineEdit_otherName->setEnabled(false);
    otherNameWidget->setEnabled(false);
    widget_address->setEnabled(false);
}

// Copies the form into values and works out the district and area codes. It refuses nothing, so
// each caller checks afterwards what it needs: the submission the name and address, the map only
// the name.
void AddXiaoQuMessage::collectForm()
{
    values[QStringLiteral("name")] = nameLineEdit->text();
    values[QStringLiteral("othername")] = otherNamesText();
    const QString district = comboBox_quYu->currentText();
    const QString area = comboBox_pianQu->currentText();
    // Both codes are members and keep the result of the last collection, so they start from 0
    // again. Otherwise a district typed by hand would go out with the code of the one chosen
    // before.
    districtCode = 0;
    areaCode = 0;
    for (const QVariantMap &entry : qAsConst(areaList)) {
        if (jsonfields::text(entry.value(QStringLiteral("name"))) != district)
            continue;
        // The first district of that name gives the code. The outer loop still goes on, so a
        // second entry with the same name can supply the area.
        if (!districtCode)
            districtCode = jsonfields::number(entry.value(QStringLiteral("id")));
        for (const QVariant &sub : jsonfields::list(entry.value(QStringLiteral("area")))) {
            if (jsonfields::text(sub.toMap().value(QStringLiteral("name"))) == area) {
                areaCode = jsonfields::number(sub.toMap().value(QStringLiteral("id")));
                break;
            }
        }
    }
    // An edited estate keeps the district and area it has where the list
    // does not know them (not downloaded, or changed since): sending 0 would
    // take them off the estate unasked.
    const bool ownDistrict = isEdit && !district.isEmpty()
                             && district == jsonfields::text(editRecord.value(QStringLiteral("districtname")));
    // For example, an estate stored with district 12, edited while the list is empty, still shows
    // its own district name and is sent with 12, not 0.
    if (ownDistrict && !districtCode)
        districtCode = jsonfields::number(editRecord.value(QStringLiteral("district")));
    // The stored area is used only under the estate's own district: an area of the same name
    // elsewhere would have another code.
    if (ownDistrict && !areaCode && !area.isEmpty() && area == jsonfields::text(editRecord.value(QStringLiteral("areaname"))))
        areaCode = jsonfields::number(editRecord.value(QStringLiteral("areaid")));
    values[QStringLiteral("address")] = adressLineEdit->text();
    // The position comes from communityData, which setEditData() or an accepted answer of the map
    // page has filled. A new estate that was never placed on the map sends both as empty text.
    values[QStringLiteral("lat")] = jsonfields::text(communityData.value(QStringLiteral("lat")));
    values[QStringLiteral("lng")] = jsonfields::text(communityData.value(QStringLiteral("lng")));
    values[QStringLiteral("green")] = greenRateEdit->text();
    values[QStringLiteral("buildingcompany")] = kaiFaNameLineEdit->text();
    values[QStringLiteral("propertycompany")] = wuYeNameLineEdit->text();
    values[QStringLiteral("years")] = comboBox_year->currentText();
    values[QStringLiteral("propertyfee")] = wuYeMoneyLineEdit->text();
    values[QStringLiteral("primaryschool")] = primaryschoolEdit->text();
    values[QStringLiteral("middleschool")] = middleschoolEdit->text();
    values[QStringLiteral("remark")] = keptText(textEdit_remark);
    // Keeps communityData in step with the form, as annotationJson() takes the id and the name
    // from there.
    communityData[QStringLiteral("id")] = communityId.value();
    communityData[QStringLiteral("name")] = values.value(QStringLiteral("name"));
    QJsonArray buildings;
    for (const QVariant &entry : jsonfields::list(communityData.value(QStringLiteral("buildingData")))) {
        const QVariantMap building = entry.toMap();
        // JSON numbers are held as doubles, which carry whole ids exactly up to 2^53. The sale and
        // lease counts are left out here; annotationJson() builds a similar list that includes
        // them.
        buildings.append(QJsonObject{{"id", double(RecordId::of(building.value(QStringLiteral("id"))).value())},
                                     {"name", jsonfields::text(building.value(QStringLiteral("name")))},
                                     {"lng", jsonfields::text(building.value(QStringLiteral("lng")))},
                                     {"lat", jsonfields::text(building.value(QStringLiteral("lat")))},
                                     {"unit", jsonfields::text(building.value(QStringLiteral("unit")))}});
    }
    // values maps text to text, so the list travels inside one form field as compact JSON.
    values[QStringLiteral("building")] = QString::fromUtf8(QJsonDocument(buildings).toJson(QJsonDocument::Compact));
}

// The checks stop at the first one that fails, before anything is sent. A new estate then goes
// straight to the photos, while an edit may first have to ask how many houses it touches.
void AddXiaoQuMessage::readySubmit()
{
    // One submission at a time: a second press while one runs does nothing.
    if ((submitWaitIndicator && submitWaitIndicator->isAnimated())
        || (countWaitIndicator && countWaitIndicator->isAnimated()))
        return;
    collectForm();
    if (values.value(QStringLiteral("name")).isEmpty()) {
        warnAt(nameLineEdit, QStringLiteral("请填写小区名"));
        return;
    }
    if (values.value(QStringLiteral("address")).isEmpty()) {
        warnAt(adressLineEdit, QStringLiteral("请填写地址"));
        return;
    }
    if (photoList.size() > kMaxPhotos) {
        showWarning(QStringLiteral("请减少图片数量，小区至多有30张图片！"));
        return;
    }
    if (!isEdit) {
        submitPicData();
        return;
    }
    // Only a change of name, other names, district, area or address needs the house count. An edit
    // of, say, the green rate or the photos alone finds all five equal and goes on without a
    // question.
    const auto recordText = [this](const char *key) { return jsonfields::text(editRecord.value(QLatin1String(key))); };
    if (recordText("name") == values.value(QStringLiteral("name"))
        && recordText("othrename") == values.value(QStringLiteral("othername"))
        && recordText("districtname") == comboBox_quYu->currentText()
        && recordText("areaname") == comboBox_pianQu->currentText()
        && recordText("address") == values.value(QStringLiteral("address"))) {
        submitPicData();
        return;
    }
    // This cover belongs to the count alone and ends with its request; submitPicData() raises a
    // separate one for the submission. readySubmit() looks at both, so a second press is ignored
    // in either phase.
    countWaitIndicator = QProgressIndicator::showWaitOverlay(this, true, QString());
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadFinish, countWaitIndicator.data(), &QProgressIndicator::stopAnimation);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    connect(request, &NetRequestObjecet::loadSuccess, this, &AddXiaoQuMessage::dealHouseCount);
    request->download(api::app_communityhousecount, FormBody().add(QStringLiteral("id"), communityId));
}

void AddXiaoQuMessage::dealHouseCount(QJsonValue result)
{
    // A count the server leaves out is none of that kind; one that is there
    // but no count is a wrong reply.
    const auto count = [&result](const QString &key, int *value) {
        // A reply of {"sellcount":3} gives 3 for sale and leaves rent at 0, while a key that is
        // present goes through countOf() and can fail the whole reply.
        return !result.toObject().contains(key) || replyshape::countOf(result, key, value);
    };
    int sale = 0;
    int rent = 0;
    if (!result.isObject() || !count(QStringLiteral("sellcount"), &sale) || !count(QStringLiteral("rentcount"), &rent)) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    // No stored house would change, so there is nothing to confirm.
    if (sale == 0 && rent == 0) {
        submitPicData();
        return;
    }
    // Nothing has been posted yet. Only sureClick carries on to submitPicData(), so closing the
    // box any other way leaves the estate as it was and the form still filled.
    auto *box = new AlertWidget;
    box->setSureText(QStringLiteral("继续修改"));
    connect(box, &AlertWidget::sureClick, this, &AddXiaoQuMessage::submitPicData);
    box->showMessage(QStringLiteral("您对此小区的修改会同步更新到房源本中该小区所有房源信息，涉及出售房源%1套；出租房源%2套。"
                                    "确定修改吗？").arg(sale).arg(rent),
                     2, 1);
}

void AddXiaoQuMessage::submitData()
{
    // Expects collectForm() to have run and "picture" to be set by submitPicData() or
    // finishUpload(). Only the keys listed here go out; one missing from values is sent as empty
    // text, so a new form field has to be added both there and here.
    QMap<QString, QString> fields;
    for (const char *key : {"address", "building", "buildingcompany", "green", "lat", "lng", "middleschool", "name",
                            "othername", "picture", "primaryschool", "propertycompany", "propertyfee", "remark",
                            "years"})
        fields.insert(QLatin1String(key), values.value(QLatin1String(key)));
    fields.insert(QStringLiteral("areaid"), QString::number(areaCode));
    fields.insert(QStringLiteral("district"), QString::number(districtCode));
    if (isEdit)
        fields.insert(QStringLiteral("id"), communityId.toString());

    // The submission's own cover has been on since its photos went up.
    auto *request = FormSender(this).once().coverOn(nullptr).post(isEdit ? api::app_communityedit : api::app_communityadd,
                                                                  FormBody::fromMap(fields));
    if (!request)
        return;
    // After a failure only the cover is lifted. The form keeps its contents, so the user can
    // submit again.
    connect(request, &NetRequestObjecet::loadFail, this, [this](int) { stopSubmitIndicator(); });
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](const QJsonValue &) {
        // The post succeeding is not the end: the cover stays on while the store downloads, and
        // operateSuccess is emitted only when that ends with type 1. Any other type lifts the
        // cover without the signal.
        auto *store = new BaseSqlObject(this);
        connect(store, &BaseSqlObject::loadDataFinish, this, [this](int type) {
            stopSubmitIndicator();
            if (type == 1)
                emit operateSuccess();
        });
        store->download_house(true, false);
    });
}

void AddXiaoQuMessage::stopSubmitIndicator()
{
    if (submitWaitIndicator)
        submitWaitIndicator->stopAnimation();
}

// --- Photos ---

void AddXiaoQuMessage::choosePic()
{
    const QString start = AppPaths::pickerStartDir();
    const QStringList files = choosePictures(QFileDialog::getOpenFileNames(this, tr("选取图片"), start, tr("图片文件(*.jpg *.png)")));
    addPhotoFiles(files);
}

void AddXiaoQuMessage::addPhotoFiles(const QStringList &files)
{
    // Has to return before the overlay goes up, since only compressionResult() takes it down and
    // without files no result would come.
    if (files.isEmpty())
        return;
    // A second batch added while the first is still being compressed shares its overlay and its
    // count.
    if (!photoWaitIndicator || !photoWaitIndicator->isAnimated())
        photoWaitIndicator = QProgressIndicator::showWaitOverlay(rightWidget, true, QString());
    for (const QString &path : files) {
        ++compressingCount;
        // Keeps the file name without its folder and last extension, cut to 8 characters:
        // "/a/front.view.jpg" gives "front.view" and then "front.vi". A path without "/" is used
        // whole, as lastIndexOf() gives -1 and mid() starts at 0.
        QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        if (name.contains(QLatin1Char('.')))
            name = name.left(name.lastIndexOf(QLatin1Char('.')));
        name = name.left(8);
        photoPool->compress(path, QVariantMap{{QStringLiteral("name"), name}}, kPhotoLimit, 1.0);
    }
}

// Photos join photoList in the order their results arrive. The tiles are laid out once, after the
// last one: with three files the count goes 3, 2, 1, and the result that finds it at 1 resets it
// to 0, stops the overlay and draws the grid.
void AddXiaoQuMessage::compressionResult(QString address, QVariant value)
{
    QVariantMap photo = value.toMap();
    photo[QStringLiteral("url")] = address;
    photoList.append(photo);
    if (compressingCount <= 1) {
        compressingCount = 0;
        if (photoWaitIndicator)
            photoWaitIndicator->stopAnimation();
        layoutPhotos();
    } else {
        --compressingCount;
    }
}

void AddXiaoQuMessage::photoHeader()
{
    label_photoTitle->setText(QStringLiteral("小区图片：%1/30张").arg(photoList.size()));
    stackedWidget_pic->setCurrentIndex(photoList.isEmpty() ? 1 : 0);
}

void AddXiaoQuMessage::minimumPhotoHeight()
{
    // Two tiles share a row of 125, with an odd photo rounded up to a row of its own: 5 photos
    // make 3 rows and 375, and none make 0.
    scrollAreaWidgetContents->setMinimumHeight(125 * ((photoList.size() + 1) / 2));
}

// Rebuilds the whole grid from photoList, so it can be called after any change to the list.
void AddXiaoQuMessage::layoutPhotos()
{
    photoHeader();
    for (QWidget *tile : qAsConst(photoTiles)) {
        gridLayout_pic->removeWidget(tile);
        // deleteLater() acts only once control is back in the event loop, so the old tile is
        // hidden now and does not show among the new ones.
        tile->hide();
        tile->deleteLater();
    }
    photoTiles.clear();
    for (int i = 0; i < photoList.size(); ++i) {
        auto *tile = new HouseDetailPictureListWidget(scrollAreaWidgetContents);
        const QString name = jsonfields::text(photoList.at(i).value(QStringLiteral("name")));
        // The title by place is for show only: the name in photoList stays empty until the user
        // changes the title.
        const QString title = name.isEmpty() ? QStringLiteral("小区图片_%1").arg(i + 1) : name;
        tile->setPicture(jsonfields::text(photoList.at(i).value(QStringLiteral("url"))), title);
        tile->setEditMode();
        // Row and column come from the index: photo 0 goes to (0, 0), photo 1 to (0, 1) and photo
        // 2 to (1, 0).
        gridLayout_pic->addWidget(tile, i / 2, i % 2);
        photoTiles.append(tile);
        // Connected after setPicture() and setEditMode(), so filling the tile cannot write its
        // shown title back into photoList.
        connect(tile, &HouseDetailPictureListWidget::deletePic, this, [this, tile] { deletePhotoAgainLayout(tile); });
        connect(tile, &HouseDetailPictureListWidget::titleNameChange, this, [this, tile](const QString &text) {
            // The index is looked up when the signal comes, because deleting an earlier photo
            // moves this tile to another place.
            const int at = photoTiles.indexOf(tile);
            if (at >= 0 && at < photoList.size())
                photoList[at][QStringLiteral("name")] = text;
        });
    }
    // Holds the second column, so a lone photo does not stretch over the row. It makes photoTiles
    // one longer than photoList, which is why indexes found in photoTiles are checked against
    // photoList before use.
    if (photoList.size() == 1) {
        auto *spacer = new QWidget(scrollAreaWidgetContents);
        gridLayout_pic->addWidget(spacer, 0, 1);
        photoTiles.append(spacer);
    }
    minimumPhotoHeight();
    chainPhotos();
}

void AddXiaoQuMessage::deletePhotoAgainLayout(QWidget *w)
{
    // A tile no longer in the list is ignored, so a repeated delete signal from the same tile does
    // not take its neighbour's photo.
    const int at = photoTiles.indexOf(w);
    if (at < 0)
        return;
    // Has to be asked before hide(), which takes the focus away from the tile.
    const bool hadKeyboard = w->isAncestorOf(QApplication::focusWidget());
    if (at < photoList.size())
        photoList.removeAt(at);
    photoHeader();
    // All tiles leave the grid and are put back by their new index, which closes the gap: with
    // four photos and the second deleted, the third moves to (0, 1) and the fourth to (1, 0).
    for (QWidget *tile : qAsConst(photoTiles))
        gridLayout_pic->removeWidget(tile);
    w->hide();
    // The tile is the sender of the signal being handled, so it may be deleted only after its own
    // code has returned.
    w->deleteLater();
    photoTiles.removeAt(at);
    for (int k = 0; k < photoTiles.size(); ++k)
        gridLayout_pic->addWidget(photoTiles.at(k), k / 2, k % 2);
    minimumPhotoHeight();
    chainPhotos();
    // The keyboard stays among the photos: on the one now in the deleted
    // one's place, else the one before it, else 上传.
    if (hadKeyboard) {
        QWidget *next = choosePicButton;
        // With three photos and the last deleted, at is 2 and two remain, so the search starts at
        // index 1. With none left it starts at -1, the loop does not run and the upload button
        // takes the focus.
        for (int k = qMin(at, photoList.size() - 1); k >= 0 && next == choosePicButton; --k) {
            // Goes once round the focus chain from the upload button and takes the first widget
            // inside the tile that Tab can reach and that is not hidden. It relies on
            // chainPhotos() having just put the tiles in order.
            for (QWidget *stop = choosePicButton->nextInFocusChain(); stop && stop != choosePicButton;
                 stop = stop->nextInFocusChain()) {
                if (photoTiles.at(k)->isAncestorOf(stop) && (stop->focusPolicy() & Qt::TabFocus) && stop->isVisibleTo(this)) {
                    next = stop;
                    break;
                }
            }
        }
        next->setFocus(Qt::TabFocusReason);
    }
}

void AddXiaoQuMessage::chainPhotos()
{
    // Tiles are made after the form: they follow 上传 in grid order, and
    // 提交 comes after them, last.
    QWidget *last = choosePicButton;
    for (QWidget *tile : qAsConst(photoTiles)) {
        if (!tile->isHidden())
            last = chainAfter(last, tile);
    }
    confirmLastInTabChain(this, sureButton);
}

void AddXiaoQuMessage::submitPicData()
{
    // A stopped indicator may still wait for its deletion: each submission
    // raises its own.
    if (!submitWaitIndicator || !submitWaitIndicator->isAnimated())
        submitWaitIndicator = QProgressIndicator::showWaitOverlay(this, true, QString());
    // Without photos the field is still set, to empty text, so addresses collected by an earlier
    // attempt cannot be sent.
    if (photoList.isEmpty()) {
        values[QStringLiteral("picture")] = QString();
        submitData();
        return;
    }
    // One slot per photo, at the photo's own index. The addresses therefore keep the order of the
    // grid whichever upload ends first, and a slot still empty marks a photo that has not arrived.
    pictureUrls.clear();
    uploadedCount = 0;
    QList<int> local;
    for (int i = 0; i < photoList.size(); ++i) {
        const QString url = jsonfields::text(photoList.at(i).value(QStringLiteral("url")));
        pictureUrls.append(QString());
        // A photo that already has a usable address fills its slot at once and counts as done.
        // With three photos of which one is such, the count starts at 1 and the two uploads bring
        // it to 3.
        if (!PhotosUploadObject::needsUpload(url)) {
            pictureUrls[i] = url;
            ++uploadedCount;
        } else {
            local << i;
        }
    }
    // No request will run, so no loadFinish would ever lead to finishUpload(); it is called here.
    if (local.isEmpty()) {
        finishUpload();
        return;
    }
    for (int i : qAsConst(local)) {
        auto *request = new NetRequestObjecet(this);
        const QString path = jsonfields::text(photoList.at(i).value(QStringLiteral("url")));
        // The slot must be filled before loadFinish is handled, as finishUpload() looks for empty
        // slots when the last request ends.
        connect(request, &NetRequestObjecet::fileUploadSuccess, this, [this, i, path](const QString &address) {
            if (i < pictureUrls.size())
                pictureUrls[i] = address;
            // Keep the address: a second submission does not send the photo again.
            if (i < photoList.size() && jsonfields::text(photoList.at(i).value(QStringLiteral("url"))) == path)
                photoList[i][QStringLiteral("url")] = address;
        });
        connect(request, &NetRequestObjecet::loadFinish, this, [this, request] {
            request->deleteLater();
            // Counts requests that have ended, not those that succeeded, so that a failed upload
            // cannot keep the submission waiting. Whether all photos arrived is decided in
            // finishUpload().
            ++uploadedCount;
            if (uploadedCount == photoList.size())
                finishUpload();
        });
        request->uploadFile(api::app_upphoto, path, QMap<QString, QString>{{QStringLiteral("type"), QStringLiteral("1")}});
    }
}

void AddXiaoQuMessage::finishUpload()
{
    // A photo that did not arrive is never dropped silently: nothing is
    // posted, and the next submission sends only what is still missing.
    if (pictureUrls.contains(QString())) {
        stopSubmitIndicator();
        showWarning(QStringLiteral("有图片上传失败，小区未提交，请重新提交！"));
        return;
    }
    values[QStringLiteral("picture")] = pictureUrls.join(QLatin1Char(','));
    submitData();
}

// --- Map annotation ---

QString AddXiaoQuMessage::annotationJson() const
{
    // Gives the map page the estate with its buildings and, unlike the list that is submitted, the
    // sale and lease counts of each.
    QJsonArray buildings;
    for (const QVariant &entry : jsonfields::list(communityData.value(QStringLiteral("buildingData")))) {
        const QVariantMap building = entry.toMap();
        buildings.append(QJsonObject{{"id", double(RecordId::of(building.value(QStringLiteral("id"))).value())},
                                     {"name", jsonfields::text(building.value(QStringLiteral("name")))},
                                     {"lng", jsonfields::text(building.value(QStringLiteral("lng")))},
                                     {"lat", jsonfields::text(building.value(QStringLiteral("lat")))},
                                     {"unit", jsonfields::text(building.value(QStringLiteral("unit")))},
                                     {"sale", jsonfields::number(building.value(QStringLiteral("sale")))},
                                     {"lease", jsonfields::number(building.value(QStringLiteral("lease")))}});
    }
    // The position is read from values, so callers need collectForm() or the setters of lng and
    // lat to have run before.
    const QJsonObject estate{{"id", double(RecordId::of(communityData.value(QStringLiteral("id"))).value())},
                             {"name", jsonfields::text(communityData.value(QStringLiteral("name")))},
                             {"lng", values.value(QStringLiteral("lng"))},
                             {"lat", values.value(QStringLiteral("lat"))},
                             {"buildingData", buildings}};
    return QString::fromUtf8(QJsonDocument(estate).toJson(QJsonDocument::Compact));
}

void AddXiaoQuMessage::mapAnnotate()
{
    // Takes over what is typed now, so the page shows the current name even if it was never
    // submitted.
    collectForm();
    if (jsonfields::text(communityData.value(QStringLiteral("name"))).isEmpty()) {
        warnAt(nameLineEdit, QStringLiteral("请填写小区名"));
        return;
    }
    auto *popup = new CommonAddWidget(this, true);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        popup->resize(screen->availableSize());
    popup->showWidget(QStringLiteral("小区地图标注"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *web = new MyWebWidget(this);
    popup->insertContent(0, web);
    popup->show();
    // The estate is handed over as a JSON literal, so nothing in it can end
    // the script's string.
    connect(web->webView(), &QWebView::loadFinished, this, [this, web](bool) {
        // The JSON is built when the page has finished loading, not at the click: the script
        // function has to exist before it is called. The handler is connected before loadUrl(), so
        // the end of loading cannot be missed.
        web->runJsFunction(MyWeb::scriptCall(QStringLiteral("setData"), annotationJson()));
    });
    // The newest page replaces the one remembered before, so from here on annotateDataDeal()
    // ignores answers from an older page.
    annotationBridge = web->webView()->bridge();
    connect(annotationBridge.data(), &Bridge::annotateData, this, &AddXiaoQuMessage::annotateDataDeal);

    UserMessage_DataSqlTable userTable;
    const UserMessage_DataSqlTable::UserMessageData user = userTable.getUserMessage();
    const QString lng = values.value(QStringLiteral("lng"));
    const QString lat = values.value(QStringLiteral("lat"));
    QUrlQuery query;
    // The position counts only as a pair: with a longitude but no latitude, both values come from
    // the user's city, because mixing the two sources would point to an unrelated place.
    query.addQueryItem(QStringLiteral("lng"), !lng.isEmpty() && !lat.isEmpty() ? lng : user.citylng);
    query.addQueryItem(QStringLiteral("lat"), !lng.isEmpty() && !lat.isEmpty() ? lat : user.citylat);
    query.addQueryItem(QStringLiteral("cityname"), user.cityname);
    web->loadUrl(pageRootUrl + QStringLiteral("map/annotated.html?")
                 + query.toString(QUrl::FullyEncoded));
}

void AddXiaoQuMessage::annotateDataDeal(QString str)
{
    // Only the bridge of the page this form opened answers here.
    if (!annotationBridge || sender() != annotationBridge.data())
        return;
    const QJsonDocument document = QJsonDocument::fromJson(str.toUtf8());
    // Starts from the outer shape and can only turn false from here on. Each && stops at the first
    // failure, so later readers are not run on an answer already refused.
    bool wellFormed = document.isObject();
    const QJsonObject answer = document.object();
    QString lng;
    QString lat;
    // Longitude may reach 180 and latitude 90 in size. The name is only tested for being readable
    // text and is not kept, hence the null target.
    wellFormed = wellFormed && readCoordinate(answer.value(QStringLiteral("lng")), 180, &lng)
                 && readCoordinate(answer.value(QStringLiteral("lat")), 90, &lat)
                 && (answer.value(QStringLiteral("name")).isUndefined()
                     || jsonfields::readText(answer.value(QStringLiteral("name")), nullptr));
    const QJsonValue buildingValue = answer.value(QStringLiteral("buildingData"));
    // The map page is the program's own: its buildings come as a list.
    wellFormed = wellFormed && (buildingValue.isUndefined() || buildingValue.isArray());
    QVariantList buildings;
    // toArray() gives an empty array when buildingData is left out, so such an answer is accepted
    // and leaves the estate without buildings.
    for (const QJsonValue &entry : buildingValue.toArray()) {
        if (!wellFormed)
            break;
        // An entry that is not an object gives an empty one here, whose fields would all read as
        // left out; the isObject() test is what refuses it.
        const QJsonObject object = entry.toObject();
        QString id, name, unit, bLng, bLat;
        wellFormed = entry.isObject() && readBuildingText(object.value(QStringLiteral("id")), &id)
                     && readBuildingText(object.value(QStringLiteral("name")), &name)
                     && readBuildingText(object.value(QStringLiteral("unit")), &unit)
                     && readCoordinate(object.value(QStringLiteral("lng")), 180, &bLng)
                     && readCoordinate(object.value(QStringLiteral("lat")), 90, &bLat);
        // A building without an id ("" or 0) is a new one.
        RecordId buildingId;
        // An id such as "abc" is neither empty, "0" nor readable as a record id, and it makes the
        // whole answer wrong, not just this building.
        const bool numeric = id.isEmpty() || id == QLatin1String("0") || RecordId::read(id, &buildingId);
        wellFormed = wellFormed && numeric;
        buildings << QVariantMap{{QStringLiteral("id"), buildingId.value()},
                                 {QStringLiteral("name"), name},
                                 {QStringLiteral("lng"), bLng},
                                 {QStringLiteral("lat"), bLat},
                                 {QStringLiteral("unit"), unit}};
    }
    // The answer is taken whole or not at all: everything so far went into local variables, so
    // after a refusal the earlier position and buildings still stand.
    if (!wellFormed) {
        showWarning(QStringLiteral("地图标注的数据不正确，未采用！"));
        return;
    }
    // Only the position and the buildings are taken; id and name stay the form's.
    communityData = QVariantMap{{QStringLiteral("id"), communityId.value()},
                                {QStringLiteral("name"), values.value(QStringLiteral("name"))},
                                {QStringLiteral("lng"), lng},
                                {QStringLiteral("lat"), lat},
                                {QStringLiteral("buildingData"), buildings}};
    // values is updated along with communityData because annotationJson() reads the position here.
    // With only one of them changed, the map and the submission could work with different places.
    values[QStringLiteral("lng")] = lng;
    values[QStringLiteral("lat")] = lat;
}
