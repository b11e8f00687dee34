/*
 * Provides the common part of the sale and rent contract forms: it builds the fields, fills them
 * from a server record, checks them and posts them. The constructor creates shared fields, the row
 * builders place them in column, and finishSetup comes last, since it connects the fields and
 * starts the tag and staff downloads. Staff arrive in deal_staffList and feed both the signer
 * choice and the lookups that turn shown names into ids on submit. deal_submitData checks
 * refusal() before it sends and reports success through addOrEditSuccess. The edit and sale flags
 * choose texts, rights and server paths.
 */
#include "contract/list/ContractEntryForm.h"
#include "widgets/controls/LiteralText.h"
#include "core/JsonFields.h"

#include "contract/ContractRights.h"
#include "contract/list/AddPartyAOrBView.h"
#include "contract/list/ChooseHouseProvicerWidget.h"
#include "contract/list/ContractFormStyle.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/requests/FormSender.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/keyboard/TabChain.h"

#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Month and day carry no leading zero. The same pattern writes the preset on the date buttons,
// parses their text in dateChoose and formats the picker's answer, so the three have to share it.
const char kDateFormat[] = "yyyy-M-d";

QPushButton *contractAddPartyButton(const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFixedSize(20, 20);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{border:0px;border-image:url(:/res/add_jia.png);}"
                                         "QPushButton:hover{border-image:url(:/res/add_jia_light.png);}"));
    return button;
}

} // namespace

ContractEntryForm::ContractEntryForm(const QVariantMap &data, bool edit, bool sale, QWidget *parent)
    : QWidget(parent), isEdit(edit), isSale(sale), defaultData(data)
{
    // The name is set first because the style sheet below is built for it through objectName().
    setObjectName(sale ? QStringLiteral("AddContractWidget") : QStringLiteral("AddRentHouseContractWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(contractform::formStyle(objectName()));
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 10);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // Rows go into column, inside the scroll area; the submit bar is added to top instead and
    // stays visible while the rows scroll.
    column = new QVBoxLayout(content);
    column->setSpacing(10);
    column->setContentsMargins(15, 10, 15, 10);
    scroll->setWidget(content);
    top->addWidget(scroll, 1);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("widget_9"));
    auto *barLayout = new QHBoxLayout(bar);
    submitButton = contractform::submitButton(bar);
    barLayout->addStretch();
    barLayout->addWidget(submitButton);
    barLayout->addStretch();
    top->addWidget(bar);

    label_Tip = new QLabel(content);
    label_Tip->setObjectName(QStringLiteral("label_Tip"));
    label_Tip->setTextFormat(Qt::PlainText);
    label_Tip->setStyleSheet(QStringLiteral("color:red;"));
    comboBox_signStore = makeCombo(QStringLiteral("comboBox_signStore"));
    comboBox_signPeople = makeCombo(QStringLiteral("comboBox_signPeople"));
    lineEdit_bianHao = makeEdit(QStringLiteral("lineEdit_bianHao"), QStringLiteral("自定义编号(选填)"));
    pushButton_addProvicer = new QPushButton(content);
    pushButton_addProvicer->setObjectName(QStringLiteral("pushButton_addProvicer"));
    pushButton_addProvicer->setCursor(Qt::PointingHandCursor);
    pushButton_addProvicer->setMinimumHeight(30);
    pushButton_addProvicer->setStyleSheet(QStringLiteral("QPushButton{border:1px solid rgb(221,221,221);background:white;}"));
    comboBox_houseUse = makeCombo(QStringLiteral("comboBox_houseUse"),
                                  {QStringLiteral("住宅"), QStringLiteral("店铺"), QStringLiteral("写字楼"),
                                   QStringLiteral("工厂"), QStringLiteral("其他")});
    comboBox_area = makeCombo(QStringLiteral("comboBox_area"));
    lineEdit_houseAddress = makeEdit(QStringLiteral("lineEdit_houseAddress"), QStringLiteral("请输入房源地址(小区1#102)"));
}

ContractEntryForm::~ContractEntryForm() = default;

void ContractEntryForm::addLeadingRows(const QString &addressLabel)
{
    // comboBox_signPeople goes in without a caption of its own, so store and signer read as one
    // field labelled 签约人.
    makeRow(QStringLiteral("widget"),
            {fieldGroup(QStringLiteral("widget_signPeople"), QStringLiteral("签约人:"), true, comboBox_signStore),
             comboBox_signPeople,
             dateGroup(QStringLiteral("widget_signDate"), QStringLiteral("签约日期:"), pushButton_signDate,
                       pushButton_signDate_right, QStringLiteral("pushButton_signDate"))});
    // Kept as a member because loadLeadingData hides the whole group, caption included, from
    // editors who are not managers.
    widget_bianHao = fieldGroup(QStringLiteral("widget_bianHao"), QStringLiteral("合同编号："), false, lineEdit_bianHao);
    widget_bianHao->findChild<QLabel *>()->setToolTip(QStringLiteral("编号默认系统自动分配，如需自定义请手动填写"));
    makeRow(QStringLiteral("widget_4"),
            {widget_bianHao,
             fieldGroup(QStringLiteral("widget_provicer"), QStringLiteral("关联房源:"), true, pushButton_addProvicer),
             fieldGroup(QStringLiteral("widget_use"), QStringLiteral("房屋用途:"), true, comboBox_houseUse)});
    makeRow(QStringLiteral("widget_5"),
            {fieldGroup(QStringLiteral("widget_area"), QStringLiteral("区域:"), true, comboBox_area),
             fieldGroup(QStringLiteral("widget_address"), addressLabel, true, lineEdit_houseAddress)});
}

