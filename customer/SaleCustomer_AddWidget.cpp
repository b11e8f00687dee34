/*
 * Collects a customer's contacts, demand and ownership and posts them as a new customer or as an
 * edit. The constructor wires the form, requests the tag and pay-way options and delays the
 * province list, so that setEditData can run first. Choosing a province fills the cities, and
 * choosing a city sets the districts; keepStoredPlace holds an edited customer's stored place
 * until the user picks another. On submit, read_formData copies the controls into members, the
 * checks run on those, and requestFields builds what post sends.
 */
#include "customer/SaleCustomer_AddWidget.h"
#include "core/JsonFields.h"

#include "core/ApiPaths.h"
#include "core/FieldRules.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/FormSender.h"
#include "customer/CustomerFormStyle.h"
#include "customer/CustomerKinds.h"
#include "customer/SaleCustomer_AddWidaget_AddPhoneView.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/FieldRefusal.h"
#include "widgets/popups/RangeWarning.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/controls/KeptText.h"
#include "widgets/controls/StoredChoice.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

// What the server keeps of the demand: whole numbers of at most nine digits
// for area and floors, amounts of at most nine digits and cents for the
// price or rent, and texts of at most 2000 characters.
constexpr int kRangeDigits = 9;
constexpr int kPriceDecimals = 2;

// text as the field's own rules take it: whole when they do, else a
// plain decimal cut to the decimals the field has (none for a whole
// number), else nothing.
QString numberTextFor(const QLineEdit *field, const QString &text)
{
    // The candidate is taken by value because validate() may change its argument. Only Acceptable
    // counts: a text that could still become valid with more typing is not taken. A field without
    // a validator takes everything.
    auto takes = [field](QString candidate) {
        int pos = 0;
        return !field->validator() || field->validator()->validate(candidate, pos) == QValidator::Acceptable;
    };
    if (text.isEmpty() || takes(text))
        return text;
    // Plain digits, one point and digits again. A sign, a unit or an exponent does not match, and
    // the text then yields nothing instead of a guess.
    static const QRegularExpression decimal(QStringLiteral("^([0-9]+)\\.([0-9]+)$"));
    const QRegularExpressionMatch match = decimal.match(text);
    if (!match.hasMatch())
        return QString();
    // The number is cut, not rounded: with two decimals "88.256" becomes "88.25", and in a
    // whole-number field "107.5" becomes "107".
    const int decimals = numberRuleOf(field).decimals;
    QString cut = match.captured(1);
    if (decimals > 0)
        cut += QLatin1Char('.') + match.captured(2).left(decimals);
    // The cut text has to pass the field's rule as well. A whole part with more digits than the
    // field allows is dropped altogether, not shortened into another number.
    return takes(cut) ? cut : QString();
}
constexpr int kMaxDemandText = 2000;

// An amount typed up to its point ("120.") is the whole amount.
QString amountText(const QString &typed)
{
    // "120." gives "120", while "120.5" and an empty text pass through unchanged.
    return typed.endsWith(QLatin1Char('.')) ? typed.left(typed.size() - 1) : typed;
}

// Gives the titles in the view's order. The pickers take them as a list; read_formData joins them
// with commas.
QStringList chipTitles(const ApplicationItemChooseView *view)
{
    QStringList titles;
    for (const QVariantMap &item : view->getItemList())
        titles << jsonfields::text(item.value(QStringLiteral("title")));
    return titles;
}

// Wraps each title in a map with the key "title", the one chipTitles reads, so the two are each
// other's way back.
QList<QVariantMap> chipItems(const QStringList &titles)
{
    QList<QVariantMap> items;
    for (const QString &title : titles)
        items << QVariantMap{{QStringLiteral("title"), title}};
    return items;
}

QToolButton *pickerButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setFixedSize(90, 30);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("border:0px;color: rgb(12, 145, 235);"));
    return button;
}

QLineEdit *rangeLine(QWidget *parent, const QString &name, const QString &placeholder)
{
    QLineEdit *line = customerform::makeLine(parent, name, placeholder, 90);
    line->setAlignment(Qt::AlignCenter);
    return line;
}

QLabel *dash(QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("-"), parent);
    label->setFixedWidth(10);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// buildForm comes first because all the rest uses its controls. The type is set before
