/*
 * Fills, reads and submits the circle's publishing form for rent and for sale. setUpForm runs once
 * the subclass has built its widgets, and setEditData may then lay a record over them. Submitting
 * goes from sureButtonClick through collectValues and the checks to uploadPhotos, photosUploaded
 * when files need uploading, and submitData, with the sending flag held on the way so that a
 * second click does nothing. Chosen pictures are compressed apart from this, counted by pending,
 * and join photoList as results arrive; showPhotos then rebuilds the tiles to match photoList
 * place by place.
 */
#include "CircleListingForm.h"
#include "core/FigureText.h"
#include "core/JsonFields.h"

#include "apphost/EstateOpeners.h"
#include "market/MarketTables.h"
#include "core/ApiPaths.h"
#include "core/NetRequestObjecet.h"
#include "core/PhotosUploadObject.h"
#include "platform/AppPaths.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/controls/KeptChoice.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/forms/BuildingNumberPopup.h"
#include "widgets/forms/NumberTexts.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/listing/AddLinkPeopleView.h"
#include "widgets/media/HouseDetailPictureListWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/media/PictureChoice.h"
#include "widgets/pickers/EstateChooserPopup.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/tags/TagShowView.h"
#include "storage/HouseBookCatalogue.h"
#include "widgets/controls/KeptText.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QScrollArea>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Bytes a listing photo is shrunk to, as every listing form of the program
// shrinks its photos.
constexpr qint64 kPhotoLimit = 153600;

// Wraps plain titles in the maps the chip view takes. Empty titles are dropped, so a record with a
// gap in its list shows no blank chip.
QList<QVariantMap> chipItems(const QStringList &titles)
{
    QList<QVariantMap> items;
    for (const QString &title : titles) {
        if (!title.isEmpty())
            items << QVariantMap{{QStringLiteral("title"), title}};
    }
    return items;
}

// The way back from chipItems. A form without the view passes null and gets an empty list, the
// same as nothing chosen.
QStringList chipTitles(const ApplicationItemChooseView *view)
{
    QStringList titles;
    if (!view)
        return titles;
    for (const QVariantMap &item : view->getItemList())
        titles << jsonfields::text(item.value(QStringLiteral("title")));
    return titles;
}

// Building names in the order the building box lists them, as the house
// book's forms order them.
QStringList sortedBuildings(const QStringList &names)
{
    // The shared sort works on maps with a "name", so the names are wrapped for it and unwrapped
    // afterwards.
    QList<QVariantMap> buildings;
    for (const QString &name : names)
        buildings << QVariantMap{{QStringLiteral("name"), name}};
    numbertexts::sortBuildings(buildings);
    QStringList out;
    for (const QVariantMap &building : buildings)
        out << jsonfields::text(building.value(QStringLiteral("name")));
    return out;
}

// Every item of the box whose text occurs in text is made current in turn;
// the last one stays. A text no item matches is kept as typed text, so a
// save of the untouched form does not lose it.
// kept is that text as the record holds it, when text was derived from it.
void selectContained(QComboBox *box, const QString &text, const QString &kept = QString())
{
    if (!box || text.isEmpty())
        return;
    bool found = false;
    for (int i = 0; i < box->count(); ++i) {
        // The empty item is left out because an empty string is contained in every text. The loop
        // goes on after a match: with "3室" listed before "3室2厅", the text "3室2厅" ends on the
        // longer item.
        if (!box->itemText(i).isEmpty() && text.contains(box->itemText(i))) {
            box->setCurrentIndex(i);
            found = true;
        }
    }
    // A record's "三室九厅" is searched for as "3室九厅"; when no item fits, the box shows the record's
    // own spelling through kept, so saving does not rewrite it.
    if (!found && box->isEditable())
        box->setEditText(kept.isEmpty() ? text : kept);
}

void selectText(QComboBox *box, const QString &text)
{
    // An empty text leaves the box on its present item, so a record without the value keeps the
    // default choice.
    if (!box || text.isEmpty())
        return;
    // The whole item has to match, unlike in selectContained, where an item found inside the text
    // is enough.
    const int index = box->findText(text);
    if (index >= 0)
        box->setCurrentIndex(index);
    else if (box->isEditable())
        box->setEditText(text);
}

} // namespace

// Makes just the parts that need no widgets. The subclass has not built its ui while this
// constructor runs, so everything touching a widget waits for setUpForm.
CircleListingForm::CircleListingForm(bool isRent, QWidget *parent)
    : QWidget(parent)
    , rent(isRent)
{
    // At most as many compressions as the processor has cores; the pool's
    // end stops them, so no thread outlives the form.
    compression = new PhotoCompressionPool(this, qMax(1, QThread::idealThreadCount()));
    connect(compression, &PhotoCompressionPool::compressed, this, &CircleListingForm::photoCompressed);
    uploader = new PhotosUploadObject(this);
    connect(uploader, &PhotosUploadObject::photosUpFinish, this, &CircleListingForm::photosUploaded);
}

CircleListingForm::~CircleListingForm()
{
    // The pool is a child of the form and would be deleted by the base class, after the form's own
    // members are gone. Stopping it here ends the compressions while those members still exist.
    compression->stop();
}