CustomComboBox *ContractEntryForm::makeCombo(const QString &name, const QStringList &items)
{
    auto *combo = new CustomComboBox(this);
    combo->setObjectName(name);
    combo->setMaximumHeight(35);
    combo->setMinimumHeight(30);
    combo->addItems(items);
    return combo;
}

QLineEdit *ContractEntryForm::makeEdit(const QString &name, const QString &placeholder)
{
    return contractform::lineEdit(name, placeholder, this);
}

QWidget *ContractEntryForm::makeRow(const QString &name, const QList<QWidget *> &groups)
{
    auto *row = new QWidget(this);
    row->setObjectName(name);
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each group was created elsewhere; moving it to the row ties its visibility and lifetime to
    // the row. The equal stretch of 1 lets the groups share the width.
    for (QWidget *group : groups) {
        group->setParent(row);
        layout->addWidget(group, 1);
    }
    column->addWidget(row);
    return row;
}

QWidget *ContractEntryForm::fieldGroup(const QString &name, const QString &label, bool required, QWidget *field)
{
    return contractform::group(name, contractform::fieldLabel(label, required, this), field, this);
}

// The date lives as the text of the main button, with a calendar button beside it. button and
// right are references to the caller's pointers, so the call sets the form's members as a side
// effect; they point to no button before it.
QWidget *ContractEntryForm::dateGroup(const QString &name, const QString &label, QPushButton *&button,
                                      QPushButton *&right, const QString &buttonName)
{
    auto *frame = new QFrame(this);
    frame->setObjectName(name);
    frame->setStyleSheet(QStringLiteral("#%1{border:1px solid rgb(221,221,221);}").arg(name));
    frame->setMaximumHeight(35);
    auto *layout = new QHBoxLayout(frame);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
    button = new QPushButton(frame);
    button->setObjectName(buttonName);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{border:0px;text-align:left;padding-left:4px;}"));
    button->setMinimumHeight(28);
    right = new QPushButton(frame);
    // finishSetup looks this button up by the main button's name plus _right; a different suffix
    // here would leave the calendar icon without a click handler.
    right->setObjectName(buttonName + QStringLiteral("_right"));
    right->setFixedWidth(25);
    right->setIcon(QIcon(QStringLiteral(":/res/icon_calendar.png")));
    right->setCursor(Qt::PointingHandCursor);
    right->setStyleSheet(QStringLiteral("QPushButton{border:0px;}"));
    layout->addWidget(button, 1);
    layout->addWidget(right);
    return fieldGroup(name + QStringLiteral("_group"), label, true, frame);
}

QWidget *ContractEntryForm::partyRow(const QString &name, const QString &side, const QString &placeholder)
{
    // Text other than A counts as B here. The references below alias the members of the chosen
    // side, so the assignments that follow fill those members.
    const bool a = side == QLatin1String("A");
    QLineEdit *&nameEdit = a ? lineEdit_partyAName : lineEdit_partyBName;
    QLineEdit *&phoneEdit = a ? lineEdit_partyAPhone : lineEdit_partyBPhone;
    QLineEdit *&cerEdit = a ? lineEdit_a_cer_num : lineEdit_b_cer_num;
    QPushButton *&add = a ? pushButton_addPartyA : pushButton_addPartyB;
    nameEdit = makeEdit(a ? QStringLiteral("lineEdit_partyAName") : QStringLiteral("lineEdit_partyBName"), placeholder);
    phoneEdit = makeEdit(a ? QStringLiteral("lineEdit_partyAPhone") : QStringLiteral("lineEdit_partyBPhone"),
                         QStringLiteral("请输入电话号码"));
    cerEdit = makeEdit(a ? QStringLiteral("lineEdit_a_cer_num") : QStringLiteral("lineEdit_b_cer_num"),
                       QStringLiteral("请输入身份证号码"));
    add = contractAddPartyButton(a ? QStringLiteral("pushButton_addPartyA") : QStringLiteral("pushButton_addPartyB"), this);
    QWidget *row = makeRow(name, {fieldGroup(name + QStringLiteral("_name"), a ? QStringLiteral("甲方姓名:") : QStringLiteral("乙方姓名:"), true, nameEdit),
                                  fieldGroup(name + QStringLiteral("_phone"), QStringLiteral("手机号码:"), true, phoneEdit),
                                  fieldGroup(name + QStringLiteral("_cer"), QStringLiteral("身份证号码："), false, cerEdit)});
    add->setParent(row);
    // The cast holds because makeRow gives its row a QHBoxLayout. Without a stretch factor the
    // button keeps its 20 pixels at the end of the line.
    static_cast<QHBoxLayout *>(row->layout())->addWidget(add);
    return row;
}