// download_customerBookSet, whose reply is filtered by it.
SaleCustomer_AddWidget::SaleCustomer_AddWidget(int type, QWidget *parent)
    : QWidget(parent)
{
    buildForm();
    customerType = type;
    // The form is built with the wording for a total price in 万. Type 1 swaps in the monthly rent
    // in 元; the same two controls and the same request fields carry either amount.
    if (customerType == 1) {
        label_price->setText(QStringLiteral("需求月租："));
        price_before_lineEdit->setPlaceholderText(QStringLiteral("请输入月租"));
        price_after_lineEdit->setPlaceholderText(QStringLiteral("请输入月租"));
        label_unit->setText(QStringLiteral("元"));
    }
    comboBox_source->setComboItemHeight(30);
    showSex();
    // clicked() comes from the user and not from setChecked(), so showSex can set both boxes
    // without running these handlers again.
    connect(checkBox_1, &QCheckBox::clicked, this, [this] {
        sexType = 0;
        showSex();
    });
    connect(checkBox_2, &QCheckBox::clicked, this, [this] {
        sexType = 1;
        showSex();
    });
    customerform::acceptPhone(phone_lineEdit);
    // These rules do more than limit typing: numberTextFor and numberRuleOf ask the fields for
    // them when setEditData fills in a new customer. They have to be in place before the opener
    // calls it.
    for (QLineEdit *whole : {mianji_before_lineEdit, mianji_after_lineEdit, floor_before_lineEdit, floor_after_lineEdit})
        acceptDigits(whole, kRangeDigits);
    for (QLineEdit *amount : {price_before_lineEdit, price_after_lineEdit})
        acceptAmount(amount, kRangeDigits, kPriceDecimals);
    // Each row follows the height of its chips but stays at least 40 high: a view reporting 30
    // keeps the row at 40, and one reporting 95 raises it to 95.
    const QList<QPair<ApplicationItemChooseView *, QWidget *>> chipRows{
        {quYuWidget, widget_quyu}, {tagsWidget, widget_tags}, {payWayWidget, widget_payway}};
    for (const auto &pair : chipRows) {
        QWidget *row = pair.second;
        connect(pair.first, &ApplicationItemChooseView::heightChange, row,
                [row](int height) { row->setMinimumHeight(qMax(40, height)); });
    }
    // The button and a click on the chip view open the same picker. The tags and pay ways below
    // are wired alike.
    connect(quYuToolButton, &QToolButton::clicked, this, &SaleCustomer_AddWidget::deal_addQuyu);
    connect(quYuWidget, &ApplicationItemChooseView::click, this, &SaleCustomer_AddWidget::deal_addQuyu);
    quYuWidget->setPickerButton(quYuToolButton);
    connect(tagsToolButton, &QToolButton::clicked, this, &SaleCustomer_AddWidget::deal_addTag);
    connect(tagsWidget, &ApplicationItemChooseView::click, this, &SaleCustomer_AddWidget::deal_addTag);
    tagsWidget->setPickerButton(tagsToolButton);
    connect(pushButton_payWay, &QToolButton::clicked, this, &SaleCustomer_AddWidget::deal_addPayWay);
    connect(payWayWidget, &ApplicationItemChooseView::click, this, &SaleCustomer_AddWidget::deal_addPayWay);
    payWayWidget->setPickerButton(pushButton_payWay);
    connect(addPhoneButton, &QPushButton::clicked, this, &SaleCustomer_AddWidget::dealAddPerson);
    connect(submitButton, &QPushButton::clicked, this, &SaleCustomer_AddWidget::submit_data);
    // Both choices are connected while the boxes are still empty. The index changes made in code
    // by init_provinceChoose and deal_province_choose are what carry the filling on from province
    // to city to district.
    connect(comboBox_province, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SaleCustomer_AddWidget::deal_province_choose);
    connect(comboBox_city, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SaleCustomer_AddWidget::deal_city_choose);
    // A place the user chooses replaces the stored one. The choice has
    // already been filled in by then, still keeping the stored place, so it
    // is filled in again.
    connect(comboBox_province, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        // currentIndexChanged also fires for changes made in code, activated only for the user's
        // choice. It comes even when the item chosen was already current, so picking the same
        // place again also lets go of the stored one. The flag is cleared first, because the call
        // below reads it.
        if (keepStoredPlace) {
            keepStoredPlace = false;
            deal_province_choose(index);
        }
    });
    connect(comboBox_city, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        if (keepStoredPlace) {
            keepStoredPlace = false;
            deal_city_choose(index);
        }
    });
    // The reply arrives later through the event loop. Until then the tag and pay-way options are
    // empty.
    download_customerBookSet();
    // After the opener's setEditData, which runs before the event loop does.
    QTimer::singleShot(100, this, &SaleCustomer_AddWidget::init_provinceChoose);
}

SaleCustomer_AddWidget::~SaleCustomer_AddWidget() = default;