void CircleListingForm::setUpForm()
{
    // The left part's style sheet, which has no selector, left the scroll
    // areas' own bar rules unused.
    market::setThinBar(w<QScrollArea>("scrollArea_2"), 8);
    market::setThinBar(w<QScrollArea>("scrollArea"), 4);
    // Neither scroll area is a stop of Tab of its own, nor the caption of the
    // empty picture (it only says 暂无图片): after 上传 Tab goes to the names
    // of the photos and to 提交. The empty picture is chosen by 上传 beside it.
    w<QScrollArea>("scrollArea_2")->setFocusPolicy(Qt::NoFocus);
    w<QScrollArea>("scrollArea")->setFocusPolicy(Qt::NoFocus);
    if (auto *caption = w<QLineEdit>("lineEdit")) {
        caption->setFocusPolicy(Qt::NoFocus);
        caption->setReadOnly(true);
    }
    setKeyboardWay(w<QWidget>("imagebackwidget"), QStringLiteral("上传 beside it chooses the pictures"));
    // What a field refuses is said at the field; a decimal point typed into
    // a floor does not turn 5.5 into 55.
    acceptWholeNumbers(w<QLineEdit>("floorslineEdit"));
    acceptWholeNumbers(w<QLineEdit>("allfloorslineEdit"));
    // Up to six integer digits and four decimals: what the server keeps.
    acceptUnsignedDecimals(w<QLineEdit>("priceLineEdit"));
    acceptUnsignedDecimals(w<QLineEdit>("builtupareaLineEdit"));
    // The contact's telephone, a mobile or a landline.
    acceptLandline(w<QLineEdit>("tellineEdit"));
    // Ties a text field to its check box: it can be typed in while the box is ticked and is
    // emptied when the tick goes, so no leftover text is sent. Where a form lacks one of the two
    // widgets nothing is connected.
    auto pair = [this](const char *box, const char *line) {
        auto *check = w<QCheckBox>(box);
        auto *edit = w<QLineEdit>(line);
        if (!check || !edit)
            return;
        // toggled fires on a change, not for the state a box starts with, so the field is disabled
        // here by hand.
        edit->setEnabled(false);
        connect(check, &QCheckBox::toggled, edit, [edit](bool on) {
            edit->setEnabled(on);
            if (!on)
                edit->clear();
        });
    };
    pair("checkBox_key", "lineEdit_key");
    pair("checkBox_carHouse", "lineEdit_carHouse");
    fillCombos();
    // Without counting, this shows the page for no photos and leaves the caption as the ui file
    // wrote it; later calls write the number of photos.
    showPhotos(false);

    connect(w<QPushButton>("xiaoQuChooseButton"), &QPushButton::clicked, this, &CircleListingForm::deal_chooseXiaoQu);
    auto *tags = w<TagShowView>("tagShowView");
    connect(tags, &TagShowView::heightChange, this, [this](int h) {
        QWidget *row = w<QWidget>("widget_remark");
        // The row keeps 100 beside the tags' height: tags of 60 give a minimum of 160. In the sale
        // form the maximum has to rise to 160 with it, while tags of 10 leave it at 120.
        row->setMinimumHeight(h + 100);
        // The sale form's remark row is 120 high until its tags need more.
        if (!rent)
            row->setMaximumHeight(qMax(120, h + 100));
    });
    connect(w<QPushButton>("tag_pushButton"), &QPushButton::clicked, this, [this, tags] {
        BaseMessage_SqlTable base;
        // The getters ask for this map as an argument; nothing here reads it afterwards.
        QVariantMap row;
        openPicker(rent ? QStringLiteral("选择租房标签") : QStringLiteral("选择售房标签"),
                   rent ? base.getRentTagList(row) : base.getSaleTagList(row), tags->getTags(),
                   [tags](const QStringList &list) { tags->setTags(list); });
    });
    // Wires one row of chips to its picker. The options come as a function, so the list is read
    // when the picker opens, not once while the form is set up.
    auto chips = [this](const char *viewName, const char *rowName, const char *buttonName, const QString &title,
                        std::function<QStringList()> options) {
        auto *view = w<ApplicationItemChooseView>(viewName);
        if (!view)
            return;
        QWidget *row = w<QWidget>(rowName);
        // The floor of 40 keeps the row open when its last chip is removed, so there is still
        // something to click.
        connect(view, &ApplicationItemChooseView::heightChange, this, [row](int h) { row->setMinimumHeight(qMax(h, 40)); });
        // Everything is captured by value, because the lambda is run long after the local names of
        // setUpForm are gone.
        auto open = [this, view, title, options] {
            openPicker(title, options(), chipTitles(view),
                       [view](const QStringList &list) { view->setAddHousePeiTao(chipItems(list), 4); });
        };
        connect(w<QToolButton>(buttonName), &QToolButton::clicked, this, open);
        connect(view, &ApplicationItemChooseView::click, this, open);
        view->setPickerButton(w<QToolButton>(buttonName));
    };
    chips("trafficWidget", "widget_traffic", "trafficToolButton", QStringLiteral("选择交通"), [] {
        BaseMessage_SqlTable base;
        QVariantMap row;
        return base.getTrafficList(row);
    });
    chips("peiTaoWidget", "widget_peitao", "peiTaoToolButton", QStringLiteral("选择配套"), [] { return HouseBookCatalogue::facilities(); });
    connect(w<QPushButton>("addPeople_pushButton"), &QPushButton::clicked, this, [this] { addContactRow({}); });
    connect(w<QPushButton>("choosePicButton"), &QPushButton::clicked, this, &CircleListingForm::choosePic);
    connect(w<ImageShowLabel>("label_noPhoto"), &ImageShowLabel::clickLabel, this, &CircleListingForm::choosePic);
    // Stays hidden until estateChosen receives an estate with neither id, whose district and area
    // the user has to give.
    w<QWidget>("widget_location")->hide();
    // activated reports choices of the user, so the starting kind is applied by hand; it fills in
    // the user's own name and phone as the first contact.
    kindChosen(0);
    connect(w<CustomComboBox>("comboBox_xinZhi"), QOverload<int>::of(&QComboBox::activated), this,
            &CircleListingForm::kindChosen);
    // activated is used because setEditData also moves this box. If that counted as a change,
    // unitToSend would drop a record's unit the box cannot show.
    connect(w<CustomComboBox>("comboBox_danYuan"), QOverload<int>::of(&QComboBox::activated), this,
            [this] { unitChanged = true; });
    connect(w<QPushButton>("submitButton"), &QPushButton::clicked, this, &CircleListingForm::sureButtonClick);
}