// Puts a text button and a framed chip view into one row. Like dateGroup it returns the widget and
// hands button and view back through the reference parameters.
QWidget *ContractEntryForm::chipRow(const QString &name, QToolButton *&button, const QString &buttonName,
                                    const QString &text, ApplicationItemChooseView *&view, const QString &viewName,
                                    const QString &frameName)
{
    auto *row = new QWidget(this);
    row->setObjectName(name);
    row->setMinimumHeight(40);
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 0);
    button = new QToolButton(row);
    button->setObjectName(buttonName);
    button->setText(text);
    button->setFixedWidth(80);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton{border:0px;color: rgb(12,145,235);text-decoration:underline;}"));
    auto *frame = new QFrame(row);
    frame->setObjectName(frameName);
    frame->setStyleSheet(QStringLiteral("#%1{border:1px solid rgb(221,221,221);}").arg(frameName));
    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    view = new ApplicationItemChooseView(frame);
    view->setObjectName(viewName);
    // The form orders its buttons after the rows are made: the chips follow
    // their own 添加标签 wherever it stands.
    view->setChipsAfter(button);
    frameLayout->addWidget(view);
    layout->addWidget(button, 0, Qt::AlignTop);
    layout->addWidget(frame, 1);
    column->addWidget(row);
    // The row follows the chips but does not shrink below 40 pixels: a reported height of 28 gives
    // 40, one of 95 gives 95.
    connect(view, &ApplicationItemChooseView::heightChange, row,
            [row](int height) { row->setMinimumHeight(qMax(40, height)); });
    return row;
}

// Completes the form once the rows exist. The party, tag and date widgets used here must have been
// created by then, and the order inside matters: presets and the district list are in place before
// stored data is loaded over them.
void ContractEntryForm::finishSetup()
{
    // Index 0 puts the warning above rows that are already there; the stretch added after it takes
    // up spare height at the bottom.
    column->insertWidget(0, label_Tip);
    column->addStretch();
    label_Tip->hide();
    download_tag();
    download_allStaffList();
    for (int type = 1; type <= 3; ++type) {
        // A type for which dateButton gives null is skipped, here and in the tab chain loop below.
        if (QPushButton *button = dateButton(type)) {
            connect(button, &QPushButton::clicked, this, [this, type] { dateChoose(type); });
            if (auto *right = findChild<QPushButton *>(button->objectName() + QStringLiteral("_right")))
                connect(right, &QPushButton::clicked, this, [this, type] { dateChoose(type); });
            // Today is the preset; loadDefalutData runs further down and can replace it with the
            // contract's date.
            button->setText(QDate::currentDate().toString(QLatin1String(kDateFormat)));
        }
    }
    connect(pushButton_addPartyA, &QPushButton::clicked, this, [this] { addPartyAOrB(QStringLiteral("A")); });
    connect(pushButton_addPartyB, &QPushButton::clicked, this, [this] { addPartyAOrB(QStringLiteral("B")); });
    connect(toolbutton_tag, &QToolButton::clicked, this, [this](bool) { deal_addTag(); });
    connect(pushButton_addProvicer, &QPushButton::clicked, this, [this](bool) { deal_chooseProvicer(); });
    connect(submitButton, &QPushButton::clicked, this, [this](bool) { deal_submitData(); });
    connectOwnFields();
    // A date's button is made after the fields of its row and the rows
    // before: it takes the place where it stands, 签约日期 after 签约人, 产证日期
    // before 过户日期 and 产权证号.
    for (int type = 1; type <= 3; ++type) {
        if (QPushButton *button = dateButton(type))
            chainWhereItStands(button->parentWidget());
    }
    // The bar with 提交 is made before the rows: it goes back behind them.
    confirmLastInTabChain(this, submitButton);
    // The area list must be filled before a contract is loaded: comboxDeal clears the combo box,
    // which would wipe a district set earlier.
    comboxDeal();
    if (!defaultData.isEmpty())
        loadDefalutData(defaultData);
}