// Builds the rows of the scrolled column from top to bottom and the fixed bar under it, and sets
// the control members. The column and its heading are kept as members because addPhoneRow later
// inserts contact rows between the main contact and that heading.
void SaleCustomer_AddWidget::buildForm()
{
    setObjectName(QStringLiteral("SaleCustomer_AddWidget"));
    resize(805, 600);
    setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\";color: rgb(80, 80, 80);"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scrollArea);
    content->setStyleSheet(QStringLiteral("background-color:white;"));
    scroll_verticalLayout = new QVBoxLayout(content);
    scroll_verticalLayout->setObjectName(QStringLiteral("scroll_verticalLayout"));
    scroll_verticalLayout->setContentsMargins(20, 15, 30, 10);
    scroll_verticalLayout->setSpacing(8);

    // 1: main contact.
    auto *mainRow = new QWidget(content);
    mainRow->setFixedHeight(40);
    auto *main = new QHBoxLayout(mainRow);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(10);
    main->addWidget(customerform::makeRowLabel(mainRow, QStringLiteral("label"), QStringLiteral("客户姓名：")));
    name_lineEdit = customerform::makeLine(mainRow, QStringLiteral("name_lineEdit"), QStringLiteral("请输入客户姓名"));
    phone_lineEdit = customerform::makeLine(mainRow, QStringLiteral("phone_lineEdit"), QStringLiteral("请输入手机号码"));
    main->addWidget(name_lineEdit);
    main->addWidget(phone_lineEdit);
    checkBox_1 = customerform::makeSexBox(mainRow, QStringLiteral("checkBox_1"), QStringLiteral("先生"));
    checkBox_2 = customerform::makeSexBox(mainRow, QStringLiteral("checkBox_2"), QStringLiteral("女士"));
    main->addWidget(checkBox_1);
    main->addWidget(checkBox_2);
    addPhoneButton = new QPushButton(QStringLiteral("+"), mainRow);
    addPhoneButton->setObjectName(QStringLiteral("addPhoneButton"));
    addPhoneButton->setFixedSize(40, 40);
    addPhoneButton->setCursor(Qt::PointingHandCursor);
    addPhoneButton->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);font: 20px;color:rgb(12,145,235);"));
    main->addWidget(addPhoneButton);
    scroll_verticalLayout->addWidget(mainRow);

    // 2: the optional part's heading, under a line. A contact row leaves no
    // place beside its phone (先生, 女士, +) nor above it (the title, the row
    // before): a refused number is said below it, over the line, so the space
    // down to the heading's text holds that tip, a pixel under the field.
    widget_heading = new QWidget(content);
    widget_heading->setObjectName(QStringLiteral("widget_heading"));
    auto *heading = new QVBoxLayout(widget_heading);
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(0);
    auto *line_heading = new QFrame(widget_heading);
    line_heading->setObjectName(QStringLiteral("line_heading"));
    line_heading->setStyleSheet(QStringLiteral("QFrame{border:0px;border-top:1px solid rgb(221,221,221);}"));
    // The gap from the bottom of the phone field to the next row: half of what the row is higher
    // than the field, plus the column's spacing. With a field 30 high that is (40 - 30) / 2 + 8 =
    // 13. addPhoneRow uses the same number.
    roomUnderPhone = (mainRow->height() - phone_lineEdit->height()) / 2 + scroll_verticalLayout->spacing();
    // The line makes up what the tip needs beyond that gap, and is at least 11 high. For a gap of
    // 13, a tip 28 high gives 28 + 1 - 13 = 16, while one 20 high would give 8 and so gets 11.
    line_heading->setFixedHeight(qMax(11, refusalTipHeight() + 1 - roomUnderPhone));
    heading->addWidget(line_heading);
    auto *label_2 = new QLabel(QStringLiteral("添加客户信息（选填）："), widget_heading);
    label_2->setObjectName(QStringLiteral("label_2"));
    heading->addWidget(label_2);
    scroll_verticalLayout->addWidget(widget_heading);

    // 3: city.
    auto *cityRow = new QWidget(content);
    cityRow->setFixedHeight(40);
    auto *city = new QHBoxLayout(cityRow);
    city->setContentsMargins(0, 0, 0, 0);
    city->addWidget(customerform::makeRowLabel(cityRow, QStringLiteral("label_9"), QStringLiteral("需求城市：")));
    comboBox_province = new CustomComboBox(cityRow);
    comboBox_province->setObjectName(QStringLiteral("comboBox_province"));
    comboBox_province->setFixedSize(150, 30);
    comboBox_city = new CustomComboBox(cityRow);
    comboBox_city->setObjectName(QStringLiteral("comboBox_city"));
    comboBox_city->setFixedSize(150, 30);
    city->addWidget(comboBox_province);
    city->addWidget(dash(cityRow));
    city->addWidget(comboBox_city);
    city->addStretch();
    scroll_verticalLayout->addWidget(cityRow);

    // 4, 7, 8: chip rows.
    auto chipRow = [content](const QString &name, QToolButton *&button, const QString &buttonName,
                             const QString &text, ApplicationItemChooseView *&view, const QString &viewName) {
        // The button and the view are stored through the references. The row itself is returned
        // because the constructor later ties its minimum height to the view.
        auto *row = new QWidget(content);
        row->setObjectName(name);
        row->setMinimumHeight(40);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        button = pickerButton(row, buttonName, text);
        layout->addWidget(button, 0, Qt::AlignTop);
        view = new ApplicationItemChooseView(row);
        view->setObjectName(viewName);
        layout->addWidget(view, 1);
        return row;
    };
    widget_quyu = chipRow(QStringLiteral("widget_quyu"), quYuToolButton, QStringLiteral("quYuToolButton"),
                          QStringLiteral(" 需求区域"), quYuWidget, QStringLiteral("quYuWidget"));
    scroll_verticalLayout->addWidget(widget_quyu);

    // 5: area and price.
    auto *rangeRow = new QWidget(content);
    rangeRow->setFixedHeight(40);
    auto *range = new QHBoxLayout(rangeRow);
    range->setContentsMargins(0, 0, 0, 0);
    range->addWidget(customerform::makeRowLabel(rangeRow, QStringLiteral("label_8"), QStringLiteral("需求面积：")));
    mianji_before_lineEdit = rangeLine(rangeRow, QStringLiteral("mianji_before_lineEdit"), QStringLiteral("输入面积"));
    mianji_after_lineEdit = rangeLine(rangeRow, QStringLiteral("mianji_after_lineEdit"), QStringLiteral("输入面积"));
    range->addWidget(mianji_before_lineEdit);
    range->addWidget(dash(rangeRow));
    range->addWidget(mianji_after_lineEdit);
    range->addWidget(new QLabel(QStringLiteral("m²"), rangeRow));
    label_price = customerform::makeRowLabel(rangeRow, QStringLiteral("label_price"), QStringLiteral("需求总价："));
    range->addWidget(label_price);
    price_before_lineEdit = rangeLine(rangeRow, QStringLiteral("price_before_lineEdit"), QStringLiteral("输入总价"));
    price_after_lineEdit = rangeLine(rangeRow, QStringLiteral("price_after_lineEdit"), QStringLiteral("输入总价"));
    range->addWidget(price_before_lineEdit);
    range->addWidget(dash(rangeRow));
    range->addWidget(price_after_lineEdit);
    label_unit = new QLabel(QStringLiteral("万"), rangeRow);
    label_unit->setObjectName(QStringLiteral("label_unit"));
    range->addWidget(label_unit);
    range->addStretch();
    scroll_verticalLayout->addWidget(rangeRow);

    // 6: floors and source.
    auto *floorRow = new QWidget(content);
    floorRow->setFixedHeight(40);
    auto *floor = new QHBoxLayout(floorRow);
    floor->setContentsMargins(0, 0, 0, 0);
    floor->addWidget(customerform::makeRowLabel(floorRow, QStringLiteral("label_14"), QStringLiteral("需求楼层：")));
    floor_before_lineEdit = rangeLine(floorRow, QStringLiteral("floor_before_lineEdit"), QStringLiteral("输入楼层"));
    floor_after_lineEdit = rangeLine(floorRow, QStringLiteral("floor_after_lineEdit"), QStringLiteral("输入楼层"));
    floor->addWidget(floor_before_lineEdit);
    floor->addWidget(dash(floorRow));
    floor->addWidget(floor_after_lineEdit);
    floor->addWidget(new QLabel(QStringLiteral("层"), floorRow));
    floor->addWidget(customerform::makeRowLabel(floorRow, QStringLiteral("label_13"), QStringLiteral("客户来源：")));
    comboBox_source = new CustomComboBox(floorRow);
    comboBox_source->setObjectName(QStringLiteral("comboBox_source"));
    comboBox_source->setFixedSize(150, 30);
    // The first entry becomes current when the empty box is filled, so a new customer goes out
    // with 其他 unless another source is chosen or filled in.
    comboBox_source->addItems({QStringLiteral("其他"), QStringLiteral("来电"), QStringLiteral("来访"),
                               QStringLiteral("中介"), QStringLiteral("朋友"), QStringLiteral("扫街"),
                               QStringLiteral("传单"), QStringLiteral("网络"), QStringLiteral("独家"),
                               QStringLiteral("微官网"), QStringLiteral("微店"), QStringLiteral("看房机")});
    floor->addWidget(comboBox_source);
    floor->addStretch();
    scroll_verticalLayout->addWidget(floorRow);

    widget_tags = chipRow(QStringLiteral("widget_tags"), tagsToolButton, QStringLiteral("tagsToolButton"),
                          QStringLiteral(" 标签 "), tagsWidget, QStringLiteral("tagsWidget"));
    scroll_verticalLayout->addWidget(widget_tags);
    widget_payway = chipRow(QStringLiteral("widget_payway"), pushButton_payWay, QStringLiteral("pushButton_payWay"),
                            QStringLiteral(" 付款方式 "), payWayWidget, QStringLiteral("payWayWidget"));
    scroll_verticalLayout->addWidget(widget_payway);

    // 9: remark.
    auto *remarkRow = new QWidget(content);
    auto *remarkLayout = new QHBoxLayout(remarkRow);
    remarkLayout->setContentsMargins(0, 0, 0, 0);
    QLabel *label_19 = customerform::makeRowLabel(remarkRow, QStringLiteral("label_19"), QStringLiteral("需求备注："));
    remarkLayout->addWidget(label_19, 0, Qt::AlignTop);
    remark_textEdit = new QTextEdit(remarkRow);
    remark_textEdit->setObjectName(QStringLiteral("remark_textEdit"));
    // Pasted text loses its formatting, so the remark is plain text.
    remark_textEdit->setAcceptRichText(false);
    remark_textEdit->setPlaceholderText(QStringLiteral("输入需求备注内容"));
    remark_textEdit->setFixedHeight(90);
    remark_textEdit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    remarkLayout->addWidget(remark_textEdit);
    scroll_verticalLayout->addWidget(remarkRow);

    // 10: filler.
    auto *widget_3 = new QWidget(content);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    scroll_verticalLayout->addWidget(widget_3, 1);
    scrollArea->setWidget(content);
    outer->addWidget(scrollArea, 1);

    // The bar under the scroll area: ownership and the submit button.
    auto *widget_11 = new QWidget(this);
    widget_11->setObjectName(QStringLiteral("widget_11"));
    widget_11->setAttribute(Qt::WA_StyledBackground);
    widget_11->setStyleSheet(QStringLiteral("QWidget#widget_11{border-top:1px solid rgb(221,221,221);background:white;}"));
    auto *bar = new QVBoxLayout(widget_11);
    bar->setContentsMargins(20, 8, 20, 10);
    widget_type = new QWidget(widget_11);
    widget_type->setObjectName(QStringLiteral("widget_type"));
    auto *typeRow = new QHBoxLayout(widget_type);
    typeRow->setContentsMargins(0, 0, 0, 0);
    auto *label_21 = new QLabel(QStringLiteral("客户归属 <span style=\"color:red;\">*</span>"), widget_type);
    label_21->setObjectName(QStringLiteral("label_21"));
    label_21->setTextFormat(Qt::RichText);
    typeRow->addStretch();
    typeRow->addWidget(label_21);
    radioButton_1 = new QRadioButton(QStringLiteral("私客"), widget_type);
    radioButton_1->setObjectName(QStringLiteral("radioButton_1"));
    radioButton_2 = new QRadioButton(QStringLiteral("门店公客"), widget_type);
    radioButton_2->setObjectName(QStringLiteral("radioButton_2"));
    radioButton_3 = new QRadioButton(QStringLiteral("公司公客"), widget_type);
    radioButton_3->setObjectName(QStringLiteral("radioButton_3"));
    auto *group = new QButtonGroup(widget_type);
    // The order of the three buttons is the order of the "ntype" values in read_formData: 0, 1 and
    // 2.
    for (QRadioButton *radio : {radioButton_1, radioButton_2, radioButton_3}) {
        radio->setCursor(Qt::PointingHandCursor);
        group->addButton(radio);
        typeRow->addWidget(radio);
    }
    radioButton_1->setChecked(true);
    typeRow->addStretch();
    bar->addWidget(widget_type);
    submitButton = customerform::makeBlueButton(widget_11, QStringLiteral("submitButton"), QStringLiteral("提交"));
    bar->addWidget(submitButton, 0, Qt::AlignHCenter);
    outer->addWidget(widget_11);
}

