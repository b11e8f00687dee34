/*
 * Edits the people on the two sides of a contract, the owners and the buyers, as one fixed first
 * row and any number of co-owner rows below it. Both views and both row widgets are thin shells:
 * PartyRowForm builds, reads and fills the inputs of a row, and the templates at the top add,
 * remove, load and save rows for either side. The content is a JSON list with the main person
 * first and the co-owners after it in row order, and loading relies on that order. The view's
 * height is computed from the number of rows, so it must be set again whenever one comes or goes.
 */
#include "econtract/ElePartyViews.h"
#include "widgets/lists/RowPressHold.h"

#include "widgets/controls/NumberInput.h"

#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleFieldFrame.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/keyboard/TabChain.h"
#include "core/JsonFields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// toggleMask looks for this path in the eye button's style sheet to learn whether the number is
// shown. It has to occur in kShownStyle and must not occur in kHiddenStyle.
const QString kShownIcon = QStringLiteral(":/res/add_xians.png");
// The household choice of a buyer row; an owner row keeps the same room
// empty so that the owners' and the buyers' inputs stand in one column.
const int kHouseholdWidth = 100;
// The label column ends where the captions of the other field views end
// (their 5-pixel inset and 100-pixel caption).
const int kPartyLabelWidth = 60;
// The inset is 105 - 60 = 45 pixels. With the label's 60 the column ends at 105, the same as 5 +
// 100 in the other views.
const int kPartyInset = 105 - kPartyLabelWidth;
const QString kHiddenStyle = QStringLiteral(
    "QPushButton{border:0px;image: url(:/res/add_yinc.png);}QPushButton:hover{image: url(:/res/add_yinc_light.png);}");
const QString kShownStyle = QStringLiteral(
    "QPushButton{border:0px;image: url(:/res/add_xians.png);}QPushButton:hover{image: url(:/res/add_xians_light.png);}");

// Makes a drop-down whose first item is current at once, so the order of the list decides what a
// new row starts with.
CustomComboBox *partyChoice(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *combo = new CustomComboBox(parent);
    combo->setObjectName(name);
    combo->setStyleSheet(elefield::comboStyle());
    combo->addItems(items);
    combo->makeComboEditable();
    combo->setComboItemHeight(40);
    return combo;
}

QLineEdit *partyInput(QWidget *parent, const QString &name, const QString &placeholder)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    edit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    // Two inputs of 38 and the spacing of 5 between the lines make 81 pixels, which fits the 85 of
    // a row.
    edit->setMinimumHeight(38);
    return edit;
}

// The view's caption line and the column of rows; returns the column.
QVBoxLayout *buildPartyView(QWidget *view, const QString &caption, QWidget **firstRow)
{
    view->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);font: 14px \"微软雅黑\";"));
    // A deleted row's place is taken by the row below at once: the second
    // press of a double click on a delete button must not delete that one.
    new RowPressHold(view);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The caption is placed inside markup, so it has to be fixed text without markup characters of
    // its own, as both callers pass.
    auto *title = new QLabel(QStringLiteral("<span style=\" font-size:14px;\">%1</span>"
                                            "<span style=\" font-size:16px; color:#ff0000;\">*</span>")
                                 .arg(caption),
                             view);
    title->setFixedHeight(30);
    title->setContentsMargins(12, 0, 0, 0);
    column->addWidget(title);
    auto *content = new QVBoxLayout;
    content->setObjectName(QStringLiteral("verticalLayout_content"));
    content->setSpacing(10);
    content->setContentsMargins(0, 0, 0, 0);
    column->addLayout(content);
    *firstRow = new QWidget(view);
    // This is a bare widget without a layout; the caller hands it to PartyRowForm::build, which
    // fills it.
    content->addWidget(*firstRow);
    // The title's 30 pixels and one row of 85 make 115, the height of a view without co-owners.
    view->setMinimumHeight(115);
    view->setMaximumHeight(115);
    return content;
}