void ContractEntryForm::comboxDeal()
{
    BaseMessage_SqlTable dictionary(this);
    QVariantMap row;
    // districtList is kept because districtCode later maps the shown name back to its id.
    districtList = dictionary.getAreaList(row);
    comboBox_area->clear();
    for (const QVariantMap &district : qAsConst(districtList))
        comboBox_area->addItem(jsonfields::text(district.value(QStringLiteral("name"))));
    comboBox_area->makeComboEditable();
    comboBox_area->setComboItemHeight(35);
    // activated is sent for a choice by the user, not for setCurrentIndex(), so deal_staffList
    // calls storeChooseDeal itself after selecting a store.
    connect(comboBox_signStore, QOverload<int>::of(&QComboBox::activated), this, &ContractEntryForm::storeChooseDeal);
    comboBox_houseUse->makeComboEditable();
    comboBox_houseUse->setComboItemHeight(30);
}

void ContractEntryForm::setDefaultData(RecordId id)
{
    // Sent as itcid on submit when valid; it is separate from contractId, which names the contract
    // being edited.
    eleContractId = id;
}

void ContractEntryForm::dateChoose(int type)
{
    QPushButton *button = dateButton(type);
    if (!button)
        return;
    // The date is kept as the button's text, so it is parsed back to open the picker on the
    // current value.
    const QDateTime current = QDateTime::fromString(button->text(), QLatin1String(kDateFormat));
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(462, 262);
    popup->showWidget(QStringLiteral("选择日期"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *chooser = new CustomDateChooseWidghet(this);
    popup->insertContent(0, chooser);
    popup->show();
    chooser->setDateTime(current);
    // The picker must answer in the button's own format, or the text could not be parsed the next
    // time.
    chooser->setFormat(QLatin1String(kDateFormat));
    // The answer comes later, when the button may be gone; QPointer then reads as null and the
    // date is dropped.
    QPointer<QPushButton> target = button;
    connect(chooser, &CustomDateChooseWidghet::resultDate, popup, &CommonAddWidget::closeWidget);
    connect(chooser, &CustomDateChooseWidghet::resultDate, this, [target](const QString &date) {
        if (target)
            target->setText(date);
    });
}

void ContractEntryForm::download_tag()
{
    // No warning of its own: the staff load, sent with it, tells of a
    // server that does not answer.
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](QJsonValue value) {
        if (!value.isObject())
            return;
        // A comma-separated text becomes the list offered by deal_addTag. Until it arrives, or if
        // the reply is no object, the picker opens with allTags as it stands.
        allTags = jsonfields::text(value.toObject().value(QStringLiteral("tags"))).split(QLatin1Char(','));
    });
    request->download(isSale ? api::app_scontractSetting : api::app_scontractrentsetting, QByteArray());
}

// Joins the chip titles into one comma-separated text; showChips does the reverse. Chips titled a
// and b give a,b.
QString ContractEntryForm::chipTitles(ApplicationItemChooseView *view)
{
    QStringList titles;
    for (const QVariantMap &chip : view->getItemList())
        titles << chip.value(QStringLiteral("title")).toString();
    return titles.join(QLatin1Char(','));
}

void ContractEntryForm::showChips(ApplicationItemChooseView *view, const QString &text)
{
    QList<QVariantMap> chips;
    // Empty parts are dropped, so a,,b gives two chips and an empty text gives none.
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        chips << QVariantMap{{QStringLiteral("title"), part}};
    view->setAddHousePeiTao(chips, 4);
}

void ContractEntryForm::deal_addTag()
{
    // The titles now on the form are handed to the picker together with the full list, so it knows
    // the current choice.
    QStringList chosen;
    for (const QVariantMap &chip : tagWidget->getItemList())
        chosen << chip.value(QStringLiteral("title")).toString();
    auto *picker = new AddTagWidget(this);
    picker->setTagList(allTags, chosen, 5);
    picker->setTitle(QStringLiteral("选择合同标签"));
    contractform::showCentred(picker, this);
    QPointer<ApplicationItemChooseView> target = tagWidget;
    connect(picker, &AddTagWidget::backChooseValue, this, [target](const QStringList &list) {
        if (!target)
            return;
        QList<QVariantMap> chips;
        for (const QString &title : list)
            chips << QVariantMap{{QStringLiteral("title"), title}};
        target->setAddHousePeiTao(chips, 4);
    });
}

// Asks for the stores and staff the user may sign for. A manager sends type 0; others send the
// range of their edit or enter right. A selected right with range 1 sends 1, while one that is not
// selected, or whose range is -1, sends 2.
void ContractEntryForm::download_allStaffList()
{
    const ContractViewer viewer = ContractViewer::current();
    const int item = isEdit ? ContractViewer::Edit : ContractViewer::Enter;
    int type = 0;
    if (!viewer.manager) {
        const ContractViewer::Right right = viewer.rights.value(item);
        // A right without a range covers no more than the user's own.
        type = right.selected && right.range >= 0 ? right.range : 2;
    }
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &ContractEntryForm::deal_staffList);
    request->download(api::workcenter_allstaff, FormBody().add(QStringLiteral("type"), type).toUtf8());
}