// Both tests are exact, unlike in the contact rows: with sexType -1 neither box is ticked, and
// submit_data refuses the form until one is chosen.
void SaleCustomer_AddWidget::showSex()
{
    checkBox_1->setChecked(sexType == 0);
    checkBox_2->setChecked(sexType == 1);
}

// Records which entry the customer is made from. requestFields sends the pair for a new customer
// alone; an edit returns before it gets there.
void SaleCustomer_AddWidget::setEditTarget(int type, RecordId id)
{
    sourceType = type;
    sourceId = id;
}

// Fills the form from a record, either for an edit or, with edit false, as a prefilled new
// customer. It has to run before the delayed init_provinceChoose, which takes the stored city from
// editData. The mode is set first because the place, the numbers and the source are treated
// differently for an edit.
void SaleCustomer_AddWidget::setEditData(const CustomerBookDetail_Model::DetailData &data, bool edit)
{
    isEdit = edit;
    // The ownership row is hidden because requestFields leaves "ntype" out of an edit.
    if (isEdit) {
        submitButton->setText(QStringLiteral("修改"));
        widget_type->hide();
    }
    editData = data;
    // Only an edit with a stored city holds on to its place. A prefilled new customer has its city
    // and districts matched against the lists instead.
    keepStoredPlace = isEdit && !data.demand.needcity.isEmpty();
    name_lineEdit->setText(data.name);
    phone_lineEdit->setText(data.phone);
    // A stored word neither box stands for ticks neither: the user chooses,
    // rather than the save turning her into 先生.
    switch (CustomerBookDetail_Model::salutationOf(data.sex)) {
    case CustomerBookDetail_Model::Salutation::Sir: sexType = 0; break;
    case CustomerBookDetail_Model::Salutation::Madam: sexType = 1; break;
    case CustomerBookDetail_Model::Salutation::Unknown: sexType = -1; break;
    }
    showSex();
    // A number field takes only what its own typing would, and says what
    // it had to change ("107.5" into a whole-number field).
    QLineEdit *changed = nullptr;
    QString change;
    // Pairs each range field with its stored text. The rules in numberTextFor are applied below to
    // a new customer, not to an edit.
    const QList<QPair<QLineEdit *, QString>> numbers{
        {mianji_before_lineEdit, data.demand.mianji}, {mianji_after_lineEdit, data.demand.tmianji},
        {price_before_lineEdit, data.demand.price},   {price_after_lineEdit, data.demand.tprice},
        {floor_before_lineEdit, data.demand.floor},   {floor_after_lineEdit, data.demand.tfloor}};
    for (const auto &[field, value] : numbers) {
        // An edit shows the stored number as it is: saved untouched, the
        // customer keeps it, whatever the typing of the field would take.
        if (isEdit) {
            field->setText(value);
            continue;
        }
        // Surrounding spaces are dropped before the comparison, so " 90 " counts as filled in
        // unchanged.
        const QString given = value.trimmed();
        const QString taken = numberTextFor(field, given);
        field->setText(taken);
        // The first changed field is remembered, so one message appears however many fields had to
        // change. It says either that nothing was filled in or what the number became: "107.5"
        // filled in as "107".
        if (taken != given && !changed) {
            changed = field;
            const QString hint = numberRuleOf(field).hint;
            change = taken.isEmpty() ? QStringLiteral("“%1”未填入：%2").arg(given, hint)
                                     : QStringLiteral("“%1”已填为“%2”：%3").arg(given, taken, hint);
        }
    }
    // The tip waits for the event loop, because the opener may not have shown the form yet. The
    // field is the timer's context, so the call is dropped if the field is destroyed first.
    if (changed)
        QTimer::singleShot(0, changed, [changed, change] { sayRefused(changed, change); });
    // An edited customer keeps a source the list lacks (one entered
    // elsewhere): it is offered beside the others and chosen.
    if (isEdit && data.source.isEmpty() && comboBox_source->findText(data.source) < 0)
        comboBox_source->setCurrentIndex(-1);   // none stored: saved untouched, it stays without one
    else if (isEdit)
        showStoredChoice(comboBox_source, data.source);
    else if (comboBox_source->findText(data.source) >= 0)
        comboBox_source->setCurrentIndex(comboBox_source->findText(data.source));
    keepText(remark_textEdit, data.remark);
    // Empty entries are left out here and for the pay ways below, so that no chip without a title
    // appears.
    QStringList tags;
    for (const QString &t : data.tag) {
        if (!t.isEmpty())
            tags << t;
    }
    tagsWidget->setAddHousePeiTao(chipItems(tags), 4);
    QStringList ways;
    for (const QString &w : data.fukuan) {
        if (!w.isEmpty())
            ways << w;
    }
    payWayWidget->setAddHousePeiTao(chipItems(ways), 4);
    // Every further contact gets its row, so that none is lost by an edit.
    const QList<SaleCustomer_AddWidaget_AddPhoneView *> rows = phoneViewList;
    // The loop runs over a copy, because each signal makes the handler in addPhoneRow take its row
    // out of phoneViewList. Rows left from an earlier call disappear this way before the new ones
    // are added.
    for (SaleCustomer_AddWidaget_AddPhoneView *row : rows)
        emit row->deleteThis();
    for (const QVariantMap &contact : data.contacts)
        addPhoneRow()->setData(contact);
}