void CircleListingForm::fillCombos()
{
    BaseMessage_SqlTable base;
    QVariantMap row;
    auto names = [](const QList<QVariantMap> &list) {
        QStringList out;
        for (const QVariantMap &entry : list)
            out << jsonfields::text(entry.value(QStringLiteral("name")));
        return out;
    };
    auto *building = w<CustomComboBox>("comboBox_louDong");
    building->clear();
    building->addItems({QStringLiteral("请选择"), QStringLiteral("手动添加")});
    // A building the estate does not list is typed in ("手动添加").
    building->makeComboEditable();
    // Only a choice by the user opens the prompt; fillBuildings moves the box from code, which
    // does not fire activated.
    connect(building, QOverload<int>::of(&QComboBox::activated), this, [this, building](int index) {
        if (building->itemText(index) == QStringLiteral("手动添加"))
            addBuildingByHand();
    });
    // What "手动添加" falls back to when nothing is typed.
    connect(building, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (text != QStringLiteral("手动添加"))
            shownBuilding = text;
    });
    setDistricts(base.getAreaList(row));
    connect(w<CustomComboBox>("comboBox_quYu"), QOverload<int>::of(&QComboBox::activated), this,
            &CircleListingForm::areaChosen);
    w<CustomComboBox>("comboBox_zhuangXiu")->addItems(names(base.getZhuangXiuList(row)));
    auto *layout = w<CustomComboBox>("comboBox_hutype");
    // The first item stands for no layout: a new form starts on it, and collectValues turns it
    // back into an empty text.
    layout->addItem(QStringLiteral("请选择"));
    layout->addItems(names(base.getHuTypeList(row)));
    w<CustomComboBox>("comboBox_houseType")->addItems(names(base.getHouseTypeList(row)));
    // The two certificate and ownership boxes belong to the sale form and the pay way box to the
    // rent form, so their absence is normal and is tested for.
    if (auto *certificate = w<CustomComboBox>("comboBox_ChanZhen"))
        certificate->addItems(base.getProperty2List(row));
    if (auto *ownership = w<CustomComboBox>("comboBox_chanQuan"))
        ownership->addItems(base.getProperty1List(row));
    if (auto *payWay = w<CustomComboBox>("comboBox_payWay"))
        payWay->addItems(base.getPayWayList(row));
    // Every box is a caption box, as in the house book's forms: its value
    // changes only through its list.
    for (CustomComboBox *box : findChildren<CustomComboBox *>()) {
        box->setComboItemHeight(30);
        box->makeComboEditable();
    }
}

void CircleListingForm::setDistricts(const QList<QVariantMap> &districts)
{
    // The list is kept in the order the box is filled in, so a box index is also a place in
    // districtList. areaChosen and estateChosen depend on that.
    districtList = districts;
    auto *box = w<CustomComboBox>("comboBox_quYu");
    box->clear();
    for (const QVariantMap &district : districts)
        box->addItem(jsonfields::text(district.value(QStringLiteral("name"))));
    // Filling the box makes its first item current without firing activated, so the areas of that
    // district are loaded here.
    if (box->count() > 0)
        areaChosen(0);
}

void CircleListingForm::areaChosen(int index)
{
    // An index of -1, no selection, leaves the area box as it is.
    if (index < 0 || index >= districtList.size())
        return;
    auto *box = w<CustomComboBox>("comboBox_pianQu");
    box->clear();
    // The areas are nested in their district's record and are added in list order, so the place in
    // that list is the place in the box.
    for (const QVariant &area : jsonfields::list(districtList.at(index).value(QStringLiteral("area"))))
        box->addItem(jsonfields::text(jsonfields::record(area).value(QStringLiteral("name"))));
}

void CircleListingForm::deal_chooseXiaoQu()
{
    openEstateChooserPopup(this, estateOpeners().chooser, shownText(w<QPushButton>("xiaoQuChooseButton")->text()), true,
                           [this](const QVariantMap &chosen) { estateChosen(chosen); });
}

void CircleListingForm::estateChosen(const QVariantMap &chosen)
{
    // The whole choice is kept: collectValues takes the ids from it, and addBuildingByHand the
    // building names.
    estate = chosen;
    // One valid id of the two is enough. A name typed by hand has neither, and then the district
    // and area boxes are shown.
    const bool known = RecordId::of(chosen.value(QStringLiteral("id"))).isValid()
                       || RecordId::of(chosen.value(QStringLiteral("myid"))).isValid();
    w<QWidget>("widget_location")->setVisible(!known);
    // A button reads "&" in its caption as a shortcut mark, so the name is set with setLiteralText
    // and read back with shownText.
    setLiteralText(w<QPushButton>("xiaoQuChooseButton"), jsonfields::text(chosen.value(QStringLiteral("name"))));
    const QString address = jsonfields::text(chosen.value(QStringLiteral("address")));
    if (!address.isEmpty())
        w<QLineEdit>("adresslineEdit")->setText(address);
    for (int i = 0; i < districtList.size(); ++i) {
        // Districts are compared by id, so a differing spelling of the name does not matter.
        if (RecordId::of(districtList.at(i).value(QStringLiteral("id"))) != RecordId::of(chosen.value(QStringLiteral("district"))))
            continue;
        auto *districts = w<CustomComboBox>("comboBox_quYu");
        if (i < districts->count()) {
            districts->setCurrentIndex(i);
            // Setting the index from code does not fire activated, so the areas are refilled by
            // this call. It has to come before the area is chosen, because it clears that box.
            areaChosen(i);
            const QVariantList areas = jsonfields::list(districtList.at(i).value(QStringLiteral("area")));
            auto *areaBox = w<CustomComboBox>("comboBox_pianQu");
            // No area of the estate's own: none is sent, rather than the first.
            areaBox->setCurrentIndex(-1);
            for (int a = 0; a < areas.size() && a < areaBox->count(); ++a) {
                if (RecordId::of(jsonfields::record(areas.at(a)).value(QStringLiteral("id")))
                    == RecordId::of(chosen.value(QStringLiteral("areaid"))))
                    areaBox->setCurrentIndex(a);
            }
        }
    }
    // The building shown at this moment is handed over as the one to keep, before fillBuildings
    // clears the box.
    fillBuildings(estateBuildings(chosen), w<CustomComboBox>("comboBox_louDong")->currentText());
}