void ContractEntryForm::deal_staffList(QJsonValue value)
{
    // A misshapen reply ends here with storeList untouched; a reply that passes but is no array
    // leaves an empty list.
    if (!replyshape::isStoresWithStaff(value)) {
        tellWrongShapeOn(this);
        return;
    }
    storeList.clear();
    if (value.isArray()) {
        for (const QJsonValue &element : value.toArray()) {
            if (element.isObject())
                storeList << element.toObject().toVariantMap();
        }
    }
    // The combo box is filled in storeList's order, so an index in one is valid in the other;
    // storeChooseDeal and chosenStoreId depend on it.
    comboBox_signStore->clear();
    for (const QVariantMap &store : qAsConst(storeList))
        comboBox_signStore->addItem(jsonfields::text(store.value(QStringLiteral("name"))));
    comboBox_signStore->makeComboEditable();
    comboBox_signStore->setComboItemHeight(35);
    // A blank form opens with the first store and its staff; an empty storeList is caught by the
    // range check in storeChooseDeal.
    if (defaultData.isEmpty()) {
        storeChooseDeal(0);
        return;
    }
    // First a match by name, then one by id, which wins. The id finds a store that has been
    // renamed or shares its name with another; the name alone selects the store without filling in
    // its staff.
    const QString storeName = jsonfields::text(defaultData.value(QStringLiteral("storename")));
    if (!storeName.isEmpty() && comboBox_signStore->findText(storeName) >= 0)
        comboBox_signStore->setCurrentIndex(comboBox_signStore->findText(storeName));
    const RecordId storeId = RecordId::of(defaultData.value(QStringLiteral("storeid")));
    for (int i = 0; storeId.isValid() && i < storeList.size(); ++i) {
        if (RecordId::of(storeList.at(i).value(QStringLiteral("id"))) == storeId) {
            comboBox_signStore->setCurrentIndex(i);
            storeChooseDeal(i);
            return;
        }
    }
    // No store has the contract's id: the signer list is emptied, so no one is taken over
    // unnoticed, and checkSignChange compares what is left with the contract.
    if (!storeList.isEmpty()) {
        comboBox_signPeople->clear();
        checkSignChange();
    }
}

void ContractEntryForm::storeChooseDeal(int index)
{
    if (index < 0 || index >= storeList.size())
        return;
    comboBox_signPeople->clear();
    for (const QVariant &staff : jsonfields::list(storeList.at(index).value(QStringLiteral("staff"))))
        comboBox_signPeople->addItem(jsonfields::text(staff.toMap().value(QStringLiteral("name"))));
    comboBox_signPeople->makeComboEditable();
    comboBox_signPeople->setComboItemHeight(35);
    // Selects the contract's signer again if the chosen store has someone of that name. Found or
    // not, checkSignChange then decides about the warning; without a signer in the loaded data
    // there is nothing to compare.
    const QString signer = jsonfields::text(defaultData.value(QStringLiteral("qianren")));
    if (!signer.isEmpty()) {
        const int at = comboBox_signPeople->findText(signer);
        if (at >= 0)
            comboBox_signPeople->setCurrentIndex(at);
        checkSignChange();
    }
}

void ContractEntryForm::checkSignChange()
{
    // New sale contracts skip the comparison. In the other cases both names must equal the
    // contract's: the same store with another signer is enough to show the hint.
    if (isSale && !isEdit)
        return;
    if (comboBox_signStore->currentText() == jsonfields::text(defaultData.value(QStringLiteral("storename")))
        && comboBox_signPeople->currentText() == jsonfields::text(defaultData.value(QStringLiteral("qianren")))) {
        label_Tip->hide();
        return;
    }
    label_Tip->setText(QStringLiteral("签约人或签约门店可能发生改变，请仔细确认，如不对请手动修改！"));
    label_Tip->show();
}

QString ContractEntryForm::houseText(const House &house)
{
    return ChooseHouseProvicerWidget::houseText(house);
}

void ContractEntryForm::deal_chooseProvicer()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(450, 700);
    popup->showWidget(QStringLiteral("选择关联房源"), nullptr, QColor(0, 0, 0, 30), 1, true);
    // The chooser searches one kind of listing: 5 for a sale contract, 6 for a rent contract.
    auto *chooser = new ChooseHouseProvicerWidget(isSale ? 5 : 6, this);
    popup->insertContent(0, chooser);
    popup->show();
    connect(chooser, &ChooseHouseProvicerWidget::choosePeople, this, [this, popup](const House &house) {
        // Text and linkedListing must change together: leadingRefusal looks at the text,
        // leadingValues sends the id.
        setLiteralText(pushButton_addProvicer, houseText(house));
        linkedListing = house;
        popup->closeWidget();
    });
}