void SaleCustomer_AddWidget::dealAddPerson()
{
    addPhoneRow();
}

// Adds an empty contact row just above the heading and returns it for filling. New rows go last
// both in the layout and in phoneViewList, so the order on screen is the order in which
// read_formData and refusedContactField go through them.
SaleCustomer_AddWidaget_AddPhoneView *SaleCustomer_AddWidget::addPhoneRow()
{
    // Made without a parent: inserting it into the column's layout gives it to the scrolled
    // content, which then owns it.
    auto *row = new SaleCustomer_AddWidaget_AddPhoneView;
    // The row above says a refused number below its phone: this row keeps
    // that room at its top, as the heading's line does under the last row.
    const int room = qMax(0, refusalTipHeight() + 1 - roomUnderPhone);
    // The row grows by the room, so its fields keep their height below the new top margin. With a
    // tip 28 high and a gap of 13 the room is 16, and the row goes from 40 to 56.
    row->setFixedHeight(row->height() + room);
    if (row->layout())
        row->layout()->setContentsMargins(0, room, 0, 0);
    scroll_verticalLayout->insertWidget(scroll_verticalLayout->indexOf(widget_heading), row);
    phoneViewList.append(row);
    // The row leaves the list at once, so a submit right after the click no longer reads it. It is
    // deleted later because the signal comes from the row's own button, whose click is still being
    // handled.
    connect(row, &SaleCustomer_AddWidaget_AddPhoneView::deleteThis, this, [this, row] {
        phoneViewList.removeAll(row);
        scroll_verticalLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    });
    return row;
}

// Asks for the settings of the customer book, with no parameters. Just the success is connected
// here: without a usable reply the two option lists stay empty.
void SaleCustomer_AddWidget::download_customerBookSet()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &SaleCustomer_AddWidget::deal_customerBookSetData);
    request->download(api::app_getclientbookconfig, QByteArray());
}

// The reply is a list with one entry per category. The first entry whose "type" equals the form's
// type is used and the rest are skipped; a reply that is no list, or has no such entry, leaves the
// options as they were.
void SaleCustomer_AddWidget::deal_customerBookSetData(const QJsonValue &value)
{
    if (!value.isArray())
        return;
    for (const QJsonValue &element : jsonfields::list(value)) {
        if (!element.isObject())
            continue;
        const QJsonObject item = jsonfields::record(element);
        if (jsonfields::number(item.value(QStringLiteral("type"))) != customerType)
            continue;
        tagOptions = jsonfields::texts(item.value(QStringLiteral("tags")));
        payWayOptions = jsonfields::texts(item.value(QStringLiteral("fukuan")));
        return;
    }
}