template<typename View, typename Row>
void addPartyRow(View *view, QVBoxLayout *content, QList<Row *> &rows, const QVariantMap &person)
{
    // Row needs setData and the signal deleteCommonPeople, View a slot of the same name, which
    // leads back to removePartyRow. An empty person gives a row with its default choices.
    auto *row = new Row(view);
    row->setData(person);
    content->addWidget(row);
    // Made after the form's 保存: Tab reaches it under the people above it.
    chainWhereItStands(row);
    rows << row;
    QObject::connect(row, &Row::deleteCommonPeople, view, &View::deleteCommonPeople);
    // The new row has to be in the list already, as its size is counted here. A co-owner takes 95
    // pixels, its row of 85 and the spacing of 10, so two of them give 115 + 190 = 305.
    const int height = 115 + 95 * rows.size();
    view->setMinimumHeight(height);
    view->setMaximumHeight(height);
}

template<typename View, typename Row>
void removePartyRow(View *view, QVBoxLayout *content, QList<Row *> &rows, Row *row)
{
    // A removed row lives on until the event loop deletes it. Should it ask for its deletion again
    // in that time, it is no longer in the list and nothing happens.
    if (!rows.contains(row))
        return;
    content->removeWidget(row);
    // The row is hidden by hand because it is still a child of the view: out of the layout but not
    // yet deleted, it would otherwise stay painted where it was.
    row->hide();
    // The request comes from a click on the row's own button. Deleting the row right here would
    // destroy the button while its signal is still being handled.
    row->deleteLater();
    rows.removeAll(row);
    const int height = 115 + 95 * rows.size();
    view->setMinimumHeight(height);
    view->setMaximumHeight(height);
}

template<typename View>
void fillPartyView(View *view, const QVariantMap &item)
{
    const QString content = jsonfields::text(item.value(QStringLiteral("content")));
    if (content.isEmpty())
        return;
    // Empty content, or a list without people, leaves the view as it is.
    QList<QVariantMap> persons = CustomEleContractData_Model::jsonToMaps(content);
    if (persons.isEmpty())
        return;
    // takeFirst removes the main person from the list, so the loop below sees the co-owners alone.
    // Only this first form is filled with forced choices; the added rows keep a default where a
    // choice is empty.
    view->form.fill(persons.takeFirst(), true);
    for (const QVariantMap &person : qAsConst(persons))
        view->addCommonPeople(person);
}

template<typename View>
QString partyContent(const View *view)
{
    // The main person has to come first, since fillPartyView puts the first entry into the fixed
    // row. Rows left empty are written too; nothing is filtered here.
    QList<QVariantMap> persons{view->form.person()};
    for (const auto *row : view->rows())
        persons << row->getData();
    return CustomEleContractData_Model::mapsToJsonText(persons);
}

} // namespace