QString ContractEntryForm::partyPlaceholder(const QString &side) const
{
    if (side == QLatin1String("A"))
        return isSale ? QStringLiteral("请输入卖方姓名") : QStringLiteral("请输入出租方姓名");
    return isSale ? QStringLiteral("请输入买方姓名") : QStringLiteral("请输入承租方姓名");
}

// Adds one more party under its side, either from the add button or with the data loadParties
// passes in. Unlike in partyRow, a side other than A or B is ignored.
void ContractEntryForm::addPartyAOrB(QString party, QString name, QString phone, QString cer)
{
    if (party != QLatin1String("A") && party != QLatin1String("B"))
        return;
    const bool a = party == QLatin1String("A");
    auto *row = new AddPartyAOrBView();
    row->setTitleText(a ? QStringLiteral("甲方姓名") : QStringLiteral("乙方姓名"), partyPlaceholder(party));
    row->setPartyData(name, phone, cer);
    // Rows go in directly before the widget that follows the side, so they keep the order in which
    // they were added. With the anchor at index 5 the first row takes 5 and pushes the anchor to
    // 6, where the second row goes.
    QWidget *anchor = a ? widget_party_b : widget_tag;
    column->insertWidget(column->indexOf(anchor), row);
    (a ? partyARows : partyBRows).append(row);
    // The signal comes from a click inside the row, so the row must outlive the handler: it is
    // hidden at once and deleted later. It stands in one of the two lists, and removeAll() does
    // nothing on the other. Leaving it in its list would give partyJson a dangling pointer.
    connect(row, &AddPartyAOrBView::deleteThisParty, this, [this, row] {
        column->removeWidget(row);
        row->hide();
        row->deleteLater();
        partyARows.removeAll(row);
        partyBRows.removeAll(row);
    });
}

// Index 0 is the fixed party even if its fields are empty, and the added rows follow in order.
// partyRefusal counts on these positions to find the field concerned.
QString ContractEntryForm::partyJson(const QString &side) const
{
    const bool a = side == QLatin1String("A");
    QJsonArray parties;
    parties.append(QJsonObject{{QStringLiteral("idcard"), (a ? lineEdit_a_cer_num : lineEdit_b_cer_num)->text()},
                               {QStringLiteral("name"), (a ? lineEdit_partyAName : lineEdit_partyBName)->text()},
                               {QStringLiteral("phone"), (a ? lineEdit_partyAPhone : lineEdit_partyBPhone)->text()}});
    for (AddPartyAOrBView *row : a ? partyARows : partyBRows)
        parties.append(QJsonObject::fromVariantMap(row->getPartyData()));
    return QString::fromUtf8(QJsonDocument(parties).toJson(QJsonDocument::Compact));
}

// Returns 0 for no problem, 1 for a missing name and 2 for a phone whose length is not 11; *at is
// the party concerned and means something only when the result is not 0. Parties are taken in
// order, name before phone: if party 0 is complete and party 1 has a name and a phone of 10
// digits, the result is 2 with *at 1.
int ContractEntryForm::partyProblem(const QString &info, int *at)
{
    const QJsonArray parties = QJsonDocument::fromJson(info.toUtf8()).array();
    for (int i = 0; i < parties.size(); ++i) {
        const QJsonObject party = parties.at(i).toObject();
        if (at)
            *at = i;
        if (party.value(QStringLiteral("name")).toString().isEmpty())
            return 1;
        if (party.value(QStringLiteral("phone")).toString().size() != 11)
            return 2;
    }
    return 0;
}

// Turns the shown district name into its id. The company's list is tried first, then the
// contract's own pair while editing; a name that matches neither gives 0.
int ContractEntryForm::districtCode() const
{
    for (const QVariantMap &entry : districtList) {
        if (jsonfields::text(entry.value(QStringLiteral("name"))) == comboBox_area->currentText())
            return jsonfields::number(entry.value(QStringLiteral("id")));
    }
    // A district the company's list no longer has stays the contract's own
    // while its name is shown unchanged.
    if (isEdit && !comboBox_area->currentText().isEmpty()
        && comboBox_area->currentText() == jsonfields::text(defaultData.value(QStringLiteral("districtname"))))
        return jsonfields::number(defaultData.value(QStringLiteral("district")));
    return 0;
}

// Collects the first part of the form as key and value pairs. The constructor does not create
// lineEdit_size and lineEdit_price, so they must have been made with the rows before this runs.
ContractEntryForm::Values ContractEntryForm::leadingValues() const
{
    const auto signer = chosenSigner();
    return {
        {QStringLiteral("storeid"), chosenStoreId().toString()},
        {QStringLiteral("qianren"), signer.first},
        {QStringLiteral("qianrenphone"), signer.second},
        {QStringLiteral("qiantimes"), pushButton_signDate->text()},
        {QStringLiteral("district"), QString::number(districtCode())},
        {QStringLiteral("houseid"), linkedListing.id.toString()},
        {QStringLiteral("houseaddress"), lineEdit_houseAddress->text()},
        {QStringLiteral("builtuparea"), lineEdit_size->text()},
        {QStringLiteral("price"), lineEdit_price->text()},
    };
}