// Opens a picker over the form with the options and the titles already chosen. What it hands back
// replaces the chips as a whole, so a title missing from the answer is removed. The columns are
// for the chip view, not for the picker.
void SaleCustomer_AddWidget::openPicker(ApplicationItemChooseView *view, const QStringList &options,
                                        const QString &title, int columns)
{
    auto *picker = new AddTagWidget(this);
    picker->setTagList(options, chipTitles(view), 5);
    picker->setTitle(title);
    // Over the middle of the form, not at its corner.
    picker->move(qMax(0, (width() - picker->width()) / 2), qMax(0, (height() - picker->height()) / 2));
    picker->show();
    // The answer comes whenever the user confirms, with the form as context. The guarded pointer
    // covers a view that is gone by then.
    QPointer<ApplicationItemChooseView> target = view;
    connect(picker, &AddTagWidget::backChooseValue, this, [target, columns](const QStringList &chosen) {
        if (target)
            target->setAddHousePeiTao(chipItems(chosen), columns);
    });
}

void SaleCustomer_AddWidget::deal_addTag()
{
    openPicker(tagsWidget, tagOptions, QStringLiteral("选择客户标签"), 4);
}

void SaleCustomer_AddWidget::deal_addPayWay()
{
    openPicker(payWayWidget, payWayOptions, QStringLiteral("选择客户付款方式"), 4);
}

// The options are those deal_city_choose stored for the current city, so the list is empty until a
// city has been set.
void SaleCustomer_AddWidget::deal_addQuyu()
{
    openPicker(quYuWidget, quyuOptions, QStringLiteral("选择客户需求区域"), 6);
}

// Reads the city from the local user table anew on each call. It is the starting place for a
// customer without a stored city, and it decides whether the company's own districts apply.
int SaleCustomer_AddWidget::userCityCode() const
{
    UserMessage_DataSqlTable users;
    return users.getUserMessage().cityid;
}

// Run once by the timer in the constructor. It starts from the province of the stored city or,
// with none stored, from that of the user's city; filling the box then sets off the city and
// district steps.
void SaleCustomer_AddWidget::init_provinceChoose()
{
    int target = 0;
    {
        // The inner blocks end the life of each table object before the next one is made; the
        // values needed later are kept outside them.
        CityMessage_Model cities;
        target = editData.demand.needcity.isEmpty() ? cities.provinceIdOfCity(userCityCode())
                                                    : cities.provinceIdOfCityName(editData.demand.needcity);
    }
    {
        Province_Model provinces;
        provinceItems = provinces.provinceList();
    }
    QStringList names;
    // The index stays 0 when no province has the target id, so the first province is then shown.
    // The second test in the loop keeps the first match if an id occurs twice.
    int index = 0;
    for (int i = 0; i < provinceItems.size(); ++i) {
        names << provinceItems.at(i).name;
        if (provinceItems.at(i).id == target && index == 0)
            index = i;
    }
    // provinceItems must be complete by now: filling the empty box makes item 0 current, which
    // already runs deal_province_choose(0). The setCurrentIndex below runs it again for any other
    // province; with index 0 nothing changes and no second signal comes.
    comboBox_province->addItems(names);
    comboBox_province->makeComboEditable();
    comboBox_province->setComboItemHeight(30);
    comboBox_province->setCurrentIndex(index);
}

// Replaces the city list with that of the chosen province and selects a city, which in turn runs
// deal_city_choose. An index outside the list, such as the -1 of an emptied box, is ignored.
void SaleCustomer_AddWidget::deal_province_choose(int index)
{
    if (index < 0 || index >= provinceItems.size())
        return;
    int target = 0;
    {
        CityMessage_Model cities;
        cityItems = cities.cityListOfProvince(provinceItems.at(index).id);
        // The same rule as for the province: the stored city first, else the user's own. After the
        // user moves to another province the target is normally not in its list, and the selection
        // falls to the first city.
        target = editData.demand.needcity.isEmpty() ? userCityCode() : cities.cityIdOfCityName(editData.demand.needcity);
    }
    // Clearing reports index -1, which deal_city_choose turns away. cityItems already holds the
    // new cities here, so the signals from filling the box again find the right entries.
    comboBox_city->clear();
    QStringList names;
    int cityIndex = 0;
    for (int i = 0; i < cityItems.size(); ++i) {
        names << cityItems.at(i).name;
        if (cityItems.at(i).cityid == target && cityIndex == 0)
            cityIndex = i;
    }
    comboBox_city->addItems(names);
    comboBox_city->makeComboEditable();
    comboBox_city->setComboItemHeight(30);
    // For index 0 the filling above has already made it current. The setEditText that may follow
    // changes the shown text and not the index, so the district options remain those of the list's
    // city.
    comboBox_city->setCurrentIndex(cityIndex);
    // A stored city the city list lacks is shown as stored, not replaced by
    // the first city of a province.
    if (keepStoredPlace && comboBox_city->currentText() != editData.demand.needcity)
        comboBox_city->setEditText(editData.demand.needcity);
}

