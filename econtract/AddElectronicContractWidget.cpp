/*
 * Builds the form for filling in one contract and turns its values into the map the contract is
 * printed from. setContractData groups the template's fields into titled sections, with a column
 * of titles on the left and the inputs in itemWidget on the right, and the two follow each other
 * through scrollToItem and changeToIndex. Saving runs in a fixed order: permission, collecting the
 * views' values, checking them, filling printMap and posting it. Field types are numbers, and the
 * same number selects the check, the money rule, the keys to empty and the print entries, so a new
 * type has to be considered in each of those switches. The id decides between a new contract and a
 * change to an existing one.
 */
#include "econtract/AddElectronicContractWidget.h"
#include "core/FieldRules.h"

#include "econtract/AddEleContractItemWidget.h"
#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleAreaViews.h"
#include "econtract/EleChoiceViews.h"
#include "econtract/EleComboboxAndWindowsView.h"
#include "econtract/EleDateViews.h"
#include "econtract/EleDongHaoAndRoomNumView.h"
#include "econtract/EleFenDanView.h"
#include "econtract/EleLoanAndCarViews.h"
#include "econtract/ElePartyViews.h"
#include "econtract/ElePriceView.h"
#include "econtract/EleTextViews.h"
#include "econtract/EleChoosePrintContractTypeWidget.h"
#include "econtract/EleMoreChooseWidget.h"
#include "econtract/PrintCommonObject.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NumberText.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/FormSender.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/FieldRefusal.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/keyboard/TileKeys.h"
#include "core/JsonFields.h"

#include <QDate>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include <tuple>

namespace {

// A 32-bit decimal integer, 0 for anything else.
// A whole amount of yuan as the print map holds it; prices of ten thousand
// yuan and more pass int's range, so the amount is read as 64 bits.
qint64 formYuan(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Text that is not a whole number gives 0: "1200000" is read as it stands, while "12.5" or an
    // empty text becomes 0.
    return ok ? value : 0;
}

// Table heads in the JSON form stringToListList reads. The title cell spans three columns and is
// followed by two filler cells of colspan 0, so both rows hold three entries; the rates 20, 30 and
// 50 add up to 100%. peoplePrintMap appends its cells with the same rates, so change both
// together.
const char kSellerHead[] = R"([[{"colspan":3,"rate":"100%","title":"出卖人共有人"},{"colspan":0,"rate":"0%","title":""},)"
                           R"({"colspan":0,"rate":"0%","title":""}],[{"colspan":1,"rate":"20%","title":"姓名"},)"
                           R"({"colspan":1,"rate":"30%","title":"证件类型"},{"colspan":1,"rate":"50%","title":"证件号码"}]])";
// Four columns here, since buyers also show the 户籍所在地: 15, 25, 35 and 25 add up to 100%, and three
// filler cells follow the spanning title.
const char kBuyerHead[] = R"([[{"colspan":4,"rate":"100%","title":"买受人共有人"},{"colspan":0,"rate":"0%","title":""},)"
                          R"({"colspan":0,"rate":"0%","title":""},{"colspan":0,"rate":"0%","title":""}],)"
                          R"([{"colspan":1,"rate":"15%","title":"姓名"},{"colspan":1,"rate":"25%","title":"证件类型"},)"
                          R"({"colspan":1,"rate":"35%","title":"证件号码"},{"colspan":1,"rate":"25%","title":"户籍所在地"}]])";
// The brief table has a single head row and two columns, 30% and 70%; peoplePrintMap counts on
// that one row when it decides whether the table has people in it.
const char kShortHead[] = R"([[{"colspan":1,"rate":"30%","title":"姓名"},{"colspan":1,"rate":"70%","title":"证件号"}]])";

// A table cell of a person's value: escaped here, since the engine puts the
// table into the contract as markup.
QVariantMap coOwnerCell(const QString &text, const QString &rate)
{
    // A name typed as "<b>" goes in as "&lt;b&gt;" and prints as typed. getHtmlTabel does not
    // escape titles itself, so cells with user text must come through here.
    return QVariantMap{{QStringLiteral("colspan"), 1}, {QStringLiteral("rate"), rate},
                       {QStringLiteral("title"), text.toHtmlEscaped()}};
}

} // namespace