ContractEntryForm::Values ContractEntryForm::partyValues() const
{
    return {
        {QStringLiteral("sellerinfo"), partyJson(QStringLiteral("A"))},
        {QStringLiteral("selleryongjin"), lineEdit_partyAService->text()},
        {QStringLiteral("buyerinfo"), partyJson(QStringLiteral("B"))},
        {QStringLiteral("buyeryongjin"), lineEdit_partyBService->text()},
        {QStringLiteral("tags"), chipTitles(tagWidget)},
        {QStringLiteral("uses"), comboBox_houseUse->currentText()},
    };
}

// Names the first gap in a fixed order: store, signer, address, listing, area, price. Three of the
// texts come from the caller, while the others are the same for both kinds of contract; an empty
// FieldRefusal means nothing is missing.
FieldRefusal ContractEntryForm::leadingRefusal(const QString &noAddress, const QString &noArea, const QString &noPrice) const
{
    if (!chosenStoreId().isValid())
        return fieldRefusal(comboBox_signStore, QStringLiteral("请选择签约门店"));
    if (chosenSigner().first.isEmpty())
        return fieldRefusal(comboBox_signPeople, QStringLiteral("请选择签约人"));
    if (lineEdit_houseAddress->text().isEmpty())
        return fieldRefusal(lineEdit_houseAddress, noAddress);
    // The text is tested and not the id, because the signing agent's entry sets no id and is still
    // a choice.
    if (pushButton_addProvicer->text().isEmpty())
        return fieldRefusal(pushButton_addProvicer, QStringLiteral("请选择关联房源"));
    if (lineEdit_size->text().isEmpty())
        return fieldRefusal(lineEdit_size, noArea);
    if (lineEdit_price->text().isEmpty())
        return fieldRefusal(lineEdit_price, noPrice);
    return {};
}

FieldRefusal ContractEntryForm::partyRefusal(const QString &side, const QString &noName, const QString &noPhone) const
{
    const bool a = side == QLatin1String("A");
    // The lines in partyJson's order: the fixed party, then the added rows.
    QList<QPair<QLineEdit *, QLineEdit *>> lines{
        {a ? lineEdit_partyAName : lineEdit_partyBName, a ? lineEdit_partyAPhone : lineEdit_partyBPhone}};
    for (AddPartyAOrBView *row : a ? partyARows : partyBRows)
        lines << qMakePair(row->nameEdit(), row->phoneEdit());
    int at = 0;
    // partyProblem judges the same JSON that partyValues sends. With at 1 the refusal points to
    // the first added row, with at 0 to the fixed party.
    const int problem = partyProblem(partyJson(side), &at);
    if (problem == 1)
        return fieldRefusal(lines.value(at).first, noName);
    if (problem == 2)
        return fieldRefusal(lines.value(at).second, noPhone);
    return {};
}

// Gives the id of the store shown. If the store at index 2 shares its name with an earlier one and
// was picked, its own id is returned. An empty storeList, as before the staff have loaded, gives
// an invalid id, and leadingRefusal then asks for a store.
RecordId ContractEntryForm::chosenStoreId() const
{
    const QString text = comboBox_signStore->currentText();
    const int index = comboBox_signStore->currentIndex();
    // The store the agent picked; a name typed or set without a pick falls
    // back to the first store of that name.
    if (index >= 0 && index < storeList.size() && jsonfields::text(storeList.at(index).value(QStringLiteral("name"))) == text)
        return RecordId::of(storeList.at(index).value(QStringLiteral("id")));
    for (const QVariantMap &store : storeList) {
        if (jsonfields::text(store.value(QStringLiteral("name"))) == text)
            return RecordId::of(store.value(QStringLiteral("id")));
    }
    return {};
}

// Returns the signer's name and phone, or a pair of empty strings. A typed name that is not on the
// chosen store's staff counts as no signer, which leadingRefusal reports.
QPair<QString, QString> ContractEntryForm::chosenSigner() const
{
    // The signer is looked up in the chosen store only: an agent of the same
    // name in another store must not lend that store's phone.
    const RecordId storeId = chosenStoreId();
    if (!storeId.isValid())
        return {};
    const QString name = comboBox_signPeople->currentText();
    for (const QVariantMap &store : storeList) {
        if (RecordId::of(store.value(QStringLiteral("id"))) != storeId
            || jsonfields::text(store.value(QStringLiteral("name"))) != comboBox_signStore->currentText())
            continue;
        for (const QVariant &item : jsonfields::list(store.value(QStringLiteral("staff")))) {
            const QVariantMap staff = item.toMap();
            if (jsonfields::text(staff.value(QStringLiteral("name"))) == name)
                return {name, jsonfields::text(staff.value(QStringLiteral("phone")))};
        }
        return {};
    }
    return {};
}