// Sets the district options for the city and decides which districts stay chosen. There are three
// outcomes: an untouched stored place keeps all its districts, a customer without stored districts
// gets none, and otherwise those the new city knows are picked out of the stored text.
void SaleCustomer_AddWidget::deal_city_choose(int index)
{
    if (index < 0 || index >= cityItems.size())
        return;
    // This is the form's own copy. The districts added to it below do not get into cityItems, so
    // choosing the city again starts from its plain list.
    quyuOptions = cityItems.at(index).district;
    // Until the user picks another place, an edited customer keeps every
    // district stored, those the city list lacks among them.
    if (keepStoredPlace) {
        // The stored text is split at the commas, trimmed, and freed of blanks and repeats: "East,
        // West,,East" gives East and West. A district the city lacks joins the options too, so the
        // picker can offer it.
        QStringList chosen;
        for (const QString &part : editData.demand.needarea.split(QLatin1Char(','))) {
            const QString district = part.trimmed();
            if (district.isEmpty() || chosen.contains(district))
                continue;
            chosen << district;
            if (!quyuOptions.contains(district))
                quyuOptions << district;
        }
        quYuWidget->setAddHousePeiTao(chipItems(chosen), 6);
        return;
    }
    // With nothing stored, the chips on show can only come from the city chosen before, so they
    // are removed.
    if (editData.demand.needarea.isEmpty()) {
        quYuWidget->setAddHousePeiTao(QList<QVariantMap>(), 6);
        return;
    }
    // Looks for the district's name inside the stored part instead of comparing the two. " East"
    // therefore still finds "East", and a part naming two districts gives both. What is chosen is
    // the city list's spelling, not the stored one.
    QStringList chosen;
    for (const QString &part : editData.demand.needarea.split(QLatin1Char(','))) {
        for (const QString &district : quyuOptions) {
            if (part.contains(district))
                chosen << district;
        }
    }
    // On the user's own city a district of the company's own list (滨湖新区)
    // stays in the demand, and in the picker, where the city list lacks it.
    if (cityItems.at(index).cityid == userCityCode()) {
        // The company's list is read only on the user's own city, so choosing any other city costs
        // no such lookup.
        BaseMessage_SqlTable base;
        QVariantMap cache;
        QStringList companyDistricts;
        for (const QVariantMap &area : base.getCloudArea(cache))
            companyDistricts << jsonfields::text(area.value(QStringLiteral("title")));
        for (const QString &part : editData.demand.needarea.split(QLatin1Char(','))) {
            const QString district = part.trimmed();
            // A part is added when it is not blank, not chosen yet, unknown to the city's list and
            // known to the company's. Here the whole trimmed name must be equal, unlike in the
            // search above.
            if (!district.isEmpty() && !chosen.contains(district) && !quyuOptions.contains(district)
                && companyDistricts.contains(district)) {
                chosen << district;
                quyuOptions << district;
            }
        }
    }
    quYuWidget->setAddHousePeiTao(chipItems(chosen), 6);
}

// Copies the controls into the members that the checks and requestFields work on. submit_data runs
// it before its checks and requestFields runs it again, so that requestFields can also be called
// alone; contactList is rebuilt each time, so the repeat adds nothing.
void SaleCustomer_AddWidget::read_formData()
{
    // Takes the text shown and not the selected item, because a stored city missing from the list
    // is present as text alone.
    needcity = comboBox_city->currentText();
    needarea = chipTitles(quYuWidget).join(QLatin1Char(','));
    // With no city list on this computer yet (the dictionaries not yet
    // synchronised) the stored place cannot be shown; left alone it goes
    // back as stored, never emptied.
    if (keepStoredPlace && cityItems.isEmpty()) {
        needcity = editData.demand.needcity;
        needarea = editData.demand.needarea;
    }
    mianji = mianji_before_lineEdit->text();
    tmianji = mianji_after_lineEdit->text();
    price = amountText(price_before_lineEdit->text());
    tprice = amountText(price_after_lineEdit->text());
    floors = floor_before_lineEdit->text();
    tfloors = floor_after_lineEdit->text();
    source = comboBox_source->currentText();
    remark = keptText(remark_textEdit);
    contactList.clear();
    // The main contact goes first and has just these three keys. The rows follow in their order on
    // screen, with any further keys they keep.
    contactList << QVariantMap{{QStringLiteral("name"), name_lineEdit->text()},
                               {QStringLiteral("phone"), phone_lineEdit->text()},
                               {QStringLiteral("sex"), sexType}};
    for (SaleCustomer_AddWidaget_AddPhoneView *row : phoneViewList)
        contactList << row->getData();
    tag = chipTitles(tagsWidget).join(QLatin1Char(','));
    fukuan = chipTitles(payWayWidget).join(QLatin1Char(','));
    // 0 is private, 1 the store's pool and 2 the company's pool; with no button checked it is 0 as
    // well.
    ntype = radioButton_1->isChecked() ? 0 : radioButton_2->isChecked() ? 1 : radioButton_3->isChecked() ? 2 : 0;
}

// Works on contactList and not on the controls, so read_formData has to run before it. Every
// contact, the main one included, needs a name and a mobile number; a row left empty therefore
// blocks the submit until it is filled or deleted.
bool SaleCustomer_AddWidget::check_contactRows() const
{
    for (const QVariantMap &contact : contactList) {
        if (jsonfields::text(contact.value(QStringLiteral("name"))).isEmpty()
            || !fieldrules::isMobileNumber(jsonfields::text(contact.value(QStringLiteral("phone")))))
            return false;
    }
    return true;
}

// Finds the control to blame after check_contactRows has failed. It makes the same two tests in
// the same order, but on the controls, so a change to one method has to be made in the other too.
// Within a row the name comes before the phone.
QLineEdit *SaleCustomer_AddWidget::refusedContactField() const
{
    QList<QPair<QLineEdit *, QLineEdit *>> rows{{name_lineEdit, phone_lineEdit}};
    for (SaleCustomer_AddWidaget_AddPhoneView *row : phoneViewList)
        rows << qMakePair(row->nameLineEdit, row->phoneLineEdit);
    for (const auto &row : rows) {
        if (row.first->text().isEmpty())
            return row.first;
        if (!fieldrules::isMobileNumber(row.second->text()))
            return row.second;
    }
    // Reached only when every row passes; callers still get a field and not a null pointer.
    return name_lineEdit;
}