// Lays out an empty form: the title column and the field area above, the two buttons below. No
// section exists until setContractData is called.
AddElectronicContractWidget::AddElectronicContractWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AddElectronicContractWidget"));
    resize(900, 631);
    auto *page = new QVBoxLayout(this);
    page->setObjectName(QStringLiteral("verticalLayout"));
    page->setSpacing(0);
    page->setContentsMargins(0, 0, 0, 0);

    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget_4"));
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setObjectName(QStringLiteral("horizontalLayout"));
    topLayout->setSpacing(0);
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto *left = new QScrollArea(top);
    left->setObjectName(QStringLiteral("scrollArea_item"));
    left->setWidgetResizable(true);
    left->setStyleSheet(QStringLiteral(
        "QPushButton{font:14px \"微软雅黑\";border:none;color:rgb(80,80,80);min-height:40px;max-height:40px;}"
        "QScrollArea{border:none;background:rgb(243,246,246);}"
        "QScrollBar:vertical{width:4px;background:rgb(243,246,246);margin:0px;}"
        "QScrollBar::handle:vertical{background:rgb(181,181,181);border-radius:2px;min-height:20px;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"));
    leftContents = new QWidget(left);
    leftContents->setObjectName(QStringLiteral("scrollAreaWidgetContents_item"));
    // The id selector limits the background to this container, so the section labels inside it do
    // not take it over.
    leftContents->setStyleSheet(QStringLiteral("#scrollAreaWidgetContents_item{background-color:rgb(243,246,246);}"));
    leftLayout = new QVBoxLayout(leftContents);
    leftLayout->setObjectName(QStringLiteral("verticalLayout_item"));
    leftLayout->setSpacing(0);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch stays the last item and pushes the labels to the top; setContractData inserts in
    // front of it.
    leftLayout->addStretch(1);
    left->setWidget(leftContents);
    itemWidget = new AddEleContractItemWidget(top);
    itemWidget->setObjectName(QStringLiteral("ItemWidget"));
    // Stretch factors, not pixels: the title column gets 125 parts and the fields 525 of the
    // width.
    topLayout->addWidget(left, 125);
    topLayout->addWidget(itemWidget, 525);
    page->addWidget(top);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("widget_bottom"));
    bottom->setFixedHeight(60);
    // Makes Qt paint the style sheet's background and border for this plain container widget.
    bottom->setAttribute(Qt::WA_StyledBackground);
    bottom->setStyleSheet(QStringLiteral(
        "#widget_bottom{background:rgb(243,246,246);border-top:1px solid rgb(212,212,212);}"
        "QPushButton{background:white;border:1px solid rgb(221,221,221);border-radius:3px;}"
        "QPushButton:hover{background:rgb(250,250,250);border:1px solid rgb(12,137,240);color:rgb(12,137,240);}"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    bottomLayout->setSpacing(10);
    bottomLayout->setContentsMargins(15, 1, 25, 1);
    bottomLayout->addStretch(1);
    cancelButton = new QPushButton(QStringLiteral("取消"), bottom);
    cancelButton->setObjectName(QStringLiteral("pushButton_cancle"));
    sureButton = new QPushButton(QStringLiteral("保存"), bottom);
    sureButton->setObjectName(QStringLiteral("pushButton_sure"));
    // The order in this list is also the order on screen, 取消 to the left of 保存.
    for (QPushButton *button : {cancelButton, sureButton}) {
        button->setFixedSize(60, 30);
        button->setCursor(Qt::PointingHandCursor);
        bottomLayout->addWidget(button);
    }
    page->addWidget(bottom);

    connect(sureButton, &QPushButton::clicked, this, &AddElectronicContractWidget::saveButtonClick);
    connect(cancelButton, &QPushButton::clicked, this, &AddElectronicContractWidget::closeWidget);
}

// Meant to be called once on a fresh form: it appends labels and connects signals without removing
// earlier ones. A valid contractId puts the form in change mode, where row supplies the stored
// print content and the data for the permission check; an invalid one means a new contract, for
// which kind and box are sent on saving.
void AddElectronicContractWidget::setContractData(const QString &fieldList, RecordId box, int kind, RecordId contractId,
                                                  const EleContractList_Model::ListData &row)
{
    boxid = box;
    type = kind;
    id = contractId;
    listData = row;
    // A section's position in this list is its index everywhere: in leftViewList, in itemWidget
    // and in currentLeftIndex.
    const QList<QVariantMap> sections = getSectionList(CustomEleContractData_Model::jsonToMaps(fieldList));
    for (int i = 0; i < sections.size(); ++i) {
        const QVariantMap &section = sections.at(i);
        // Parented to the scrolled container, so the labels go with the form; leftViewList just
        // refers to them. The two-argument arg below fills both places in one pass, so a title
        // containing "%2" is not filled in again.
        auto *label = new ImageShowLabel(leftContents);
        // Section titles come from the template: shown as text.
        label->setText(QStringLiteral("<html><head/><body><p><span style=\" font-size:14px;\">%1</span>"
                                      "<span style=\" font-size:16px; color:#ff0000;\">%2</span></p></body></html>")
                           .arg(jsonfields::text(section.value(QStringLiteral("title"))).toHtmlEscaped(),
                                jsonfields::flag(section.value(QStringLiteral("required"))) ? QStringLiteral("*") : QString()));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumHeight(40);
        label->setCursor(Qt::PointingHandCursor);
        leftViewList.append(label);
        // count() - 1 is the place of the closing stretch, so a new label lands after the earlier
        // labels and before the stretch.
        leftLayout->insertWidget(leftLayout->count() - 1, label);
        // Captures i by value, as the lambda outlives the loop. It merely scrolls the fields; the
        // highlight moves when itemWidget reports the new section through changeToIndex. The mouse
        // click and the keys share this one lambda so that they act alike.
        const auto showSection = [this, i] {
            if (i != currentLeftIndex)
                itemWidget->scrollToItem(i);
        };
        connect(label, &ImageShowLabel::clickLabel, this, showSection);
        pressTileByKeys(label, showSection);
    }
    // Runs after the loop because changeLeftView ignores an index with no label yet.
    changeLeftView(0);
    // The second argument tells the field area whether an existing contract is being opened.
    itemWidget->setItemList(sections, id.isValid());
    // The sections and their fields come with the contract, after 取消 and
    // 保存 are made: the two go back behind them.
    confirmLastInTabChain(this, cancelButton);
    // Called after the same step for 取消, which leaves 保存 as the very last stop of the Tab order.
    confirmLastInTabChain(this, sureButton);
    // Connected last, so section changes reported while the fields are being built do not move the
    // highlight off the first title.
    connect(itemWidget, &AddEleContractItemWidget::changeToIndex, this, &AddElectronicContractWidget::changeLeftView);
}

// Groups fields by title in order of first appearance, even when they are not adjacent: titles A,
// B, A give section A with the first and third field, then section B with the second. Fields keep
// their order within a section.
QList<QVariantMap> AddElectronicContractWidget::getSectionList(const QList<QVariantMap> &items)
{
    QList<QVariantMap> sections;
    QStringList grouped;
    for (const QVariantMap &item : items) {
        const QString title = jsonfields::text(item.value(QStringLiteral("title")));
        // A field without a title belongs to no section and is left out of the form. The grouped
        // list stops a title from starting a second section.
        if (title.isEmpty() || grouped.contains(title))
            continue;
        QVariantMap section{{QStringLiteral("title"), title}};
        QVariantList data;
        for (const QVariantMap &other : items) {
            if (jsonfields::text(other.value(QStringLiteral("title"))) != title)
                continue;
            data.append(other);
            // One required field is enough to mark the section, which then gets the red star; with
            // none the entry is absent rather than false.
            if (jsonfields::flag(other.value(QStringLiteral("required"))))
                section.insert(QStringLiteral("required"), true);
        }
        section.insert(QStringLiteral("data"), data);
        sections.append(section);
        grouped.append(title);
    }
    return sections;
}

// Moves the highlight to one title, called once from setContractData and then by itemWidget as the
// visible section changes. It does not scroll, so it cannot set off a loop with scrollToItem.
void AddElectronicContractWidget::changeLeftView(int index)
{
    // Leaving early for the current index spares restyling the labels on repeated reports of the
    // same section.
    if (index >= leftViewList.size() || index == currentLeftIndex)
        return;
    currentLeftIndex = index;
    // An empty style sheet takes the highlight off the other labels and lets them fall back to the
    // inherited style.
    for (int i = 0; i < leftViewList.size(); ++i)
        leftViewList.at(i)->setStyleSheet(i == index ? QStringLiteral("background-color:white;color:rgb(12,137,240);font-weight:bold;")
                                                     : QString());
}

// ---------------------------------------------------------------- saving

bool AddElectronicContractWidget::mayModify() const
{
    // A new contract has no owner to compare with, so the right is asked for just when an existing
    // one is changed.
    return !id.isValid() || userMayModify(listData);
}

// Tries the grounds from widest to narrowest: a manager, then the person whose phone is on the
// contract, then right 44 with its range. Static and taking the row as a parameter, it can be
// asked without an open form.
bool AddElectronicContractWidget::userMayModify(const EleContractList_Model::ListData &listData)
{
    UserMessage_DataSqlTable table;
    const UserMessage_DataSqlTable::UserMessageData user = table.getUserMessage();
    if (user.userinfo.ismanager)
        return true;
    if (user.userinfo.phone == listData.qianyuephone)
        return true;
    if (table.getAuthSelected(44)) {
        // Range 0 allows the change with no further condition and range 1 needs the user's store
        // to be the contract's. A user with another range gets no permission from this right.
        const int range = table.getAuthRange(44);
        if (range == 0)
            return true;
        if (range == 1 && user.userinfo.storeid == listData.storeid)
            return true;
    }
    return false;
}

namespace {

// The value of a view of class View, when view is one.
template<typename View>
bool formViewValue(QWidget *view, QVariantMap *value)
{
    // Writes to value just on a match, so the calls can be chained with || and stop at the first
    // class that fits.
    if (auto *typed = qobject_cast<View *>(view)) {
        *value = typed->getData();
        return true;
    }
    return false;
}

} // namespace

// Reads the current values in the order of the form. When valueViews is given, it receives the
// view behind each value at the same index, which checkDataIsCorrect needs to point at the refused
// input; null means the caller has no use for them.
QList<QVariantMap> AddElectronicContractWidget::collectValues(QList<QWidget *> *valueViews) const
{
    QList<QVariantMap> values;
    const QList<QWidget *> views = itemWidget->getViewList();
    for (QWidget *view : views) {
        QVariantMap value;
        // These two come first as separate branches because their values are read through other
        // methods than getData. qobject_cast accepts derived classes too, so a new view derived
        // from a listed one has to be tested before its base. A view class missing from this chain
        // is skipped and its value is not saved.
        if (auto *area = qobject_cast<ElePianQuChooseWidget *>(view))
            value = area->getChooseValue();
        else if (auto *choice = qobject_cast<EleMoreChooseWidget *>(view))
            value = choice->getValue();
        else if (!(formViewValue<EleLineEditView>(view, &value) || formViewValue<EleComboboxView>(view, &value)
                   || formViewValue<EleQuYuChooseWidget>(view, &value) || formViewValue<EleDateChooseView>(view, &value)
                   || formViewValue<EleCheckOnlyView>(view, &value) || formViewValue<EleCheckAndDateChooseView>(view, &value)
                   || formViewValue<EleTextEditView>(view, &value) || formViewValue<EleChanQuanPeopleView>(view, &value)
                   || formViewValue<EleMaiShouPeopleView>(view, &value) || formViewValue<EleFenDanView>(view, &value)
                   || formViewValue<EleRadiusChooseView>(view, &value) || formViewValue<ElePriceView>(view, &value)
                   || formViewValue<EleComboboxAndWindowsView>(view, &value) || formViewValue<EleLoanWayWidget>(view, &value)
                   || formViewValue<EleCarRoomView>(view, &value) || formViewValue<EleDongHaoAndRoomNumView>(view, &value)))
            continue;
        // Both lists grow together, after the skip above, so a view that yields no value cannot
        // shift the indexes.
        values.append(value);
        if (valueViews)
            valueViews->append(view);
    }
    return values;
}

// Nothing is written to printMap until the permission and the checks have passed. The order
// matters: fillPrintMap relies on amounts that moneyProblem has already accepted.
void AddElectronicContractWidget::saveButtonClick()
{
    if (!mayModify()) {
        showWarning(QStringLiteral("您没有修改此Inkvale的权限，如需修改请联系管理员！"));
        return;
    }
    QList<QWidget *> views;
    // The views are collected with the values in one pass, so a refusal can lead to the input it
    // is about.
    const QList<QVariantMap> values = collectValues(&views);
    if (!checkDataIsCorrect(values, views))
        return;
    fillPrintMap(values);
    submitData(values, printMap);
}

// ------------------------------------------------------ completeness check

FieldProblem AddElectronicContractWidget::checkMessage(const QVariantMap &value)
{
    // Checks one required field for completeness and returns the first thing missing. The
    // problem's field part names an input within the view, "cer_num1" for instance, and stays
    // empty when the view as a whole is meant; an empty message means the field is complete.
    const QString title = jsonfields::text(value.value(QLatin1String("title")));
    const QString name = jsonfields::text(value.value(QLatin1String("name")));
    const QString content = jsonfields::text(value.value(QLatin1String("content")));
    const QString typed = QStringLiteral("<%1-%2>信息未填写！");
    const QString chosen = QStringLiteral("<%1-%2>信息未选择！");
    // Simple types hold their text directly in content, while the others hold a JSON object or
    // list there that has to be unpacked before its parts can be checked.
    switch (jsonfields::number(value.value(QStringLiteral("type")))) {
    case 2:
    case 8:
        return {QString(), content.isEmpty() ? typed.arg(title, name) : QString()};
    case 3: {
        // A drop-down's value is never empty text: left at "请选择" or put
        // back by "取消选择" it says so with an empty choice.
        const QVariantMap map = CustomEleContractData_Model::jsonToMap(content);
        // Just an entry that is present and empty counts as not chosen. Content without a
        // choose_fill entry is accepted as long as it is not empty.
        const bool none = map.contains(QStringLiteral("choose_fill")) && jsonfields::text(map.value(QLatin1String("choose_fill"))).isEmpty();
        return {QString(), content.isEmpty() || none ? chosen.arg(title, name) : QString()};
    }
    case 5:
    case 12:
        return {QString(), content.isEmpty() ? chosen.arg(title, name) : QString()};
    // City and area are asked for separately so that the message can say which of the two is
    // missing.
    case 4: {
        const QVariantMap map = CustomEleContractData_Model::jsonToMap(content);
        if (jsonfields::text(map.value(QLatin1String("city"))).isEmpty())
            return {QString(), QStringLiteral("<%1-%2>中<城市>信息未选择！").arg(title, name)};
        if (jsonfields::text(map.value(QLatin1String("quyu"))).isEmpty())
            return {QString(), QStringLiteral("<%1-%2>中<区域>信息未选择！").arg(title, name)};
        return {};
    }
    case 9:
    case 10: {
        // Each refusal names the person's line by its place: the first
        // person's, then the added rows'.
        const QList<QVariantMap> people = CustomEleContractData_Model::jsonToMaps(content);
        // The index ends up in the field part and refusedInput uses it to find the row: 0 is the
        // first person, 1 the first added row. Both places depend on the same order of people.
        for (int i = 0; i < people.size(); ++i) {
            const QVariantMap &person = people.at(i);
            const QString number = jsonfields::text(person.value(QLatin1String("cer_num")));
            if (jsonfields::text(person.value(QLatin1String("name"))).isEmpty())
                return {QStringLiteral("name%1").arg(i), QStringLiteral("<%1-%2>中<姓名>信息未填写！").arg(title, name)};
            // The phone is judged before the certificate number, so a person with both wrong is
            // told about the phone first.
            const QString phoneProblem = fieldrules::partyPhoneProblem(title, name, jsonfields::text(person.value(QLatin1String("phone"))));
            if (!phoneProblem.isEmpty())
                return {QStringLiteral("phone%1").arg(i), phoneProblem};
            if (number.isEmpty())
                return {QStringLiteral("cer_num%1").arg(i), QStringLiteral("<%1-%2>中<证件号码>信息未填写！").arg(title, name)};
            // Just the length is compared, and just for 身份证: 17 characters are refused, 15 and 18
            // pass, and other certificate types may have any length above zero.
            if (jsonfields::text(person.value(QLatin1String("cer_type"))) == QStringLiteral("身份证") && number.size() != 15 && number.size() != 18)
                return {QStringLiteral("cer_num%1").arg(i), QStringLiteral("<%1-%2>中身份证<证件号码>应该是15或18位！").arg(title, name)};
        }
        return {};
    }
    case 11: {
        const QVariantMap map = CustomEleContractData_Model::jsonToMap(content);
        // Index 2 is the one way of sharing with two typed amounts, which fillPrintMap puts into
        // the clause; the other ways have nothing to fill in.
        if (jsonfields::number(map.value(QStringLiteral("index"))) != 2)
            return {};
        if (jsonfields::text(map.value(QLatin1String("part_a"))).isEmpty())
            return {QString(), QStringLiteral("<%1-%2>中<甲方的分担税费金额>信息未填写！").arg(title, name)};
        if (jsonfields::text(map.value(QLatin1String("part_b"))).isEmpty())
            return {QString(), QStringLiteral("<%1-%2>中<乙方的分担税费金额>信息未填写！").arg(title, name)};
        return {};
    }
    case 13: {
        const QVariantMap map = CustomEleContractData_Model::jsonToMap(content);
        // With isFillSale set, the sale price alone decides. Otherwise the 核价 and the 装修费用 are
        // both needed, and the sale price is not asked for.
        if (jsonfields::flag(map.value(QStringLiteral("isFillSale"))))
            return {QString(), jsonfields::text(map.value(QLatin1String("sale_price"))).isEmpty() ? typed.arg(title, QStringLiteral("售价")) : QString()};
        if (jsonfields::text(map.value(QLatin1String("hejia"))).isEmpty())
            return {QString(), typed.arg(title, QStringLiteral("核价"))};
        if (jsonfields::text(map.value(QLatin1String("zhuangxiu"))).isEmpty())
            return {QString(), typed.arg(title, QStringLiteral("装修费用"))};
        return {};
    }
    case 15: {
        const QVariantMap map = CustomEleContractData_Model::jsonToMap(content);
        // Every way the loan view empties its inputs for asks for no loan.
        if (EleLoanWayWidget::noLoanWays().contains(jsonfields::text(map.value(QLatin1String("way")))))
            return {};
        if (jsonfields::text(map.value(QLatin1String("loan_much"))).isEmpty())
            return {QString(), QStringLiteral("<%1-贷款金额>信息未填写！").arg(title)};
        if (jsonfields::text(map.value(QLatin1String("loan_serviceFee"))).isEmpty())
            return {QString(), QStringLiteral("<%1-贷款服务费>信息未填写！").arg(title)};
        return {};
    }
    // The two inputs carry their own labels in name_1 and name_2, so the message names the empty
    // input rather than the whole field.
    case 17: {
        const QVariantMap map = CustomEleContractData_Model::jsonToMap(content);
        if (jsonfields::text(map.value(QLatin1String("first_value"))).isEmpty())
            return {QString(), typed.arg(title, jsonfields::text(value.value(QLatin1String("name_1"))))};
        if (jsonfields::text(map.value(QLatin1String("second_value"))).isEmpty())
            return {QString(), typed.arg(title, jsonfields::text(value.value(QLatin1String("name_2"))))};
        return {};
    }
    // A type without a case here counts as complete even when it is marked required.
    default:
        return {};
    }
}

// Looks for amounts that cannot be read, in required and optional fields alike, and returns the
// message for the first one or an empty string. It has to pass before fillPrintMap, where
// wanToYuan turns an unreadable amount into 0 without a word.
QString AddElectronicContractWidget::moneyProblem(const QVariantMap &value)
{
    const QString title = jsonfields::text(value.value(QLatin1String("title")));
    const QString refused = QStringLiteral("<%1-%2>金额格式不正确！");
    // Each amount is read in the unit it is typed in: its yuan must fit.
    const auto noAmount = [](const QString &text, int unit) { return numbertext::refusedAmount(text, unit == 10000 ? 10000 : 1); };
    // 10000 means the field is typed in 万; any other unit is treated as plain yuan.
    const int unit = jsonfields::number(value.value(QStringLiteral("unit")));
    const QVariantMap parts = CustomEleContractData_Model::jsonToMap(jsonfields::text(value.value(QLatin1String("content"))));
    switch (jsonfields::number(value.value(QStringLiteral("type")))) {
    case 2:
        // A text field is checked as an amount just when it is marked as money, so names and
        // remarks pass through.
        if (jsonfields::flag(value.value(QStringLiteral("money"))) && noAmount(jsonfields::text(value.value(QLatin1String("content"))), unit))
            return refused.arg(title, jsonfields::text(value.value(QLatin1String("name"))));
        return QString();
    case 13:
        // The three parts are typed in 万, whatever the field's own unit says. All three are looked
        // at, including the ones checkMessage would not ask for.
        for (const auto &part : {std::make_pair("sale_price", "售价"), std::make_pair("hejia", "核价"),
                                 std::make_pair("zhuangxiu", "装修费用")}) {
            if (noAmount(jsonfields::text(parts.value(QLatin1String(part.first))), 10000))
                return refused.arg(title, QString::fromUtf8(part.second));
        }
        return QString();
    case 14: {
        // The fill-in form's fields carry the detail beside them, a tool
        // record of the visual filling under "type_1".
        QVariantMap sub = jsonfields::record(value.value(jsonfields::text(parts.value(QLatin1String("son_key")))));
        if (sub.isEmpty())
            sub = jsonfields::record(jsonfields::record(value.value(QStringLiteral("type_1"))).value(jsonfields::text(parts.value(QLatin1String("son_key")))));
        // son_key names the sub-field of the chosen option and son_value holds its text. Whether
        // that text is an amount, and in which unit, is decided by the sub-field's own flags, not
        // by the outer field.
        if (jsonfields::flag(sub.value(QStringLiteral("money")))
            && noAmount(jsonfields::text(parts.value(QLatin1String("son_value"))), jsonfields::number(sub.value(QStringLiteral("unit")))))
            return refused.arg(title, jsonfields::text(sub.value(QLatin1String("name"))));
        return QString();
    }
    case 15:
        // The loan is typed in 万, its fee in yuan.
        for (const auto &part : {std::make_tuple("loan_much", "贷款金额", 10000), std::make_tuple("loan_serviceFee", "贷款服务费", 1)}) {
            if (noAmount(jsonfields::text(parts.value(QLatin1String(std::get<0>(part)))), std::get<2>(part)))
                return refused.arg(title, QString::fromUtf8(std::get<1>(part)));
        }
        return QString();
    case 19:
        // The choice view names an amount it read as 0 from a text that
        // is no amount; the amounts it holds are in yuan.
        if (!jsonfields::text(value.value(QLatin1String("refused_amount"))).isEmpty())
            return refused.arg(title, jsonfields::text(value.value(QLatin1String("name"))) + QLatin1Char('-') + jsonfields::text(value.value(QLatin1String("refused_amount"))));
        // The option list says which keys are money, while content holds the values under those
        // keys. The message adds the option's name to the field's, so the user can tell which
        // amount is meant.
        for (const QVariant &element : jsonfields::list(value.value(QStringLiteral("all_choose_list")))) {
            const QVariantMap option = jsonfields::record(element);
            if (jsonfields::flag(option.value(QStringLiteral("money"))) && noAmount(jsonfields::text(parts.value(jsonfields::text(option.value(QLatin1String("key"))))), 1))
                return refused.arg(title, jsonfields::text(value.value(QLatin1String("name"))) + QLatin1Char('-') + jsonfields::text(option.value(QLatin1String("name"))));
        }
        return QString();
    default:
        return QString();
    }
}

QString AddElectronicContractWidget::numberMessage(const QVariantMap &value)
{
    // A number filled in, required or not, is printed on the contract for
    // the parties to be reached at: a mobile field holds a whole one.
    if (jsonfields::text(value.value(QStringLiteral("input"))) != QLatin1String("phone"))
        return QString();
    // Reached just for fields whose input is "phone"; the others leave above with an empty
    // message.
    return fieldrules::mobileProblem(jsonfields::text(value.value(QLatin1String("name"))), jsonfields::text(value.value(QLatin1String("content"))));
}

// Stops at the first refused field, so the user deals with one problem at a time in the order of
// the form. values and views must run in parallel, as collectValues fills them.
bool AddElectronicContractWidget::checkDataIsCorrect(QList<QVariantMap> values, QList<QWidget *> views)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariantMap &value = values.at(i);
        // The format checks for money and phone numbers come first and hold for optional fields
        // too. Completeness follows, so a wrongly typed amount is reported as wrong rather than as
        // missing.
        FieldProblem problem{QString(), moneyProblem(value)};
        if (!problem)
            problem.message = numberMessage(value);
        // An optional field may stay empty; it is not passed to checkMessage at all.
        if (!problem && jsonfields::flag(value.value(QStringLiteral("required"))))
            problem = checkMessage(value);
        if (problem) {
            // views.value(i) yields null instead of failing when there is no view at that index,
            // and refusedInput passes the null on.
            refuse(fieldRefusal(refusedInput(views.value(i), problem.field), problem.message));
            return false;
        }
    }
    return true;
}