QList<QVariantMap> ContractEntryForm::mapsOf(const QVariant &value)
{
    return jsonfields::maps(value);
}

// Spreads a list of parties over the form: the first fills the fixed fields, the rest get rows of
// their own, so three parties make two added rows. An empty list leaves the fields as they are.
// Calling it twice would add the rows again.
void ContractEntryForm::loadParties(const QString &side, const QVariant &value)
{
    const bool a = side == QLatin1String("A");
    const QList<QVariantMap> parties = mapsOf(value);
    for (int i = 0; i < parties.size(); ++i) {
        const QVariantMap &party = parties.at(i);
        const QString name = jsonfields::text(party.value(QStringLiteral("name")));
        const QString phone = jsonfields::text(party.value(QStringLiteral("phone")));
        const QString cer = jsonfields::text(party.value(QStringLiteral("idcard")));
        if (i == 0) {
            (a ? lineEdit_partyAName : lineEdit_partyBName)->setText(name);
            (a ? lineEdit_partyAPhone : lineEdit_partyBPhone)->setText(phone);
            (a ? lineEdit_a_cer_num : lineEdit_b_cer_num)->setText(cer);
        } else {
            addPartyAOrB(side, name, phone, cer);
        }
    }
}

void ContractEntryForm::loadLeadingData(const QVariantMap &map)
{
    // Only managers set the number of a contract they edit.
    if (isEdit) {
        UserMessage_DataSqlTable user(this);
        if (!user.getUserMessage().userinfo.ismanager)
            widget_bianHao->hide();
    }
    contractId = RecordId::of(map.value(QStringLiteral("id")));
    pushButton_signDate->setText(jsonfields::text(map.value(QStringLiteral("qiantime"))));
    lineEdit_houseAddress->setText(jsonfields::text(map.value(QStringLiteral("houseaddress"))));
    const QString district = jsonfields::text(map.value(QStringLiteral("districtname")));
    // An empty name leaves the box as comboxDeal filled it. districtCode later compares the shown
    // name with this same key.
    if (!district.isEmpty())
        comboBox_area->setCurrentText(district);
    applyHouseInfo(map);
    const QString uses = jsonfields::text(map.value(QStringLiteral("uses")));
    if (!uses.isEmpty())
        comboBox_houseUse->setCurrentText(uses);
}

void ContractEntryForm::loadSides(const QVariantMap &map)
{
    loadParties(QStringLiteral("A"), map.value(QStringLiteral("sellerinfo")));
    lineEdit_partyAService->setText(jsonfields::text(map.value(QStringLiteral("selleryongjin"))));
    loadParties(QStringLiteral("B"), map.value(QStringLiteral("buyerinfo")));
    lineEdit_partyBService->setText(jsonfields::text(map.value(QStringLiteral("buyeryongjin"))));
}

void ContractEntryForm::applyHouseInfo(const QVariantMap &map)
{
    const QStringList parts = jsonfields::text(map.value(QStringLiteral("houseinfo"))).split(QLatin1Char('-'));
    if (parts.size() == 2)
        setLiteralText(pushButton_addProvicer, parts.first());
    // Starts from a blank listing, so nothing of an earlier choice remains beside the new id; the
    // id is all that leadingValues takes from it.
    linkedListing = House();
    linkedListing.id = RecordId::of(map.value(QStringLiteral("houseid")));
}

void ContractEntryForm::deal_submitData()
{
    // FormSender is given the address of submitting, so a second click while that flag is set ends
    // here.
    if (submitting)
        return;
    if (refuse(refusal()))
        return;
    FormBody body;
    for (const auto &pair : getAllData())
        body.add(pair.first, pair.second);
    // Left out when blank, in which case the system assigns the number, as the field's tooltip
    // says.
    const QString number = lineEdit_bianHao->text();
    if (!number.isEmpty())
        body.add(QStringLiteral("contractnum"), number);
    if (isEdit)
        body.add(QStringLiteral("id"), contractId);
    if (eleContractId.isValid())
        body.add(QStringLiteral("itcid"), eleContractId);
    QString path;
    // Two flags select one of four endpoints; a new rent contract, for example, goes to
    // app_scontractrentadd.
    if (isSale)
        path = isEdit ? api::app_scontractedit : api::app_scontractadd;
    else
        path = isEdit ? api::app_scontractrentedit : api::app_scontractrentadd;
    // A number another contract of the company has is the number's to mend.
    auto *request = FormSender(this, &submitting)
                        .keepRequest()
                        .refusedAt(lineEdit_bianHao, {QStringLiteral("合同编号已存在"), QStringLiteral("只有管理员可以修改合同编号")})
                        .post(path, body.toUtf8());
    // isEdit goes along so that the receiver can tell a changed contract from a new one.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](QJsonValue) { emit addOrEditSuccess(isEdit); });
}