// Reads the form and builds the fields for either request. The optional demand fields and the
// contacts are common to both; after them an edit adds its id and the main contact and returns,
// while a new customer gets its origin, type and ownership.
QMap<QString, QString> SaleCustomer_AddWidget::requestFields(bool edit)
{
    read_formData();
    QMap<QString, QString> fields;
    // What the customer record held before the edit: an edit that empties
    // such a field must send it empty, or the server keeps the old value.
    const CustomerBookDetail_Model::DemandData &had = editData.demand;
    // Each entry pairs the current text with whether the record held a value before. The tags and
    // pay ways are joined first, so a stored list of nothing but empty texts counts as having held
    // none.
    const QList<QPair<QString, QPair<QString, bool>>> optional{
        {QStringLiteral("needcity"), {needcity, !had.needcity.isEmpty()}},
        {QStringLiteral("needarea"), {needarea, !had.needarea.isEmpty()}},
        {QStringLiteral("mianji"), {mianji, !had.mianji.isEmpty()}},
        {QStringLiteral("tmianji"), {tmianji, !had.tmianji.isEmpty()}},
        {QStringLiteral("price"), {price, !had.price.isEmpty()}},
        {QStringLiteral("tprice"), {tprice, !had.tprice.isEmpty()}},
        {QStringLiteral("floors"), {floors, !had.floor.isEmpty()}},
        {QStringLiteral("tfloors"), {tfloors, !had.tfloor.isEmpty()}},
        {QStringLiteral("source"), {source, !editData.source.isEmpty()}},
        {QStringLiteral("remark"), {remark, !editData.remark.isEmpty()}},
        {QStringLiteral("tag"), {tag, !editData.tag.join(QString()).isEmpty()}},
        {QStringLiteral("fukuan"), {fukuan, !editData.fukuan.join(QString()).isEmpty()}},
    };
    // If a stored price of "300" is cleared, an edit sends price as an empty text. If the record
    // had no price, or the customer is new, an empty price is left out.
    for (const auto &field : optional) {
        if (!field.second.first.isEmpty() || (edit && field.second.second))
            fields.insert(field.first, field.second.first);
    }
    // Every contact, the main one first: an edit sends them too, or the
    // further contacts could never be changed.
    QJsonArray contacts;
    for (const QVariantMap &contact : contactList) {
        // The whole map is converted, so keys a row merely kept, such as "relation", go back to
        // the server with the contact.
        QJsonObject object = QJsonObject::fromVariantMap(contact);
        object.insert(QStringLiteral("sex"), jsonfields::number(contact.value(QStringLiteral("sex"))));
        contacts.append(object);
    }
    fields.insert(QStringLiteral("clientinfo"), QString::fromUtf8(QJsonDocument(contacts).toJson(QJsonDocument::Compact)));
    // The main contact goes out twice in an edit: as the first entry of "clientinfo" and in the
    // plain fields below. Both come from the same controls.
    if (edit) {
        fields.insert(QStringLiteral("id"), editData.id.toString());
        fields.insert(QStringLiteral("name"), name_lineEdit->text());
        fields.insert(QStringLiteral("phone"), phone_lineEdit->text());
        fields.insert(QStringLiteral("sex"), QString::number(sexType));
        return fields;
    }
    // Both halves are needed: without a valid id or with a type of 0 the customer is sent as one
    // with no origin.
    if (sourceId.isValid() && sourceType > 0) {
        fields.insert(QStringLiteral("sourceid"), sourceId.toString());
        fields.insert(QStringLiteral("sourcetype"), QString::number(sourceType));
    }
    // The request counts the categories from 1 and the form from 0: 0 becomes "1", rent 1 becomes
    // "2" and new house 2 becomes "3". Any other form type is sent as "1".
    fields.insert(QStringLiteral("type"), QString::number(customerType == 1 ? 2 : customerType == 2 ? 3 : 1));
    if (customerkinds::isFinancialFormKind(customerType))
        fields.insert(QLatin1String(customerkinds::financialField), QStringLiteral("1"));
    fields.insert(QStringLiteral("ntype"), QString::number(ntype));
    return fields;
}

// Checks the form in a fixed order and stops at the first problem, with the warning at the control
// concerned: contacts, salutation, length of the remark, then the ranges. Nothing is sent until
// all of them pass.
void SaleCustomer_AddWidget::submit_data()
{
    // A second click while a request is under way does nothing. post hands the address of this
    // flag to FormSender.
    if (sending)
        return;
    read_formData();
    if (!check_contactRows()) {
        warnAt(refusedContactField(), QStringLiteral("请输入完整正确的客户姓名或电话"));
        return;
    }
    // -1 comes from a stored salutation that neither box stands for. Clicking either box sets 0 or
    // 1 and lifts the refusal.
    if (sexType < 0) {
        refuse(fieldRefusal(checkBox_1, QStringLiteral("请选择先生或女士")));
        return;
    }
    // Exactly 2000 characters pass and 2001 are refused. The length is counted by the shared field
    // rule, not by the size of the string.
    if (fieldrules::characterCount(remark) > kMaxDemandText) {
        refuse(fieldRefusal(remark_textEdit, QStringLiteral("需求备注不能超过%1个字").arg(kMaxDemandText)));
        return;
    }
    // A range whose low end is above its high one is put right at its low end.
    const QList<std::tuple<QString, QString, QString, QLineEdit *>> ranges{
        {QStringLiteral("面积"), mianji, tmianji, mianji_before_lineEdit},
        {customerType == 1 ? QStringLiteral("月租") : QStringLiteral("总价"), price, tprice, price_before_lineEdit},
        {QStringLiteral("楼层"), floors, tfloors, floor_before_lineEdit}};
    // True means the warning has been shown, so one reversed range is reported at a time: an area
    // from 120 to 80 stops here at its low field, before the price is looked at. The amounts come
    // from the members and have already lost a trailing point.
    for (const auto &[name, low, high, field] : ranges) {
        if (warnReversedRange(field, name, low, high))
            return;
    }
    // The two ways differ in the address and in the flag given to requestFields and post, which
    // must agree with each other.
    if (isEdit) {
        modify_CustomerMessageSubmit();
        return;
    }
    post(api::app_ClientBookAdd, requestFields(false), false);
}

void SaleCustomer_AddWidget::modify_CustomerMessageSubmit()
{
    post(api::app_clientedit, requestFields(true), true);
}

// Sends the fields as a form body. The last argument does not change what is sent; it selects the
// signal emitted after success.
void SaleCustomer_AddWidget::post(const QString &url, const QMap<QString, QString> &fields, bool edit)
{
    auto *request = FormSender(this, &sending).keepRequest().post(url, FormBody::fromMap(fields));
    // Without a request there is no reply to wait for, so nothing is connected and neither success
    // signal will come.
    if (!request)
        return;
    // The flag is captured by value, because the reply comes after this method has returned. The
    // form does not close itself: what follows a success is up to the receiver of the signal.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, edit] {
        if (edit)
            emit editSuccess();
        else
            emit addSuccess();
    });
}