// Finds the widget a refusal should lead to: the named input of one person if part says so, else
// the first usable input of the view, else the view itself. Null comes back just for a null view.
QWidget *AddElectronicContractWidget::refusedInput(QWidget *view, const QString &part)
{
    if (!view)
        return nullptr;
    // A person's line of the owners' or buyers' view: the first person's
    // inputs, then each added row's.
    QList<const elefield::PartyRowForm *> people;
    // The list is built in the order checkMessage counts people, with the view's own form at index
    // 0 and the added rows from 1 on. For other views it stays empty and the person lookup below
    // finds nothing.
    if (auto *owners = qobject_cast<EleChanQuanPeopleView *>(view)) {
        people << &owners->form;
        for (const EleChanQuanPeopleItem *row : owners->rows())
            people << &row->form;
    } else if (auto *buyers = qobject_cast<EleMaiShouPeopleView *>(view)) {
        people << &buyers->form;
        for (const EleMaiShouPeopleItem *row : buyers->rows())
            people << &row->form;
    }
    // Splits a part such as "phone2" into the input "phone" and the index 2, which is the second
    // added row. An empty part does not match and goes on to the general search.
    static const QRegularExpression personPart(QStringLiteral("^(name|phone|cer_num)(\\d+)$"));
    const QRegularExpressionMatch match = personPart.match(part);
    if (match.hasMatch()) {
        // value() gives null for an index beyond the list, so a row that cannot be found falls
        // through to the general search.
        if (const elefield::PartyRowForm *person = people.value(match.captured(2).toInt())) {
            if (match.captured(1) == QLatin1String("name"))
                return person->lineEdit_name;
            if (match.captured(1) == QLatin1String("phone"))
                return person->lineEdit_phone;
            // The pattern allows three names, so after name and phone just cer_num is left.
            return person->lineEdit_cerNum;
        }
    }
    // Any other field: its first input the keyboard can reach.
    for (QWidget *input : view->findChildren<QWidget *>()) {
        // Visibility is judged relative to the view, so an input still counts when the view itself
        // is scrolled out or hidden by something above it. Disabled inputs and those Tab does not
        // stop at are passed over.
        if (input->isVisibleTo(view) && input->isEnabled() && (input->focusPolicy() & Qt::TabFocus))
            return input;
    }
    return view;
}