void CircleListingForm::addBuildingByHand()
{
    auto *box = w<CustomComboBox>("comboBox_louDong");
    // Taken before the prompt opens, because refilling the box later changes shownBuilding. It
    // still holds the earlier item, since "手动添加" itself is not recorded there.
    const QString before = shownBuilding;
    askForBuildingNumber(this, [this](const QString &text) {
        const QString typed = text.trimmed();
        // An answer of nothing but spaces changes nothing and returns false.
        if (typed.isEmpty())
            return false;
        const QString item = QStringLiteral("%1栋").arg(typed);
        QStringList buildings = estateBuildings(estate);
        // A typed "12" that the estate lists already is not added twice; the existing "12栋" is
        // just chosen. The addition lives in the box alone, estate is left as it was.
        if (!buildings.contains(typed))
            buildings << typed;
        fillBuildings(buildings, item);
        w<CustomComboBox>("comboBox_louDong")->setCurrentText(item);
        // Without an entry the box goes back to the building shown before. If that is no longer
        // listed, findText gives -1 and the first item is taken.
        return true;
    }, [box, before] { box->setCurrentIndex(qMax(0, box->findText(before))); });
}

QStringList CircleListingForm::archiveBuildings(RecordId myid)
{
    CommunityMessage_DataSqlTable communities;
    const QVariantMap row = communities.getCommunity(myid);
    return numbertexts::buildingNames(row.value(QStringLiteral("building")));
}

QStringList CircleListingForm::estateBuildings(const QVariantMap &chosen)
{
    QStringList buildings = numbertexts::buildingNames(chosen.value(QStringLiteral("building")));
    // An estate of the company's archive that brings no names: its
    // buildings come from the archive.
    const RecordId myid = RecordId::of(chosen.value(QStringLiteral("myid")));
    // Names that came with the choice are used as they are; the archive is asked when there are
    // none and the estate has an archive id.
    if (buildings.isEmpty() && myid.isValid())
        buildings = archiveBuildings(myid);
    return buildings;
}

void CircleListingForm::fillBuildings(const QStringList &buildings, const QString &keep)
{
    auto *box = w<CustomComboBox>("comboBox_louDong");
    QStringList listed;
    // The names are sorted bare and get "栋" afterwards, the ending buildingOf takes off again when
    // the form is read.
    for (const QString &name : sortedBuildings(buildings))
        listed << QStringLiteral("%1栋").arg(name);
    // A building typed by hand stays for an estate that lists none.
    const keptchoice::Refill refill = keptchoice::refill({QStringLiteral("请选择")}, listed, {QStringLiteral("手动添加")}, keep);
    box->clear();
    box->addItems(refill.items);
    box->makeComboEditable();
    box->setCurrentIndex(refill.current);
}

void CircleListingForm::kindChosen(int kind)
{
    auto *label = w<QLabel>("label_hutype");
    // Kind 2 is the owner's own listing. The contact is then not the user, so the prefilled name
    // and phone are cleared, and the layout gets its red star because firstProblem requires it.
    if (kind == 2) {
        w<QLineEdit>("contactsLineEdit")->clear();
        w<QLineEdit>("tellineEdit")->clear();
        label->setText(QStringLiteral("<span style=\"font-size:13px;\">户型 </span><span style=\"color:#ff0000;\">* </span>"));
    } else {
        UserMessage_DataSqlTable users;
        const auto user = users.getUserMessage();
        // Going back to another kind puts the user's name and phone in again, over whatever was
        // typed there.
        w<QLineEdit>("contactsLineEdit")->setText(user.userinfo.name);
        w<QLineEdit>("tellineEdit")->setText(user.userinfo.phone);
        label->setText(QStringLiteral("户型    "));
    }
}

void CircleListingForm::addContactRow(const QVariantMap &contact)
{
    auto *row = new AddLinkPeopleView(this, false);
    // The add button passes an empty map for a blank row, setEditData a stored contact.
    if (!contact.isEmpty())
        row->addLinkPeople(contact, false);
    auto *column = findChild<QVBoxLayout *>(QStringLiteral("verticalLayout_4"));
    // Inserting in front of the fixed widget puts a new row below the earlier ones, so the rows on
    // screen stand in the order of contactRows.
    column->insertWidget(column->indexOf(w<QWidget>("linkPeopleNextwidget")), row);
    contactRows << row;
    connect(row, &AddLinkPeopleView::deleteLinkPeople, this, [this, row] {
        // The row leaves the list first, so collectValues and refusal no longer see it. It is
        // hidden and deleted later, because it is the sender of the signal being handled.
        contactRows.removeAll(row);
        row->hide();
        row->deleteLater();
    });
}

void CircleListingForm::openPicker(const QString &title, const QStringList &options, const QStringList &chosen,
                                   const std::function<void(const QStringList &)> &done)
{
    auto *picker = new AddTagWidget(this);
    picker->setTitle(title);
    picker->setTagList(options, chosen, 5);
    // Centres the picker on the form. With a form 300 wide and a picker of 400 the sum is -50, and
    // qMax moves the picker to the left edge so its start stays visible.
    picker->move(qMax(0, (width() - picker->width()) / 2), qMax(0, (height() - picker->height()) / 2));
    connect(picker, &AddTagWidget::backChooseValue, this, [done](const QStringList &list) { done(list); });
    picker->show();
}