namespace elefield {

// The chosen text itself is saved as "cer_type" and set again by that text, so rewording an entry
// parts it from contracts already saved. The first entry, "身份证", is what a new row starts with.
QStringList certificateTypes()
{
    return {QStringLiteral("身份证"), QStringLiteral("护照"), QStringLiteral("营业执照"), QStringLiteral("商业登记证"),
            QStringLiteral("回乡证"), QStringLiteral("军官证"), QStringLiteral("旅行证"), QStringLiteral("大陆来往证"),
            QStringLiteral("法人代表证"), QStringLiteral("企业代码证"), QStringLiteral("社团法人证"), QStringLiteral("兵役证"),
            QStringLiteral("出生证"), QStringLiteral("其他组织证件"), QStringLiteral("工作证"), QStringLiteral("学生证"),
            QStringLiteral("绿卡"), QStringLiteral("登记证"), QStringLiteral("干部证"), QStringLiteral("离休证"),
            QStringLiteral("士兵证"), QStringLiteral("港澳台身份证"), QStringLiteral("退休证"), QStringLiteral("代码证"),
            QStringLiteral("通行证"), QStringLiteral("警官证"), QStringLiteral("学员证")};
}

// Saved by its text under "huji" for buyers; a new buyer row starts with "市区".
QStringList householdTypes()
{
    return {QStringLiteral("市区"), QStringLiteral("所辖县市"), QStringLiteral("省内"), QStringLiteral("省外"),
            QStringLiteral("国外")};
}

// Creates the inputs inside row and keeps pointers to them. It has to run once before person, fill
// or toggleMask, which use those pointers. The form connects nothing itself: the widget that owns
// it wires the add or delete button and the eye button after this call.
void PartyRowForm::build(QWidget *row, const QString &label, const QString &namePlaceholder, bool forBuyers,
                         bool firstRow)
{
    // Kept for person and fill: an owner's form has no household drop-down, so they must not touch
    // that pointer.
    buyers = forBuyers;
    // The height formulas of the party views count on these 85 pixels; a change here has to be
    // made there as well.
    row->setMinimumHeight(85);
    row->setMaximumHeight(85);
    auto *lines = new QVBoxLayout(row);
    lines->setSpacing(5);
    lines->setContentsMargins(kPartyInset, 0, 10, 0);
    auto *line1 = new QHBoxLayout;
    auto *line2 = new QHBoxLayout;
    line1->setSpacing(5);
    line2->setSpacing(5);
    lines->addLayout(line1);
    lines->addLayout(line2);

    auto *caption = new QLabel(label, row);
    caption->setFixedWidth(kPartyLabelWidth);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lineEdit_name = partyInput(row, QStringLiteral("lineEdit_name"), namePlaceholder);
    auto *phoneFrame = new QWidget(row);
    phoneFrame->setObjectName(QStringLiteral("phoneFrame"));
    // The border is bound to the frame's name so that it does not pass to the widgets inside. The
    // phone input and the eye button thus look like one field.
    phoneFrame->setStyleSheet(QStringLiteral("QWidget#phoneFrame{border:1px solid rgb(221,221,221);}"));
    auto *phoneRow = new QHBoxLayout(phoneFrame);
    phoneRow->setContentsMargins(1, 1, 5, 1);
    lineEdit_phone = new QLineEdit(phoneFrame);
    lineEdit_phone->setObjectName(QStringLiteral("lineEdit_phone"));
    lineEdit_phone->setStyleSheet(QStringLiteral("border:0px;"));
    lineEdit_phone->setPlaceholderText(QStringLiteral("请输入联系号码"));
    // Only the display is masked, and text() still gives the real number to person. This mode and
    // kHiddenStyle on the button belong together as the starting state that toggleMask expects.
    lineEdit_phone->setEchoMode(QLineEdit::Password);
    // As in the customer book: a letter in a party's number is refused at once.
    acceptPhone(lineEdit_phone);
    pushButton_showOrhiden = new QPushButton(phoneFrame);
    pushButton_showOrhiden->setObjectName(QStringLiteral("pushButton_showOrhiden"));
    pushButton_showOrhiden->setFixedSize(20, 20);
    pushButton_showOrhiden->setCursor(Qt::PointingHandCursor);
    pushButton_showOrhiden->setStyleSheet(kHiddenStyle);
    phoneRow->addWidget(lineEdit_phone);
    phoneRow->addWidget(pushButton_showOrhiden);
    line1->addWidget(caption);
    line1->addWidget(lineEdit_name, 1);
    line1->addWidget(phoneFrame, 1);
    if (buyers) {
        comboBox_huJi = partyChoice(row, QStringLiteral("comboBox_huJi"), householdTypes());
        comboBox_huJi->setFixedWidth(kHouseholdWidth);
        line1->addWidget(comboBox_huJi);
    } else {
        // A buyer row has 5 + 100 + 5 pixels between phone and button. A spacer gets no layout
        // spacing of its own, so an owner row needs 105 here, and the one gap left before the
        // button adds the last 5.
        line1->addSpacing(kHouseholdWidth + line1->spacing());
    }
    button = new QPushButton(row);
    // The first row of a view gets the add button, each co-owner row a delete button. The same
    // member holds either, and the owning widget decides what a click does.
    button->setObjectName(firstRow ? QStringLiteral("pushButton_add") : QStringLiteral("pushButton_delete"));
    button->setFixedSize(25, 25);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(firstRow ? QStringLiteral("QPushButton{border:0px;image:url(:/res/add_jia.png);}"
                                                    "QPushButton:hover{image:url(:/res/add_jia_light.png);}")
                                   : QStringLiteral("QPushButton{border:0px;image:url(:/res/add_jian.png);}"
                                                    "QPushButton:hover{image:url(:/res/add_jian_light.png);}"));
    line1->addWidget(button);

    // An empty label as wide as the caption above starts the second line's inputs in the same
    // column as the name.
    auto *empty = new QLabel(row);
    empty->setFixedWidth(kPartyLabelWidth);
    certificate = partyChoice(row, buyers ? QStringLiteral("comboBox_cer") : QStringLiteral("comboBox"),
                              certificateTypes());
    lineEdit_cerNum = partyInput(row, QStringLiteral("lineEdit_cerNum"), QStringLiteral("请输入证件号码"));
    line2->addWidget(empty);
    line2->addWidget(certificate);
    line2->addWidget(lineEdit_cerNum);
    if (buyers) {
        auto *filler = new QWidget(row);
        filler->setObjectName(QStringLiteral("widget_3"));
        filler->setFixedWidth(kHouseholdWidth);
        line2->addWidget(filler);
    } else {
        line2->addSpacing(kHouseholdWidth + line2->spacing());
    }
    // This stands below the 25-pixel button of the first line, so that the inputs of both lines
    // end at the same place.
    auto *end = new QWidget(row);
    end->setFixedWidth(25);
    line2->addWidget(end);
}

QVariantMap PartyRowForm::person() const
{
    QVariantMap map{{QStringLiteral("name"), lineEdit_name->text()},
                    {QStringLiteral("phone"), lineEdit_phone->text()},
                    {QStringLiteral("cer_type"), certificate->currentText()},
                    {QStringLiteral("cer_num"), lineEdit_cerNum->text()}};
    // An owner's entry has no "huji" key at all, rather than an empty one.
    if (buyers)
        map.insert(QStringLiteral("huji"), comboBox_huJi->currentText());
    return map;
}

void PartyRowForm::fill(const QVariantMap &person, bool forceChoices)
{
    lineEdit_name->setText(jsonfields::text(person.value(QStringLiteral("name"))));
    lineEdit_phone->setText(jsonfields::text(person.value(QStringLiteral("phone"))));
    const QString type = jsonfields::text(person.value(QStringLiteral("cer_type")));
    // Without force, an empty type leaves the drop-down at its default: a person saved without
    // "cer_type" keeps "身份证". With force, the saved text is passed on even when it is empty.
    if (forceChoices || !type.isEmpty())
        certificate->setCurrentText(type);
    lineEdit_cerNum->setText(jsonfields::text(person.value(QStringLiteral("cer_num"))));
    if (buyers) {
        const QString huji = jsonfields::text(person.value(QStringLiteral("huji")));
        if (forceChoices || !huji.isEmpty())
            comboBox_huJi->setCurrentText(huji);
    }
}

void PartyRowForm::toggleMask()
{
    // The button's style sheet is the only record of the state, so style and echo mode must change
    // together. If one were set alone, the next click would switch the wrong way.
    if (pushButton_showOrhiden->styleSheet().contains(kShownIcon)) {
        pushButton_showOrhiden->setStyleSheet(kHiddenStyle);
        lineEdit_phone->setEchoMode(QLineEdit::Password);
    } else {
        pushButton_showOrhiden->setStyleSheet(kShownStyle);
        lineEdit_phone->setEchoMode(QLineEdit::Normal);
    }
}

} // namespace elefield