// ------------------------------------------------------------- print map

QString AddElectronicContractWidget::wanToYuan(const QString &wan)
{
    // No amount (the money rule has refused it by now) is 0, never "inf",
    // a negative amount or digits a double made up.
    double yuan = 0;
    if (!numbertext::readAmount(wan, &yuan, 10000))
        yuan = 0;
    // Written without decimals or an exponent, since formYuan later reads such texts as whole
    // numbers: "120.5" 万 gives "1205000".
    return QStringLiteral("%1").arg(yuan, 0, 'f', 0);
}

// Lists the print keys an item may leave unwritten in fillPrintMap, which empties them before
// writing. A key belongs here when its writing depends on what is filled in; a key written on each
// save does not need it. Types with no such keys give an empty list.
QStringList AddElectronicContractWidget::keysWrittenOnlyAtTimes(const QVariantMap &item)
{
    const int kind = jsonfields::number(item.value(QStringLiteral("type")));
    const QString key = jsonfields::text(item.value(QLatin1String("key")));
    QStringList keys;
    switch (kind) {
    case 9:
    case 10: {
        // The first person's entries and the co-owner tables.
        const QString side = kind == 9 ? QStringLiteral("chanquan") : QStringLiteral("maishou");
        // The co-owner tables are left out when there is just one person, and the first person's
        // entries when there is none. The _array_name entry is missing here because peoplePrintMap
        // writes it in either case.
        for (const char *suffix : {"_name", "_phone", "_cer_type", "_cer_num", "_common_table", "_common_table_2"})
            keys << side + QLatin1String(suffix);
        break;
    }
    // The clause is written for the indexes 0 to 3; with any other index it stays as emptied.
    case 11:
        keys << QStringLiteral("shuifee_fendan");
        break;
    case 14:
        // Only the chosen option's sub-field is written.
        for (const QString &option : jsonfields::text(item.value(QLatin1String("datalist"))).split(QLatin1Char(','))) {
            const QVariantMap sub = jsonfields::record(item.value(option.section(QStringLiteral("<son>"), 1, 1)));
            const QString subKey = jsonfields::text(sub.value(QLatin1String("key")));
            if (subKey.isEmpty())
                continue;
            // The _wan and _word entries follow from the amount and have to go with it, or the old
            // amount would still be printed in words.
            keys << subKey;
            if (jsonfields::flag(sub.value(QStringLiteral("money"))))
                keys << subKey + QStringLiteral("_wan") << subKey + QStringLiteral("_word");
        }
        break;
    case 19:
        // The field's own key holds the chosen option's value, if any.
        if (!key.isEmpty())
            keys << key << key + QStringLiteral("_wan") << key + QStringLiteral("_word");
        break;
    default:
        break;
    }
    return keys;
}