circleform::Values CircleListingForm::collectValues() const
{
    circleform::Values v;
    v.rent = rent;
    v.edit = edit;
    v.listingId = listingId;
    v.estateId = RecordId::of(estate.value(QStringLiteral("id")));
    v.estateMyId = RecordId::of(estate.value(QStringLiteral("myid")));
    v.name = shownText(w<QPushButton>("xiaoQuChooseButton")->text());
    // This is the button's caption before an estate is chosen, so it counts as no name and
    // firstProblem can refuse it.
    if (v.name == QStringLiteral("选择小区"))
        v.name.clear();
    v.buildingNo = circleform::buildingOf(w<CustomComboBox>("comboBox_louDong")->currentText());
    // Spaces are taken out everywhere, not just at the ends: "1 201" becomes "1201".
    v.roomNo = w<QLineEdit>("roomNolineEdit")->text().remove(QLatin1Char(' '));
    const QString districtName = w<CustomComboBox>("comboBox_quYu")->currentText();
    const QString areaName = w<CustomComboBox>("comboBox_pianQu")->currentText();
    // The ids are looked up by the names shown. A box can show a record's text that no district
    // has, and then the ids stay unset instead of being those of another entry.
    for (const QVariantMap &district : districtList) {
        if (jsonfields::text(district.value(QStringLiteral("name"))) != districtName)
            continue;
        // The first matching entry with a valid id gives the district. The loop still goes on, so
        // a later entry of the same name can supply the area.
        if (!v.district.isValid())
            v.district = RecordId::of(district.value(QStringLiteral("id")));
        for (const QVariant &area : jsonfields::list(district.value(QStringLiteral("area")))) {
            if (jsonfields::text(jsonfields::record(area).value(QStringLiteral("name"))) == areaName) {
                v.area = RecordId::of(jsonfields::record(area).value(QStringLiteral("id")));
                break;
            }
        }
    }
    v.address = w<QLineEdit>("adresslineEdit")->text();
    v.hutype = w<CustomComboBox>("comboBox_hutype")->currentText();
    if (v.hutype == QStringLiteral("请选择"))
        v.hutype.clear();
    v.floors = w<QLineEdit>("floorslineEdit")->text();
    v.allfloors = w<QLineEdit>("allfloorslineEdit")->text();
    v.price = w<QLineEdit>("priceLineEdit")->text();
    v.builtuparea = w<QLineEdit>("builtupareaLineEdit")->text();
    // The form's own contact line takes place 0 and the added rows follow from 1; refusal counts
    // on this order when it looks for the field to mark.
    v.contacts << QVariantMap{{QStringLiteral("name"), w<QLineEdit>("contactsLineEdit")->text()},
                              {QStringLiteral("level"), w<CustomComboBox>("comboBox_LinkPeopleGrader")->currentText()},
                              {QStringLiteral("phone"), w<QLineEdit>("tellineEdit")->text()}};
    for (AddLinkPeopleView *row : contactRows)
        v.contacts << row->getAllLinkPeople(0);
    v.renovation = w<CustomComboBox>("comboBox_zhuangXiu")->currentText();
    v.houseType = w<CustomComboBox>("comboBox_houseType")->currentText();
    v.remark = keptText(w<QTextEdit>("remarktextEdit"));
    v.tags = w<TagShowView>("tagShowView")->getTags();
    v.toward = w<CustomComboBox>("comboBox_Orientate")->currentText();
    v.keys = w<QLineEdit>("lineEdit_key")->text();
    v.haveKeys = w<QCheckBox>("checkBox_key")->isChecked();
    v.seetime = w<CustomComboBox>("comboBox_seeTime")->currentText();
    // The box index is the value sent, so the items have to stay in the order 代理, 包销, 房主.
    v.propertys = w<CustomComboBox>("comboBox_xinZhi")->currentIndex();
    v.traffic = chipTitles(w<ApplicationItemChooseView>("trafficWidget"));
    v.unitNo = circleform::unitToSend(w<CustomComboBox>("comboBox_danYuan")->currentIndex(), unitChanged, recordUnit, edit);
    v.fenyong = w<QLineEdit>("lineEdit_fenYong")->text();
    // These widgets are used without a null test, so a branch may read just those its own form
    // has.
    if (rent) {
        v.ruzhutime = w<CustomComboBox>("comboBox_inHouseTime")->currentText();
        v.payway = w<CustomComboBox>("comboBox_payWay")->currentText();
        v.rentway = w<CustomComboBox>("comboBox_rentWay")->currentText();
        v.peitao = chipTitles(w<ApplicationItemChooseView>("peiTaoWidget"));
    } else {
        v.property = w<CustomComboBox>("comboBox_ChanZhen")->currentText();
        v.propertyquan = w<CustomComboBox>("comboBox_chanQuan")->currentText();
        v.garage = w<QLineEdit>("lineEdit_carHouse")->text();
        v.haveGarage = w<QCheckBox>("checkBox_carHouse")->isChecked();
    }
    for (const Photo &photo : photoList) {
        // Address and title are added together, which keeps the two lists equally long. Before the
        // upload the address can still be a local path, so only values collected after it may be
        // posted.
        v.photoUrls << photo.url;
        v.photoTitles << photo.name;
    }
    return v;
}

void CircleListingForm::choosePic()
{
    addPhotoFiles(QFileDialog::getOpenFileNames(this, QStringLiteral("选取图片"), AppPaths::pickerStartDir(),
                                                QStringLiteral("图片文件(*.jpg *.png)")));
}

void CircleListingForm::addPhotoFiles(const QStringList &chosen)
{
    // A file that is no picture, whatever its name, is told and left out:
    // it would become a blank tile and an upload the server refuses.
    const QStringList files = choosePictures(chosen);
    if (files.isEmpty())
        return;
    // A batch chosen while another is running goes on under the overlay that is already up.
    if (!photoBusy)
        photoBusy = QProgressIndicator::showWaitOverlay(w<QWidget>("rightWidget"), true, QStringLiteral("图片处理中..."));
    for (const QString &file : files) {
        // Counted before the work is handed over; photoCompressed takes it off again, and
        // firstProblem refuses to send while the count is above 0.
        ++pending;
        // The title: the file name without its last suffix, at most 8 characters.
        QString title = QFileInfo(file).fileName();
        const int dot = title.lastIndexOf(QLatin1Char('.'));
        // "客厅.2.jpg" becomes "客厅.2". A dot in first place is no suffix, so ".jpg" is kept whole
        // instead of leaving an empty title.
        if (dot > 0)
            title = title.left(dot);
        compression->compress(file, QVariantMap{{QStringLiteral("title"), title.left(8)},
                                                {QStringLiteral("order"), photoSerial++}},
                              kPhotoLimit, 1.0);
    }
}