EleChanQuanPeopleItem::EleChanQuanPeopleItem(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleChanQuanPeopleItem"));
    form.build(this, QStringLiteral("共有人:"), QStringLiteral("请输入产权共有人姓名"), false, false);
    // The item does not remove itself. It names itself in the signal, and the view, which keeps
    // the list and the height, does the rest.
    connect(form.button, &QPushButton::clicked, this, [this] { emit deleteCommonPeople(this); });
    connect(form.pushButton_showOrhiden, &QPushButton::clicked, this, &EleChanQuanPeopleItem::remarkSet);
}

void EleChanQuanPeopleItem::setData(const QVariantMap &person)
{
    // The view's add button passes an empty map, and the fresh row then stays as it was built.
    if (!person.isEmpty())
        form.fill(person, false);
}

QVariantMap EleChanQuanPeopleItem::getData() const
{
    return form.person();
}

void EleChanQuanPeopleItem::remarkSet()
{
    // Each row has its own form, so this uncovers the number of this person and no other.
    form.toggleMask();
}

EleMaiShouPeopleItem::EleMaiShouPeopleItem(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleMaiShouPeopleItem"));
    // The first flag is what sets this item apart from the owner's: it adds the household choice,
    // and getData then carries "huji".
    form.build(this, QStringLiteral("共有人:"), QStringLiteral("请输入产权人姓名"), true, false);
    connect(form.button, &QPushButton::clicked, this, [this] { emit deleteCommonPeople(this); });
    connect(form.pushButton_showOrhiden, &QPushButton::clicked, this, &EleMaiShouPeopleItem::remarkSet);
}