void AddElectronicContractWidget::fillPrintMap(QList<QVariantMap> values)
{
    // A save starts from the print map the contract was opened with, so that
    // what no field of the form writes (the 产证日期 and 中介费 the contract
    // book takes over, another package's values) is kept; a save the server
    // refused leaves nothing behind for the next one. What a field writes only
    // at times (a co-owner table, the sub-field of the option chosen) is
    // emptied first, so a co-owner deleted or an option left is not kept.
    printMap = id.isValid() ? CustomEleContractData_Model::jsonToMap(listData.printcontent) : QVariantMap();
    // A reference, so the writes below go straight into the member that saveButtonClick hands to
    // submitData and that closingStep completes.
    QVariantMap &p = printMap;
    // A loop of its own, finished before anything is written: emptying inside the writing loop
    // could wipe a key that an earlier field has just filled.
    for (const QVariantMap &item : values) {
        for (const QString &key : keysWrittenOnlyAtTimes(item))
            p[key] = QString();
    }
    // Derives the 万 text and the amount in words from p[key], so the amount in yuan must be
    // written before this is called.
    auto money = [&p](const QString &key) {
        p[key + QStringLiteral("_wan")] = PrintCommonObject::yuanToWan(jsonfields::text(p.value(key)));
        p[key + QStringLiteral("_word")] = PrintCommonObject::coreTranslateInteger(jsonfields::text(p.value(key)));
    };
    // Many types also store their raw content under a key ending in _editdata, beside the
    // converted entries meant for printing.
    for (const QVariantMap &item : values) {
        const int kind = jsonfields::number(item.value(QStringLiteral("type")));
        const QString content = jsonfields::text(item.value(QLatin1String("content")));
        const QString key = jsonfields::text(item.value(QLatin1String("key")));
        const QVariantMap c = CustomEleContractData_Model::jsonToMap(content);
        // Types that print under their own key are skipped without one, as they would otherwise
        // all write to the same empty key.
        const bool keyed = !key.isEmpty();
        switch (kind) {
        case 2:
            if (!keyed)
                break;
            p[key + QStringLiteral("_editdata")] = content;
            // With unit 10000 a typed "120" is stored as "120" under _editdata and as "1200000"
            // under the key itself; otherwise both hold the typed text.
            p[key] = jsonfields::number(item.value(QStringLiteral("unit"))) == 10000 ? wanToYuan(content) : content;
            if (jsonfields::flag(item.value(QStringLiteral("money"))))
                money(key);
            break;
        case 3:
            if (!keyed)
                break;
            p[key + QStringLiteral("_editdata")] = content;
            // The added text and the choice get entries of their own just when the template asks
            // for last_add.
            if (jsonfields::flag(item.value(QStringLiteral("last_add")))) {
                p[key + QStringLiteral("_add")] = jsonfields::text(c.value(QLatin1String("extra_add")));
                p[key + QStringLiteral("_choose_fill")] = jsonfields::text(c.value(QLatin1String("choose_fill")));
            }
            p[key] = jsonfields::text(c.value(QLatin1String("normal")));
            break;
        case 4:
            // City and area go to fixed keys, so the field's own key plays no part here.
            p[QStringLiteral("cityname_quyu_editdata")] = content;
            p[QStringLiteral("cityname")] = jsonfields::text(c.value(QLatin1String("city")));
            p[QStringLiteral("quyu")] = jsonfields::text(c.value(QLatin1String("quyu")));
            break;
        case 5: {
            if (!keyed)
                break;
            p[key + QStringLiteral("_editdata")] = content;
            // A text that is no date in this format leaves the _word entry empty, while the key
            // itself keeps the text as it is. closingStep later reads such a _word entry for the
            // payment date.
            const QDate date = QDate::fromString(content, QStringLiteral("yyyy-MM-dd"));
            p[key + QStringLiteral("_word")] = date.isValid() ? date.toString(QStringLiteral("yyyy年MM月dd日")) : QString();
            p[key] = content;
            break;
        }
        case 6:
        case 7:
        case 8:
            if (!keyed)
                break;
            p[key + QStringLiteral("_editdata")] = content;
            p[key] = content;
            break;
        case 9:
        case 10: {
            p[kind == 9 ? QStringLiteral("chanquanpeople_editdata") : QStringLiteral("maishoupeople_editdata")] = content;
            const QVariantMap people = kind == 9 ? getChanQuanPrintMap(content) : getMaiShouPrintMap(content);
            // The people map comes with finished keys for its side, chanquan or maishou, so its
            // entries are copied over one by one, on top of those emptied before.
            for (auto it = people.cbegin(); it != people.cend(); ++it)
                p[it.key()] = jsonfields::text(it.value());
            break;
        }
        case 11: {
            p[QStringLiteral("shuifeefendan_editdata")] = content;
            // The index is printed as a number of its own and also chooses the clause: 0 puts the
            // taxes on 乙方, 1 on 甲方, 2 divides them by the two typed shares, 3 leaves each side its
            // own.
            const int index = jsonfields::number(c.value(QStringLiteral("index")));
            p[QStringLiteral("shuifee_fendan_index")] = QString::number(index);
            const QString open = QStringLiteral("<span style=\" font-family:'新宋体'; font-size:18px;\">");
            const QString bold = QStringLiteral("<span style=\" font-family:'新宋体'; font-size:18px; font-weight:600; text-decoration: underline;\">");
            // The clause is markup of our own; the typed shares go in escaped.
            if (index == 0)
                p[QStringLiteral("shuifee_fendan")] = open + QStringLiteral("乙方承担") + bold + QStringLiteral("全部</span>税费。</span>");
            else if (index == 1)
                p[QStringLiteral("shuifee_fendan")] = open + QStringLiteral("甲方承担") + bold + QStringLiteral("全部</span>税费。</span>");
            else if (index == 2)
                p[QStringLiteral("shuifee_fendan")] = open + QStringLiteral("甲方承担") + bold + jsonfields::text(c.value(QLatin1String("part_a"))).toHtmlEscaped()
                                                      + QStringLiteral("</span>税费；</span>") + open + QStringLiteral("；乙方承担")
                                                      + bold + jsonfields::text(c.value(QLatin1String("part_b"))).toHtmlEscaped() + QStringLiteral("</span>税费。</span>");
            else if (index == 3)
                p[QStringLiteral("shuifee_fendan")] = open + QStringLiteral("双方各自承担。</span>");
            break;
        }
        case 12: {
            if (!keyed)
                break;
            p[key + QStringLiteral("_editdata")] = content;
            // The contract shows the options side by side with a tick behind the chosen one:
            // "A,B,C" with B chosen becomes "A B√ C". A content that is not among the options
            // leaves the list without a tick.
            QStringList choices = jsonfields::text(item.value(QLatin1String("datalist"))).split(QLatin1Char(','));
            const int chosen = choices.indexOf(content);
            if (chosen >= 0 && !content.isEmpty())
                choices[chosen] = content + QStringLiteral("√");
            p[key] = choices.join(QLatin1Char(' '));
            break;
        }
        case 13: {
            p[QStringLiteral("saleprice_editdata")] = content;
            // All three prices are converted from 万 to yuan first, and money() then derives the
            // other forms from the result. The keys are fixed, and closingStep reads hejia_num and
            // sale_price from here.
            p[QStringLiteral("sale_price")] = wanToYuan(jsonfields::text(c.value(QLatin1String("sale_price"))));
            money(QStringLiteral("sale_price"));
            p[QStringLiteral("hejia_num")] = wanToYuan(jsonfields::text(c.value(QLatin1String("hejia"))));
            money(QStringLiteral("hejia_num"));
            p[QStringLiteral("zhuangxiufee_num")] = wanToYuan(jsonfields::text(c.value(QLatin1String("zhuangxiu"))));
            money(QStringLiteral("zhuangxiufee_num"));
            // The flag chooses the payee and both description texts together, and both branches
            // write the same three keys, so nothing of the other choice is left in a map taken
            // from an earlier save.
            if (jsonfields::flag(c.value(QStringLiteral("zhuangxiu_topeople")))) {
                p[QStringLiteral("zhuangxiu_topeople")] = QStringLiteral("产权人");
                p[QStringLiteral("zhuangxiufee_des_1")] = QStringLiteral("乙方需另外支付费用计人民币");
                p[QStringLiteral("zhuangxiufee_des_2")] = QStringLiteral("在本合同约定的房屋验收交接时，由乙方向甲方支付；甲方不得拆除并应随房屋交付时交给乙方。");
            } else {
                p[QStringLiteral("zhuangxiu_topeople")] = QStringLiteral("买受人");
                p[QStringLiteral("zhuangxiufee_des_1")] = QStringLiteral("甲方承诺委托乙方装修后再交付给乙方，甲方需另外支付费用计人民币");
                p[QStringLiteral("zhuangxiufee_des_2")] = QStringLiteral("在本合同约定的领取房款时支付给乙方；甲方不得拆除并应随房屋交付时交给乙方。");
            }
            break;
        }
        case 14: {
            p[key + QStringLiteral("_editdata")] = content;
            // The printed value is the option itself; the detail that belongs to it goes under the
            // sub-field's own key.
            p[key] = jsonfields::text(c.value(QLatin1String("value")));
            const QVariantMap sub = jsonfields::record(item.value(jsonfields::text(c.value(QLatin1String("son_key")))));
            // An option without a sub-field ends here, and the sub-field keys emptied at the start
            // stay empty.
            if (sub.isEmpty())
                break;
            const QString subKey = jsonfields::text(sub.value(QLatin1String("key")));
            const QString subValue = jsonfields::text(c.value(QLatin1String("son_value")));
            // The sub-field has its own unit, so the conversion from 万 does not follow the outer
            // field's unit.
            p[subKey] = jsonfields::number(sub.value(QStringLiteral("unit"))) == 10000 ? wanToYuan(subValue) : subValue;
            if (jsonfields::flag(sub.value(QStringLiteral("money"))))
                money(subKey);
            break;
        }
        case 15:
            p[QStringLiteral("loanmoney_editdata")] = content;
            p[QStringLiteral("pay_way")] = jsonfields::text(c.value(QLatin1String("way")));
            // The loan is typed in 万 and converted, while the service fee further down is taken as
            // it stands because it is already in yuan. moneyProblem checks the two with the same
            // units.
            p[QStringLiteral("loan_money_num")] = wanToYuan(jsonfields::text(c.value(QLatin1String("loan_much"))));
            money(QStringLiteral("loan_money_num"));
            p[QStringLiteral("loan_paytime")] = jsonfields::text(c.value(QLatin1String("loan_paytime")));
            p[QStringLiteral("loan_service_money_num")] = jsonfields::text(c.value(QLatin1String("loan_serviceFee")));
            money(QStringLiteral("loan_service_money_num"));
            break;
        case 16:
            p[QStringLiteral("carroom_editdata")] = content;
            p[QStringLiteral("car_room")] = jsonfields::text(c.value(QLatin1String("car")));
            // The content uses the same names as the print map for these five, so they can be
            // copied in a loop; a missing entry is written as empty text.
            for (const char *name : {"car_zhuanghao", "car_roomhao", "car_use", "car_struct", "car_size"})
                p[QLatin1String(name)] = jsonfields::text(c.value(QLatin1String(name)));
            break;
        case 17:
        case 18: {
            // The two values go to separate print keys, while the raw content is stored once under
            // both names joined: k1_k2_editdata.
            const QString k1 = jsonfields::text(item.value(QLatin1String("key_1")));
            const QString k2 = jsonfields::text(item.value(QLatin1String("key_2")));
            p[k1 + QLatin1Char('_') + k2 + QStringLiteral("_editdata")] = content;
            // The building and room view's first value is the building.
            p[k1] = kind == 17 ? PrintCommonObject::buildingText(jsonfields::text(c.value(QLatin1String("first_value")))) : jsonfields::text(c.value(QLatin1String("first_value")));
            p[k2] = jsonfields::text(c.value(QLatin1String("second_value")));
            break;
        }
        case 19:
            p[key + QStringLiteral("_editdata")] = content;
            // The content is already a map of print keys to values, so it is copied whole, over
            // the entries emptied at the start. An entry named like another field's key would
            // replace that field's value if it comes later in the form.
            for (auto it = c.cbegin(); it != c.cend(); ++it)
                p[it.key()] = jsonfields::text(it.value());
            break;
        default:
            break;
        }
    }
    // Has to come after the loop, since it works from prices, dates and the loan that different
    // fields have written.
    closingStep();
}