void CircleListingForm::photoCompressed(const QString &address, const QVariant &value)
{
    --pending;
    // Photos join in the order their results arrive, which need not be the order they were chosen
    // in.
    photoList << Photo{jsonfields::text(jsonfields::record(value).value(QStringLiteral("title"))), address};
    // The tiles are rebuilt once, after the last result of the batch. Until then photoList can be
    // longer than tiles.
    if (pending <= 0) {
        pending = 0;
        if (photoBusy)
            photoBusy->stopAnimation();
        showPhotos();
    }
}

void CircleListingForm::showPhotos(bool counted)
{
    // Rebuilds from nothing on each call. The old tiles are deleted later, not at once, because
    // this can run inside the deletePic signal of one of them.
    for (const QPointer<HouseDetailPictureListWidget> &tile : qAsConst(tiles)) {
        if (tile) {
            tile->hide();
            tile->deleteLater();
        }
    }
    tiles.clear();
    if (tileFiller) {
        tileFiller->hide();
        tileFiller->deleteLater();
    }
    tileFiller.clear();
    if (counted)
        w<QLabel>("label_photoTitle")->setText(QStringLiteral("房源图片：%1/30张").arg(photoList.size()));
    auto *stack = w<QStackedWidget>("stackedWidget_pic");
    // The photos are made after 提交, which the form's left part holds: it
    // goes behind 上传 and the names of the photos.
    QWidget *submit = w<QWidget>("submitButton");
    if (photoList.isEmpty()) {
        // Page 1 is the one for no photos, page 0 holds the grid.
        stack->setCurrentIndex(1);
        confirmLastInTabChain(this, submit);
        return;
    }
    stack->setCurrentIndex(0);
    auto *grid = findChild<QGridLayout *>(QStringLiteral("gridLayout_pic"));
    for (int i = 0; i < photoList.size(); ++i) {
        auto *tile = new HouseDetailPictureListWidget(grid->parentWidget());
        tile->setEditMode();
        tile->setPicture(photoList.at(i).url, photoList.at(i).name);
        tile->setFixedHeight(120);
        // Two tiles to a row: photos 0 and 1 fill row 0, photos 2 and 3 row 1, and photo 4 starts
        // row 2.
        grid->addWidget(tile, i / 2, i % 2);
        tiles << tile;
        // A guarded pointer, so a signal's handler holds no dangling tile once the grid has been
        // rebuilt.
        QPointer<HouseDetailPictureListWidget> guard(tile);
        // Each tile finds its own photo by its place in the tile list, so a
        // deletion before it never renames the wrong photo.
        connect(tile, &HouseDetailPictureListWidget::deletePic, this, [this, guard] {
            const int at = tiles.indexOf(guard);
            if (at < 0 || at >= photoList.size())
                return;
            // The rebuild after the removal brings tiles and photoList back into step and corrects
            // the count in the caption.
            photoList.removeAt(at);
            showPhotos();
        });
        connect(tile, &HouseDetailPictureListWidget::titleNameChange, this, [this, guard](const QString &text) {
            const int at = tiles.indexOf(guard);
            // Just the stored name is changed. A rebuild here would replace the field the user is
            // typing in.
            if (at >= 0 && at < photoList.size())
                photoList[at].name = text;
        });
    }
    // A lone tile would take the whole width and its picture would be cut
    // to the tile's height.
    if (photoList.size() == 1) {
        tileFiller = new QWidget(grid->parentWidget());
        // An empty widget in the second column holds the other half of the row, so the single
        // photo keeps the width it would have in a pair.
        grid->addWidget(tileFiller, 0, 1);
    }
    confirmLastInTabChain(this, submit);
}

FieldRefusal CircleListingForm::refusal(const circleform::Values &values) const
{
    // The keys have to be spelled as firstProblem returns them, since the refused field is found
    // by its key.
    QHash<QString, QWidget *> fields{{QStringLiteral("name"), w<QPushButton>("xiaoQuChooseButton")},
                                     {QStringLiteral("buildingNo"), w<CustomComboBox>("comboBox_louDong")},
                                     {QStringLiteral("roomNo"), w<QLineEdit>("roomNolineEdit")},
                                     // The address comes with the chosen estate; its own
                                     // line is hidden.
                                     {QStringLiteral("address"), w<QPushButton>("xiaoQuChooseButton")},
                                     {QStringLiteral("hutype"), w<CustomComboBox>("comboBox_hutype")},
                                     {QStringLiteral("floors"), w<QLineEdit>("floorslineEdit")},
                                     {QStringLiteral("price"), w<QLineEdit>("priceLineEdit")},
                                     {QStringLiteral("builtuparea"), w<QLineEdit>("builtupareaLineEdit")},
                                     {QStringLiteral("contactName0"), w<QLineEdit>("contactsLineEdit")},
                                     {QStringLiteral("contactPhone0"), w<QLineEdit>("tellineEdit")}};
    // The added contact rows follow the form's own, as collectValues() reads them.
    for (int i = 0; i < contactRows.size(); ++i) {
        // Place 0 is the form's own contact, so the first added row is contactName1 and the second
        // contactName2.
        fields.insert(QStringLiteral("contactName%1").arg(i + 1), contactRows.at(i)->nameField());
        fields.insert(QStringLiteral("contactPhone%1").arg(i + 1), contactRows.at(i)->phoneField());
    }
    for (int i = 0; i < tiles.size(); ++i) {
        // A tile that is already gone is left out.
        if (tiles.at(i))
            fields.insert(QStringLiteral("photoTitle%1").arg(i), tiles.at(i)->captionField());
    }
    // The photo count comes from photoList itself, and pending tells of compressions still
    // running; neither is part of the collected values.
    return fieldRefusal(circleform::firstProblem(values, photoList.size(), pending), fields);
}