void EleMaiShouPeopleItem::setData(const QVariantMap &person)
{
    if (!person.isEmpty())
        form.fill(person, false);
}

QVariantMap EleMaiShouPeopleItem::getData() const
{
    return form.person();
}

void EleMaiShouPeopleItem::remarkSet()
{
    form.toggleMask();
}

EleChanQuanPeopleView::EleChanQuanPeopleView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleChanQuanPeopleView"));
    QWidget *first = nullptr;
    verticalLayout_content = buildPartyView(this, QStringLiteral("产权人以及共有人:"), &first);
    // The form is built on the bare first row that buildPartyView made. The last flag gives it the
    // add button, as the main owner cannot be deleted.
    form.build(first, QStringLiteral("产权人:"), QStringLiteral("请输入产权人姓名"), false, true);
    // The clicked signal carries a bool, so a lambda stands between and passes an empty person for
    // a blank row.
    connect(form.button, &QPushButton::clicked, this, [this] { addCommonPeople({}); });
    connect(form.pushButton_showOrhiden, &QPushButton::clicked, this, &EleChanQuanPeopleView::remarkSet);
}

void EleChanQuanPeopleView::setData(const QVariantMap &map)
{
    // Kept before the people are loaded, so that getData can return the item's other keys even
    // when there is no content.
    item = map;
    fillPartyView(this, item);
}

QVariantMap EleChanQuanPeopleView::getData()
{
    // Replaces the old content with what the rows hold now, the main owner first and then the
    // co-owners.
    item.insert(QStringLiteral("content"), partyContent(this));
    return item;
}

void EleChanQuanPeopleView::addCommonPeople(const QVariantMap &person)
{
    // Serves both ways in: the add button with an empty person, and fillPartyView with a saved
    // one.
    addPartyRow(this, verticalLayout_content, coOwners, person);
}

void EleChanQuanPeopleView::deleteCommonPeople(EleChanQuanPeopleItem *row)
{
    // Reached through the connection that addPartyRow makes for each new row.
    removePartyRow(this, verticalLayout_content, coOwners, row);
}

void EleChanQuanPeopleView::remarkSet()
{
    form.toggleMask();
}

EleMaiShouPeopleView::EleMaiShouPeopleView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleMaiShouPeopleView"));
    QWidget *first = nullptr;
    verticalLayout_content = buildPartyView(this, QStringLiteral("买受人以及共有人:"), &first);
    // Built like the owners' first row, but the buyer flag adds the household drop-down to the
    // main buyer as well.
    form.build(first, QStringLiteral("买受人:"), QStringLiteral("请输入买受人姓名"), true, true);
    connect(form.button, &QPushButton::clicked, this, [this] { addCommonPeople({}); });
    connect(form.pushButton_showOrhiden, &QPushButton::clicked, this, &EleMaiShouPeopleView::remarkSet);
}

void EleMaiShouPeopleView::setData(const QVariantMap &map)
{
    item = map;
    fillPartyView(this, item);
}

QVariantMap EleMaiShouPeopleView::getData()
{
    // Each entry also carries the buyer's "huji", which the owners' list does not have.
    item.insert(QStringLiteral("content"), partyContent(this));
    return item;
}

void EleMaiShouPeopleView::addCommonPeople(const QVariantMap &person)
{
    addPartyRow(this, verticalLayout_content, coOwners, person);
}

void EleMaiShouPeopleView::deleteCommonPeople(EleMaiShouPeopleItem *row)
{
    // The rows below move up into the gap, and the view gets 95 pixels shorter.
    removePartyRow(this, verticalLayout_content, coOwners, row);
}

void EleMaiShouPeopleView::remarkSet()
{
    // Covers or uncovers the main buyer's number; the co-owner rows answer to their own eye
    // buttons.
    form.toggleMask();
}