// Derives the transfer price and the payment plan from the entries in printMap. The plan is either
// one payment of the full price or a down payment beside a loan; the entries of the plan not used
// are emptied.
void AddElectronicContractWidget::closingStep()
{
    QVariantMap &p = printMap;
    const auto text = [&p](const char *key) { return jsonfields::text(p.value(QLatin1String(key))); };
    QString transfer = text("hejia_num");
    // The 核价 is the transfer price when there is one; at 0 or unreadable the sale price takes its
    // place. With hejia_num "0" and sale_price "1200000" the transfer price is "1200000".
    if (numbertext::valueOr(transfer) == 0)
        transfer = text("sale_price");
    p[QStringLiteral("zhuanrang_num")] = transfer;
    p[QStringLiteral("zhuanrang_num_wan")] = PrintCommonObject::yuanToWan(transfer);
    p[QStringLiteral("zhuanrang_num_word")] = PrintCommonObject::coreTranslateInteger(transfer);
    // Uses the same list of ways as checkMessage, so a way that needs no loan amount is also
    // printed as a single payment.
    if (EleLoanWayWidget::noLoanWays().contains(text("pay_way"))) {
        p[QStringLiteral("once_payTime")] = text("guohu_data");
        p[QStringLiteral("once_payTime_word")] = text("guohu_data_word");
        // Without a loan the whole transfer price falls due at once, on the date taken from
        // guohu_data.
        p[QStringLiteral("once_payMoney_num")] = transfer;
        p[QStringLiteral("once_payMoney_num_word")] = PrintCommonObject::coreTranslateInteger(transfer);
        // The other way's entries are emptied, every form of them: a map a
        // save starts from may hold them.
        for (const char *key : {"shouFu_date", "shouFu_date_word", "shouFu_money_num_word", "shouFu_money_num",
                                "shouFu_money_num_wan", "loan_money_date", "loan_money_num_word", "loan_money_num"})
            p[QLatin1String(key)] = QString();
    } else {
        for (const char *key : {"once_payTime", "once_payTime_word", "once_payMoney_num", "once_payMoney_num_word"})
            p[QLatin1String(key)] = QString();
        // With a loan the same guohu_data date becomes the date of the down payment.
        p[QStringLiteral("shouFu_date")] = text("guohu_data");
        p[QStringLiteral("shouFu_date_word")] = text("guohu_data_word");
        // The down payment is the price less the loan: 1200000 less 800000 leaves 400000. A loan
        // above the price gives 0 rather than a negative amount.
        const qint64 down = qMax<qint64>(0, formYuan(transfer) - formYuan(text("loan_money_num")));
        p[QStringLiteral("shouFu_money_num")] = QString::number(down);
        p[QStringLiteral("shouFu_money_num_wan")] = PrintCommonObject::yuanToWan(QString::number(down));
        p[QStringLiteral("shouFu_money_num_word")] = PrintCommonObject::coreTranslateInteger(QString::number(down));
    }
}