void CircleListingForm::sureButtonClick()
{
    // The flag stays up until a step fails or the server accepts, so repeated clicks cannot post
    // the listing twice.
    if (sending)
        return;
    const circleform::Values values = collectValues();
    // The checks come before the flag and the overlay, so after a refusal the form can be
    // corrected and sent again without anything to undo.
    if (refuse(refusal(values)))
        return;
    sending = true;
    busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    uploadPhotos();
}

void CircleListingForm::uploadPhotos()
{
    bool anyLocal = false;
    QList<PhotosUploadObject::PhotosModel> list;
    for (int i = 0; i < photoList.size(); ++i) {
        PhotosUploadObject::PhotosModel model;
        // The place in photoList travels with the photo, and photosUploaded writes the address
        // back by it; the list must keep its order while the upload runs.
        model.index = i;
        model.title = photoList.at(i).name;
        model.path = photoList.at(i).url;
        list << model;
        anyLocal = anyLocal || PhotosUploadObject::needsUpload(model.path);
    }
    // With no local file left, as for an edited listing with its old photos or a retry after the
    // uploads succeeded, the listing is posted straight away.
    if (!anyLocal) {
        submitData();
        return;
    }
    uploader->uploadPhotos(api::app_upphoto, list, {{QStringLiteral("type"), QStringLiteral("2")}});
}

void CircleListingForm::photosUploaded(const QList<PhotosUploadObject::PhotosModel> &list)
{
    // The addresses that arrived are kept, so a retry uploads only the rest.
    for (const PhotosUploadObject::PhotosModel &model : list) {
        // An empty address means this photo did not arrive; its local path stays, so the next
        // attempt finds it still needs uploading.
        if (model.index >= 0 && model.index < photoList.size() && !model.url.isEmpty())
            photoList[model.index].url = model.url;
    }
    failedNames.clear();
    for (int at : uploader->failedPositions()) {
        // The failed positions are checked against the returned list before use; the titles tell
        // the user which photos to look at.
        if (at >= 0 && at < list.size())
            failedNames << list.at(at).title;
    }
    if (!failedNames.isEmpty()) {
        // Nothing is posted with a hole where a photo should be.
        stopBusy();
        // Cleared so the submit button works again; without it sureButtonClick would return at
        // once on the retry.
        sending = false;
        showWarning(QStringLiteral("图片“%1”上传失败，房源未提交，请重新提交！").arg(failedNames.join(QStringLiteral("、"))));
        return;
    }
    submitData();
}

void CircleListingForm::submitData()
{
    // Collected a second time, because the photo addresses may have changed from local paths to
    // server addresses since the checks.
    const circleform::Values values = collectValues();
    auto *request = FormSender(this).coverOn(nullptr).post(serverRootUrl + circleform::pathOf(values),
                                                              housecircle::bodyOf(circleform::bodyFields(values)));
    // Without a request no signal will ever come, so the overlay and the flag have to be released
    // here.
    if (!request) {
        stopBusy();
        sending = false;
        return;
    }
    // A failed request gives the form back with everything still filled in, ready for another try.
    connect(request, &NetRequestObjecet::loadFail, this, [this] {
        stopBusy();
        sending = false;
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        sending = false;
        // The form does nothing more itself; what becomes of it is up to the receiver of this
        // signal.
        emit addHouseCircleSuccess();
    });
}

void CircleListingForm::stopBusy()
{
    if (busy)
        busy->stopAnimation();
}

// Lays a record over the form. setUpForm must have run, since the boxes are searched for the
// record's texts. With isEdit false the record just prefills a new listing: no id is kept and
// pathOf gives the path for adding.
void CircleListingForm::setEditData(const QVariantMap &record, bool isEdit, bool reselectEstate)
{
    Q_UNUSED(reselectEstate);
    edit = isEdit;
    if (edit) {
        listingId = RecordId::of(record.value(QStringLiteral("id")));
        w<QPushButton>("submitButton")->setText(QStringLiteral("编辑保存"));
    }
    auto text = [&record](const char *key) { return jsonfields::text(record.value(QLatin1String(key))); };
    setLiteralText(w<QPushButton>("xiaoQuChooseButton"), text("name"));
    // The estate from the company's archive; one missing there keeps the
    // listing's estate on the server (it is sent as unchanged).
    CommunityMessage_DataSqlTable communities;
    const QVariantMap row = communities.getCommunity(RecordId::of(record.value(QStringLiteral("mycommunityid"))));
    const RecordId archived = RecordId::of(row.value(QStringLiteral("id")));
    const QStringList buildings = archiveBuildings(archived);
    // Puts the estate in the shape the chooser delivers, so collectValues and addBuildingByHand
    // need not know where it came from.
    estate = QVariantMap{{QStringLiteral("id"), 0}, {QStringLiteral("myid"), archived.value()},
                         {QStringLiteral("building"), buildings}};
    // The box gets its buildings before the record's one is selected; filling it afterwards would
    // clear that choice.
    fillBuildings(buildings, QString());
    QString building = text("buildingNo");
    // The box lists "12栋" while a record may hold "12", and selectText needs the whole item. A
    // text that has "栋" already is left alone.
    if (!building.isEmpty() && !building.contains(QStringLiteral("栋")))
        building = QStringLiteral("%1栋").arg(building);
    selectText(w<CustomComboBox>("comboBox_louDong"), building);
    // The unit is kept as text beside the box, so one the box cannot show still goes back
    // unchanged.
    recordUnit = text("unitNo");
    unitChanged = false;
    const int unit = recordUnit.toInt();
    auto *units = w<CustomComboBox>("comboBox_danYuan");
    // A unit of -1, or one beyond the last item, leaves the box where it is; an empty unit reads
    // as 0 and takes the first item.
    if (unit >= 0 && unit < units->count())
        units->setCurrentIndex(unit);
    w<QLineEdit>("roomNolineEdit")->setText(text("roomNo"));
    const QString districtText = text("district").isEmpty() ? text("districtname") : text("district");
    selectContained(w<CustomComboBox>("comboBox_quYu"), districtText);
    for (int i = 0; i < districtList.size(); ++i) {
        // Selecting a district from code does not load its areas, so they are loaded here, before
        // the record's area is looked for.
        if (jsonfields::text(districtList.at(i).value(QStringLiteral("name"))) == w<CustomComboBox>("comboBox_quYu")->currentText()) {
            areaChosen(i);
            break;
        }
    }
    // A record without an area (or with one the box does not list) keeps
    // none, rather than the box's first.
    auto *areaBox = w<CustomComboBox>("comboBox_pianQu");
    areaBox->setCurrentIndex(-1);
    selectContained(areaBox, text("area").isEmpty() ? text("areaname") : text("area"));
    w<QLineEdit>("adresslineEdit")->setText(text("address"));
    // A layout as the box lists it is taken as it is; one written with other
    // numerals selects the item it contains, and one nothing matches stays as
    // the record holds it.
    auto *layoutBox = w<CustomComboBox>("comboBox_hutype");
    // An empty layout is not searched for. It then reaches selectContained, which returns on an
    // empty text, so the box stays on "请选择".
    const int layoutItem = text("hutype").isEmpty() ? -1 : layoutBox->findText(text("hutype"));
    if (layoutItem >= 0)
        layoutBox->setCurrentIndex(layoutItem);
    else
        selectContained(layoutBox, circleform::hutypeDigits(text("hutype")), text("hutype"));
    selectContained(w<CustomComboBox>("comboBox_zhuangXiu"), circleform::decorationChoice(text("renovation")));
    // Floors with every digit stored; one that cannot be shown leaves its
    // field empty, to be typed again, never 0 in its place.
    w<QLineEdit>("floorslineEdit")->setText(figuretext::of(record.value(QStringLiteral("floors"))));
    w<QLineEdit>("allfloorslineEdit")->setText(figuretext::of(record.value(QStringLiteral("allfloors"))));
    // Numbers as stored: never rounded to six digits or written with an exponent.
    w<QLineEdit>("builtupareaLineEdit")->setText(housecircle::numberText(record.value(QStringLiteral("builtuparea"))));
    w<QLineEdit>("priceLineEdit")->setText(housecircle::numberText(record.value(QStringLiteral("price"))));
    if (auto *certificate = w<CustomComboBox>("comboBox_ChanZhen"))
        selectText(certificate, text("property"));
    selectText(w<CustomComboBox>("comboBox_houseType"), text("housetype"));
    const QList<QVariantMap> contacts = circleform::contactsOf(record.value(QStringLiteral("contacts")));
    for (int i = 0; i < contacts.size(); ++i) {
        // The first contact fills the form's own line and the others get rows of their own. A
        // record without contacts leaves the name and phone that setUpForm put in.
        if (i == 0) {
            w<QLineEdit>("contactsLineEdit")->setText(jsonfields::text(contacts.at(0).value(QStringLiteral("name"))));
            selectText(w<CustomComboBox>("comboBox_LinkPeopleGrader"), jsonfields::text(contacts.at(0).value(QStringLiteral("level"))));
            w<QLineEdit>("tellineEdit")->setText(jsonfields::text(contacts.at(0).value(QStringLiteral("phone"))));
        } else {
            addContactRow(contacts.at(i));
        }
    }
    if (auto *ownership = w<CustomComboBox>("comboBox_chanQuan"))
        selectText(ownership, text("propertyquan"));
    selectText(w<CustomComboBox>("comboBox_Orientate"), text("toward"));
    // The tick comes before the text: taking a tick away clears the field, so the other order
    // could wipe what was just filled in.
    w<QCheckBox>("checkBox_key")->setChecked(jsonfields::flag(record.value(QStringLiteral("havekeys"))));
    w<QLineEdit>("lineEdit_key")->setText(text("keys"));
    // The garage widgets are not in both forms; where the check box is missing its text field is
    // left alone too.
    if (auto *garage = w<QCheckBox>("checkBox_carHouse")) {
        garage->setChecked(jsonfields::flag(record.value(QStringLiteral("havegarage"))));
        w<QLineEdit>("lineEdit_carHouse")->setText(text("garage"));
    }
    selectText(w<CustomComboBox>("comboBox_seeTime"), text("seetime"));
    w<ApplicationItemChooseView>("trafficWidget")->setAddHousePeiTao(chipItems(housecircle::itemsOf(record.value(QStringLiteral("traffic")))), 4);
    if (auto *facilities = w<ApplicationItemChooseView>("peiTaoWidget"))
        facilities->setAddHousePeiTao(chipItems(housecircle::itemsOf(record.value(QStringLiteral("peitao")))), 4);
    if (rent) {
        selectText(w<CustomComboBox>("comboBox_payWay"), text("payway"));
        selectText(w<CustomComboBox>("comboBox_rentWay"), text("rentway"));
        selectText(w<CustomComboBox>("comboBox_inHouseTime"), text("ruzhutime"));
    }
    w<TagShowView>("tagShowView")->setTags(housecircle::itemsOf(record.value(QStringLiteral("tags"))));
    // The remark is shown as plain text, whatever markup it holds.
    keepText(w<QTextEdit>("remarktextEdit"), text("remark"));
    const int kind = jsonfields::number(record.value(QStringLiteral("propertys")));
    // Set from code, so kindChosen does not run and the contact filled in above is not replaced by
    // the user's own name and phone.
    if (kind >= 0 && kind < w<CustomComboBox>("comboBox_xinZhi")->count())
        w<CustomComboBox>("comboBox_xinZhi")->setCurrentIndex(kind);
    w<QLineEdit>("lineEdit_fenYong")->setText(text("fenyong"));
    photoList.clear();
    for (const QVariant &picture : jsonfields::list(record.value(QStringLiteral("picture")))) {
        // Empty entries are skipped and the titles count the photos kept: with the second of three
        // addresses empty, the others become "图1" and "图2".
        if (!jsonfields::text(picture).isEmpty())
            photoList << Photo{QStringLiteral("图%1").arg(photoList.size() + 1), jsonfields::text(picture)};
    }
    // Comes after the list is complete, since the tiles and the count are made from it.
    showPhotos();
}