// ------------------------------------------------------- co-owner tables

QList<QList<QVariantMap>> AddElectronicContractWidget::stringToListList(QString jsonstr)
{
    // Turns JSON of the form list of rows, each a list of cell objects, into maps. Text that is
    // not a JSON array gives an empty list, and entries of the wrong kind are skipped; a row
    // without any cell object stays as an empty row.
    QList<QList<QVariantMap>> rows;
    const QJsonDocument document = QJsonDocument::fromJson(jsonstr.toUtf8());
    if (!document.isArray())
        return rows;
    for (const QJsonValue &row : document.array()) {
        if (!row.isArray())
            continue;
        QList<QVariantMap> cells;
        for (const QJsonValue &value : row.toArray()) {
            if (value.isObject())
                cells.append(value.toObject().toVariantMap());
        }
        rows.append(cells);
    }
    return rows;
}

// Writes the rows as an HTML table with inline styles. Titles go in as they are, so user text must
// already be escaped, as coOwnerCell does. An empty list gives an empty string rather than a table
// without rows.
QString AddElectronicContractWidget::getHtmlTabel(QList<QList<QVariantMap>> list)
{
    if (list.isEmpty())
        return QString();
    QString html = QStringLiteral("<table border=\"1\" style=\"border-color:#000000; border-style:solid;\" cellspacing=\"0\" "
                                  "cellpadding=\"5\" width=\"100%\">");
    for (const QList<QVariantMap> &row : list) {
        html += QStringLiteral("<tr>");
        for (int i = 0; i < row.size();) {
            const QVariantMap &c = row.at(i);
            const QString rate = jsonfields::text(c.value(QLatin1String("rate")));
            const int span = jsonfields::number(c.value(QStringLiteral("colspan")));
            // No width is written for a cell over the full row or for a filler cell; the columns
            // get their widths from the other rows.
            const QString width = rate == QStringLiteral("0%") || rate == QStringLiteral("100%")
                                      ? QString() : QStringLiteral("width=\"%1\"").arg(rate);
            // Filled one by one, so a "%1" in a cell stays as it is.
            QString td = QStringLiteral("<td colspan=\"%1\" %2 ><p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; "
                                        "margin-right:0px; -qt-block-indent:0; text-indent:0px;\"><span style=\" font-family:'新宋体'; "
                                        "font-size:18px;\">%3</span></p></td>");
            html += td.arg(QString::number(span), width, jsonfields::text(c.value(QLatin1String("title"))));
            // A spanning cell steps over the fillers behind it: the title with colspan 3 moves i
            // from 0 to 3 and ends the row. The minimum step of 1 keeps a cell with colspan 0 from
            // looping forever.
            i += span >= 1 ? span : 1;
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// Builds the print entries for one side from the JSON list of people. The first person gets single
// entries such as chanquan_name, the others go into two tables, and the names of them all are
// joined into one entry. Both sides share the code and differ in the key prefix, the head and the
// buyers' extra column.
QVariantMap AddElectronicContractWidget::peoplePrintMap(const QString &content, bool seller)
{
    const QString side = seller ? QStringLiteral("chanquan") : QStringLiteral("maishou");
    QList<QVariantMap> people = CustomEleContractData_Model::jsonToMaps(content);
    QVariantMap result;
    QStringList names;
    if (!people.isEmpty()) {
        // Taken out of the list, so what is left in people is exactly the co-owners, and the check
        // for empty below asks whether there are any.
        const QVariantMap first = people.takeFirst();
        for (const char *key : {"name", "phone", "cer_type", "cer_num"})
            result.insert(side + QLatin1Char('_') + QLatin1String(key), jsonfields::text(first.value(QLatin1String(key))));
        names << jsonfields::text(first.value(QLatin1String("name")));
        if (!people.isEmpty()) {
            // The full and the brief table start from their heads and grow by one row per co-owner
            // in the same loop, so both list the people in the same order.
            QList<QList<QVariantMap>> full = stringToListList(QString::fromUtf8(seller ? kSellerHead : kBuyerHead));
            QList<QList<QVariantMap>> brief = stringToListList(QString::fromUtf8(kShortHead));
            for (const QVariantMap &person : people) {
                names << jsonfields::text(person.value(QLatin1String("name")));
                if (seller)
                    full.append({coOwnerCell(jsonfields::text(person.value(QLatin1String("name"))), QStringLiteral("20%")), coOwnerCell(jsonfields::text(person.value(QLatin1String("cer_type"))), QStringLiteral("30%")),
                                 coOwnerCell(jsonfields::text(person.value(QLatin1String("cer_num"))), QStringLiteral("50%"))});
                else
                    full.append({coOwnerCell(jsonfields::text(person.value(QLatin1String("name"))), QStringLiteral("15%")), coOwnerCell(jsonfields::text(person.value(QLatin1String("cer_type"))), QStringLiteral("25%")),
                                 coOwnerCell(jsonfields::text(person.value(QLatin1String("cer_num"))), QStringLiteral("35%")), coOwnerCell(jsonfields::text(person.value(QLatin1String("huji"))), QStringLiteral("25%"))});
                brief.append({coOwnerCell(jsonfields::text(person.value(QLatin1String("name"))), QStringLiteral("30%")), coOwnerCell(jsonfields::text(person.value(QLatin1String("cer_num"))), QStringLiteral("70%"))});
            }
            // The full head has two rows and the brief one has one, so a table with at least one
            // co-owner has 3 or 2 rows; below that a head would stand alone, and empty text is
            // stored instead.
            result.insert(side + QStringLiteral("_common_table"), full.size() < 3 ? QString() : getHtmlTabel(full));
            result.insert(side + QStringLiteral("_common_table_2"), brief.size() < 2 ? QString() : getHtmlTabel(brief));
        }
    }
    // Written even with no people, as empty text, so names from an earlier save do not stay. Two
    // people named A and B give "A,B".
    result.insert(side + QStringLiteral("_array_name"), names.join(QLatin1Char(',')));
    return result;
}

QVariantMap AddElectronicContractWidget::getChanQuanPrintMap(QString content)
{
    return peoplePrintMap(content, true);
}

QVariantMap AddElectronicContractWidget::getMaiShouPrintMap(QString content)
{
    return peoplePrintMap(content, false);
}

// ------------------------------------------------------------ submission

void AddElectronicContractWidget::submitData(QList<QVariantMap> values, QVariantMap map)
{
    Q_UNUSED(values);
    // The whole print map travels as JSON text in printcontent, the same form fillPrintMap reads
    // back from listData when the contract is opened again.
    FormBody body;
    body.add(QStringLiteral("content"), QString())
        .add(QStringLiteral("printcontent"), CustomEleContractData_Model::mapToJsonText(map));
    // An existing contract is identified by its id alone; type and box are sent just when a new
    // one is created. The address chosen below follows the same test, so the two must stay in
    // step.
    if (id.isValid())
        body.add(QStringLiteral("id"), id);
    else
        body.add(QStringLiteral("type"), type).add(QStringLiteral("boxid"), boxid);
    auto *request =
        FormSender(this).once().keepRequest().post(id.isValid() ? api::itcontract_modify : api::itcontract_add, body);
    // post may return null, and then there is no request whose success could be waited for; the
    // form stays open with its values.
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, &AddElectronicContractWidget::submitSuccess);
}

// Runs after the server has accepted the save. The signals tell the owner of the form whether a
// contract was added or changed; the form does not close itself here.
void AddElectronicContractWidget::submitSuccess(const QJsonValue &value)
{
    // Just an answer holding an object describes a contract that can be offered for printing; with
    // any other answer the choice is skipped, but the success signal still goes out.
    if (value.isObject()) {
        const EleContractList_Model::ListData row = EleContractList_Model::ListData::fromMap(value.toObject().toVariantMap());
        // Created without a parent, so it is a window of its own and is not destroyed along with
        // this form.
        auto *chooser = new EleChoosePrintContractTypeWidget(nullptr);
        chooser->setContractData(row);
    }
    // id is still the one the form was opened with, so a contract just created is reported through
    // addSuccess.
    if (id.isValid())
        emit editSuccess();
    else
        emit addSuccess();
}
