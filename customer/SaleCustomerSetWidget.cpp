/*
 * Lays out the rule form in code, fills it from a stored configuration map and turns it back into
 * the text fields that are posted. The constructor builds the controls first and then hangs the
 * load gate, the number rules and the signals on them. setConfigData or configUnreadable settles
 * the gate; sureButtonClick needs it open, has requestFields check and collect the form, and posts
 * the result. Tags and pay ways are held by the two chip views alone. The keys setConfigData reads
 * are the ones requestFields sends, so a new setting belongs in both.
 */
#include "customer/SaleCustomerSetWidget.h"
#include "core/JsonFields.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LoadGate.h"
#include "customer/CustomerFormStyle.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/FieldRefusal.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/NumberInput.h"
#include "core/FieldRules.h"
#include "core/JoinedList.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegExpValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// toInt() fails on an empty line and on a number beyond the int range, and both then count as 0.
// "007" gives 7. requestFields relies on this: its test for 0 also catches an emptied entry.
int ruleNumberOf(const QLineEdit *line)
{
    bool ok = false;
    const int value = line->text().toInt(&ok);
    return ok ? value : 0;
}

// Reads the titles in the order the view lists its items and joins them into the one string the
// request carries. It is the way back from titleItems.
QString itemTitles(const ApplicationItemChooseView *view)
{
    QStringList titles;
    for (const QVariantMap &item : view->getItemList())
        titles << jsonfields::text(item.value(QStringLiteral("title")));
    return joinedlist::join(titles);
}

// Wraps each text in a map with the single key "title", the key itemTitles reads back and addItem
// writes.
QList<QVariantMap> titleItems(const QVariant &list)
{
    QList<QVariantMap> items;
    for (const QString &title : jsonfields::texts(list))
        items << QVariantMap{{QStringLiteral("title"), title}};
    return items;
}

} // namespace

// buildForm has to come first: until it has run the control pointers are null, and the gate, the
// number rules and the connections below all use them.
SaleCustomerSetWidget::SaleCustomerSetWidget(QWidget *parent)
    : QWidget(parent)
{
    buildForm();
    // The confirm button is handed to the gate; the cancel button is not, so the form can be left
    // whether or not the settings arrived.
    gate = new LoadGate(this, {surePushButton});
    // The four counts get the number rule. The state names A to D are free text and are checked in
    // requestFields instead.
    for (QLineEdit *line : {lineEdit_protectDay, lineEdit_againJianRu, lineEdit_privateNum, lineEdit_followDay})
        acceptCounts(line);
    connect(canclePushButton, &QPushButton::clicked, this, &SaleCustomerSetWidget::slot_closeWidget);
    connect(surePushButton, &QPushButton::clicked, this, &SaleCustomerSetWidget::sureButtonClick);
    // The number says which list is meant: 1 the tags, 2 the pay ways. It travels through add_tags
    // into addItem.
    connect(tagsAddButton, &QToolButton::clicked, this, [this] { add_tags(1); });
    connect(pushButton_addPayWay, &QToolButton::clicked, this, [this] { add_tags(2); });
}

SaleCustomerSetWidget::~SaleCustomerSetWidget() = default;

// Builds a scrolled column of rows over a fixed bar and sets the control members on the way. The
// small lambdas below make one kind of row or control each; the rows appear in the order of the
// calls.
void SaleCustomerSetWidget::buildForm()
{
    setObjectName(QStringLiteral("SaleCustomerSetWidget"));
    resize(763, 613);
    setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\";color: rgb(80, 80, 80);"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("setContent"));
    // The selector names this one widget, so the white background is not handed down to the
    // controls inside it.
    content->setStyleSheet(QStringLiteral("QWidget#setContent{background:white;}"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(10, 0, 10, 0);
    column->setSpacing(0);

    // Returns the row's layout, not the row: callers reach the row through parentWidget() to give
    // new controls their parent. A label width of 0 leaves the caption out, as for the two
    // indented drop-out rules (width 0, indent 30).
    auto addRow = [content, column](const QString &label, int labelWidth, int indent) {
        auto *row = new QWidget(content);
        row->setMinimumHeight(40);
        row->setAttribute(Qt::WA_StyledBackground);
        // A sheet without a selector also applies to the widgets inside the row. The caption,
        // labels, boxes and chip views therefore set "border:0px;" themselves, or each would draw
        // this line too.
        row->setStyleSheet(QStringLiteral("border-bottom:1px solid rgb(238,238,238);"));
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(indent, 0, 0, 0);
        layout->setSpacing(6);
        if (labelWidth > 0) {
            auto *caption = customerform::makeRowLabel(row, QString(), label, labelWidth);
            caption->setStyleSheet(QStringLiteral("border:0px;"));
            layout->addWidget(caption, 0, Qt::AlignTop | Qt::AlignRight);
            caption->setMinimumHeight(40);
        }
        column->addWidget(row);
        return layout;
    };
    // Appends to the widget's own sheet instead of replacing it, so a style set before this call
    // stays.
    auto plain = [](QWidget *w) {
        w->setStyleSheet(w->styleSheet() + QStringLiteral("border:0px;"));
        return w;
    };
    // The entry starts at "0". For the protection days and the customer limit that is a value
    // requestFields refuses, so an untouched form does not pass its checks.
    auto number = [](QWidget *parent, const QString &name) {
        auto *line = new QLineEdit(QStringLiteral("0"), parent);
        line->setObjectName(name);
        line->setFixedSize(60, 30);
        line->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
        return line;
    };
    auto text = [&plain](QWidget *parent, const QString &t) { return plain(new QLabel(t, parent)); };

    QHBoxLayout *row = addRow(QStringLiteral("私客掉出规则："), 100, 0);
    row->addStretch();
    row = addRow(QString(), 0, 30);
    QWidget *host = row->parentWidget();
    checkBox_chenJiao = new QCheckBox(QStringLiteral("成交"), host);
    checkBox_chenJiao->setObjectName(QStringLiteral("checkBox_chenJiao"));
    row->addWidget(plain(checkBox_chenJiao));
    row->addWidget(text(host, QStringLiteral("私客保护期：")));
    lineEdit_protectDay = number(host, QStringLiteral("lineEdit_protectDay"));
    row->addWidget(lineEdit_protectDay);
    row->addWidget(text(host, QStringLiteral("天")));
    row->addStretch();
    row = addRow(QString(), 0, 30);
    host = row->parentWidget();
    checkBox_follow = new QCheckBox(QStringLiteral("跟进"), host);
    checkBox_follow->setObjectName(QStringLiteral("checkBox_follow"));
    row->addWidget(plain(checkBox_follow));
    row->addWidget(text(host, QStringLiteral("跟进增加：")));
    lineEdit_followDay = number(host, QStringLiteral("lineEdit_followDay"));
    row->addWidget(lineEdit_followDay);
    row->addWidget(text(host, QStringLiteral("天")));
    row->addStretch();

    // Creates both buttons and stores them through the references, which are the members. The pair
    // gets its own group, owned by the row, so choosing in one row leaves the other rows alone.
    // Neither is checked here; the caller picks the default.
    auto radios = [&plain](QHBoxLayout *layout, QRadioButton *&first, const QString &firstName, const QString &firstText,
                           QRadioButton *&second, const QString &secondName, const QString &secondText) {
        QWidget *parent = layout->parentWidget();
        first = new QRadioButton(firstText, parent);
        first->setObjectName(firstName);
        second = new QRadioButton(secondText, parent);
        second->setObjectName(secondName);
        auto *group = new QButtonGroup(parent);
        group->addButton(first);
        group->addButton(second);
        for (QRadioButton *radio : {first, second}) {
            radio->setCursor(Qt::PointingHandCursor);
            layout->addWidget(plain(radio));
        }
        layout->addStretch();
    };
    row = addRow(QStringLiteral("私客到期处理："), 100, 0);
    radios(row, radioButton_deal_1, QStringLiteral("radioButton_deal_1"), QStringLiteral("转为门店公客"),
           radioButton_deal_2, QStringLiteral("radioButton_deal_2"), QStringLiteral("转为公司公客"));
    // The default stands for "daoqi" 0. It also stays when setConfigData meets a value other than
    // 0 or 1.
    radioButton_deal_1->setChecked(true);
    row = addRow(QStringLiteral("到期拣回："), 100, 0);
    lineEdit_againJianRu = number(row->parentWidget(), QStringLiteral("lineEdit_againJianRu"));
    row->addWidget(lineEdit_againJianRu);
    row->addWidget(text(row->parentWidget(), QStringLiteral(" 天后才能再次拣入")));
    row->addStretch();
    row = addRow(QStringLiteral("客户分配方式："), 100, 0);
    radios(row, radioButton_distribute_1, QStringLiteral("radioButton_distribute_1"), QStringLiteral("员工拣入或管理员分配"),
           radioButton_distribute_2, QStringLiteral("radioButton_distribute_2"), QStringLiteral("仅管理员分配"));
    radioButton_distribute_1->setChecked(true);
    row = addRow(QStringLiteral("私客上限："), 100, 0);
    lineEdit_privateNum = number(row->parentWidget(), QStringLiteral("lineEdit_privateNum"));
    row->addWidget(lineEdit_privateNum);
    row->addWidget(text(row->parentWidget(), QStringLiteral(" 个")));
    row->addStretch();
    row = addRow(QStringLiteral("客户去重："), 100, 0);
    radios(row, radioButton_repeat_open, QStringLiteral("radioButton_repeat_open"), QStringLiteral("开启"),
           radioButton_repeat_close, QStringLiteral("radioButton_repeat_close"), QStringLiteral("关闭"));
    // Here the second button is the default: closed stands for 0 and open for 1, the other way
    // round from the order on screen.
    radioButton_repeat_close->setChecked(true);
    row = addRow(QStringLiteral("客户状态："), 100, 0);
    // The list holds the addresses of the members, so that the loop can create each line and store
    // it. The letter also makes the object name: "A" gives "lineEdit_a".
    const QList<QPair<QLineEdit **, QString>> states{
        {&lineEdit_a, QStringLiteral("A")}, {&lineEdit_b, QStringLiteral("B")},
        {&lineEdit_c, QStringLiteral("C")}, {&lineEdit_d, QStringLiteral("D")}};
    for (const auto &state : states) {
        row->addWidget(text(row->parentWidget(), QStringLiteral("%1级").arg(state.second)));
        auto *line = new QLineEdit(row->parentWidget());
        line->setObjectName(QStringLiteral("lineEdit_%1").arg(state.second.toLower()));
        line->setFixedSize(65, 26);
        line->setAlignment(Qt::AlignCenter);
        line->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
        row->addWidget(line);
        *state.first = line;
    }
    row->addStretch();

    // Stores the button and the view through the references, like the radio helper. The view sits
    // below its button in an inner column that takes the rest of the row's width.
    auto chipRow = [&](const QString &label, QToolButton *&button, const QString &buttonName,
                       ApplicationItemChooseView *&view, const QString &viewName) {
        QHBoxLayout *layout = addRow(label, 80, 20);
        QWidget *parent = layout->parentWidget();
        auto *inner = new QVBoxLayout;
        button = new QToolButton(parent);
        button->setObjectName(buttonName);
        button->setText(QStringLiteral("添加>          "));
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("border:0px;color: rgb(12, 145, 235);"));
        button->setMinimumHeight(40);
        inner->addWidget(button, 0, Qt::AlignLeft);
        view = new ApplicationItemChooseView(parent);
        view->setObjectName(viewName);
        view->setStyleSheet(QStringLiteral("border:0px;"));
        inner->addWidget(view);
        layout->addLayout(inner, 1);
    };
    chipRow(QStringLiteral("客户标签："), tagsAddButton, QStringLiteral("tagsAddButton"), tagsWidget,
            QStringLiteral("tagsWidget"));
    chipRow(QStringLiteral("付款方式："), pushButton_addPayWay, QStringLiteral("pushButton_addPayWay"), payWayWidget,
            QStringLiteral("payWayWidget"));
    // Takes up the spare height, so that the rows stay together at the top of a tall window.
    column->addStretch();
    // QScrollArea wants the content's layout in place before setWidget(), so this follows the
    // building of the rows. The scroll area owns the content from here on.
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    // The bar is a child of the page and not of the scrolled content, so both buttons stay in
    // sight while the rows scroll.
    auto *bar = new QWidget(this);
    bar->setFixedHeight(60);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setObjectName(QStringLiteral("setBar"));
    bar->setStyleSheet(QStringLiteral("QWidget#setBar{border-top:1px solid rgb(212,212,212);background:white;}"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 25, 0);
    barLayout->setSpacing(10);
    barLayout->addStretch();
    canclePushButton = customerform::makePlainButton(bar, QStringLiteral("canclePushButton"), QStringLiteral("取消"));
    surePushButton = customerform::makePlainButton(bar, QStringLiteral("surePushButton"), QStringLiteral("应用"));
    barLayout->addWidget(canclePushButton);
    barLayout->addWidget(surePushButton);
    outer->addWidget(bar);
}

// Writes the stored settings into the controls and opens the gate as its last step. A pair of
// radio buttons follows the values 0 and 1; with another number it keeps the choice it had.
void SaleCustomerSetWidget::setConfigData(const QVariantMap &config)
{
    // Replaces what setCategory stored. requestFields sends this number back as "type", so the
    // save goes to the category the settings came from.
    customerType = jsonfields::number(config.value(QStringLiteral("type")));
    checkBox_chenJiao->setChecked(jsonfields::flag(config.value(QStringLiteral("si_chengjiao"))));
    lineEdit_protectDay->setText(QString::number(jsonfields::number(config.value(QStringLiteral("sikeday")))));
    checkBox_follow->setChecked(jsonfields::flag(config.value(QStringLiteral("si_genjin"))));
    lineEdit_followDay->setText(QString::number(jsonfields::number(config.value(QStringLiteral("si_genjindays")))));
    // 0 is the store's pool and 1 the company's pool, the same numbers requestFields writes.
    const int daoqi = jsonfields::number(config.value(QStringLiteral("daoqi")));
    if (daoqi == 0)
        radioButton_deal_1->setChecked(true);
    else if (daoqi == 1)
        radioButton_deal_2->setChecked(true);
    lineEdit_againJianRu->setText(QString::number(jsonfields::number(config.value(QStringLiteral("backday")))));
    const int fenpei = jsonfields::number(config.value(QStringLiteral("fenpei")));
    if (fenpei == 0)
        radioButton_distribute_1->setChecked(true);
    else if (fenpei == 1)
        radioButton_distribute_2->setChecked(true);
    lineEdit_privateNum->setText(QString::number(jsonfields::number(config.value(QStringLiteral("sikecount")))));
    // 0 means off and 1 on, so the first test here checks the second button of the row.
    const int repeat = jsonfields::number(config.value(QStringLiteral("setrepeat")));
    if (repeat == 0)
        radioButton_repeat_close->setChecked(true);
    else if (repeat == 1)
        radioButton_repeat_open->setChecked(true);
    // The stored states are matched by their letter and not by their position, so their order in
    // the list does not matter. A letter outside A to D yields a null line and is skipped; a
    // letter missing from the list leaves its line as it was.
    const QMap<QString, QLineEdit *> stateLines{{QStringLiteral("A"), lineEdit_a},
                                                {QStringLiteral("B"), lineEdit_b},
                                                {QStringLiteral("C"), lineEdit_c},
                                                {QStringLiteral("D"), lineEdit_d}};
    for (const QVariant &state : jsonfields::list(config.value(QStringLiteral("state")))) {
        // "title" holds the letter and "lable" the name shown: title "B" with lable "warm" puts
        // "warm" into lineEdit_b. getGradePara writes the same two keys with the same spelling.
        const QVariantMap map = jsonfields::record(state);
        QLineEdit *line = stateLines.value(jsonfields::text(map.value(QStringLiteral("title"))));
        if (line)
            line->setText(jsonfields::text(map.value(QStringLiteral("lable"))));
    }
    tagsWidget->setHouseBookItem(titleItems(config.value(QStringLiteral("tags"))), 4);
    payWayWidget->setHouseBookItem(titleItems(config.value(QStringLiteral("fukuan"))), 4);
    // Comes last, after both chip lists are filled, because an open gate lets sureButtonClick send
    // whatever the controls hold.
    gate->take(true);
}

// The controls keep their built-in values and the reason goes to the gate. sureButtonClick then
// turns back at isOpen().
void SaleCustomerSetWidget::configUnreadable(const QString &why)
{
    gate->take(false, why);
}

// Checks the text and appends it to one of the two lists, on the form only: nothing is sent until
// the whole form is saved. The blank test runs first, so a text of spaces gets the "fill in"
// message.
bool SaleCustomerSetWidget::addItem(int type, const QString &text, QWidget *field)
{
    if (fieldrules::isBlank(text)) {
        warnAt(field, QStringLiteral("请填写内容"));
        return false;
    }
    // The list travels joined with ",": a comma inside an item would split it.
    if (joinedlist::holdsSeparator(text) || text.contains(QStringLiteral("，"))) {
        warnAt(field, QStringLiteral("内容不能包含逗号，请重新填写"));
        return false;
    }
    // Type 1 is the tags; every other number lands in the pay ways.
    ApplicationItemChooseView *view = type == 1 ? tagsWidget : payWayWidget;
    view->insertHouseBookItemMap({{QStringLiteral("title"), text}});
    return true;
}

// Opens an input in a pop-up frame. A refused text leaves the pop-up open with the warning at the
// input; an accepted one closes the frame and is then added.
void SaleCustomerSetWidget::add_tags(int type)
{
    const QString title = type == 1 ? QStringLiteral("添加售房标签") : QStringLiteral("添加付款方式");
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(240, 130);
    // A click beside it keeps it, and what was typed, open.
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *input = new AddNewTagWidget(this);
    input->setPlaceholderText(QStringLiteral("请输入要添加的标签名"));
    popup->insertContent(0, input);
    popup->show();
    // The frame can be destroyed while the connection, whose context is the page, still exists.
    // The guarded pointer turns null then, and the close below is skipped.
    QPointer<CommonAddWidget> frame = popup;
    connect(input, &AddNewTagWidget::sureClick, this, [this, frame, input, type] {
        const QString text = input->getText();
        // These are addItem's own tests, made ahead of closing. On a refusal addItem is called
        // just for its warning and adds nothing. Both places must test the same: a text refused by
        // addItem alone would be warned about after the pop-up had closed.
        if (fieldrules::isBlank(text) || joinedlist::holdsSeparator(text) || text.contains(QStringLiteral("，"))) {
            addItem(type, text, input);
            return;
        }
        // The text was copied out before this, so nothing is read from the input once the frame
        // closes. The call that follows passes no field for the same reason.
        if (frame)
            frame->closeWidget();
        addItem(type, text);
    });
    // The pop-up's own "取消" closes it like its close button.
    connect(input, &AddNewTagWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
}

// Writes the four states as a JSON array in the order A to D. An empty name is sent too, so the
// list has four entries: [{"lable":"hot","title":"A"},{"lable":"","title":"B"}, ...].
QString SaleCustomerSetWidget::getGradePara() const
{
    QJsonArray states;
    const QList<QPair<QString, QLineEdit *>> lines{{QStringLiteral("A"), lineEdit_a},
                                                   {QStringLiteral("B"), lineEdit_b},
                                                   {QStringLiteral("C"), lineEdit_c},
                                                   {QStringLiteral("D"), lineEdit_d}};
    for (const auto &line : lines)
        states.append(QJsonObject{{QStringLiteral("lable"), line.second->text()}, {QStringLiteral("title"), line.first}});
    return QString::fromUtf8(QJsonDocument(states).toJson(QJsonDocument::Compact));
}

// Runs the checks in order and stops at the first that fails; then the map is empty and the reason
// goes through the pointers, each of which may be null. A successful map holds every key, so an
// empty map is a sure sign of refusal. It reads the controls and sends nothing.
QMap<QString, QString> SaleCustomerSetWidget::requestFields(QString *warning, QWidget **field) const
{
    const int protectDay = ruleNumberOf(lineEdit_protectDay);
    const int privateNum = ruleNumberOf(lineEdit_privateNum);
    QString refusal;
    QWidget *at = nullptr;
    // 0 stands for an emptied entry as well as a typed 0, so both are refused with the same
    // message.
    if (protectDay == 0) {
        refusal = QStringLiteral("请设置私客保护期");
        at = lineEdit_protectDay;
    } else if (privateNum == 0) {
        refusal = QStringLiteral("请设置持有私客上限");
        at = lineEdit_privateNum;
    } else if (!checkBox_chenJiao->isChecked() && !checkBox_follow->isChecked()) {
        // Either rule will do: the first of them.
        refusal = QStringLiteral("请至少选择一种私客掉出规则");
        at = checkBox_chenJiao;
    } else {
        // "!at" lets the first offending line win: with "hot(1)" in A and "cold)" in C, the
        // warning goes to A. The full-width brackets are not among the characters looked for.
        for (QLineEdit *line : {lineEdit_a, lineEdit_b, lineEdit_c, lineEdit_d}) {
            if (!at && (line->text().contains(QLatin1Char('(')) || line->text().contains(QLatin1Char(')')))) {
                refusal = QStringLiteral("客户状态名称不能包含)和(两个字符，请重新修改后再提交！");
                at = line;
            }
        }
    }
    if (!refusal.isEmpty()) {
        if (warning)
            *warning = refusal;
        if (field)
            *field = at;
        return {};
    }
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // Pick-back and follow-up days were not required above, so an emptied one goes out as "0".
    // "daoqi" and "fenpei" become "1" when the second button alone is checked and "0" in every
    // other case.
    return {
        {QStringLiteral("backday"), QString::number(ruleNumberOf(lineEdit_againJianRu))},
        {QStringLiteral("daoqi"), radioButton_deal_2->isChecked() && !radioButton_deal_1->isChecked()
                                      ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("fenpei"), radioButton_distribute_2->isChecked() && !radioButton_distribute_1->isChecked()
                                       ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("fukuan"), itemTitles(payWayWidget)},
        {QStringLiteral("setrepeat"), flag(radioButton_repeat_open->isChecked())},
        {QStringLiteral("si_chengjiao"), flag(checkBox_chenJiao->isChecked())},
        {QStringLiteral("si_genjin"), flag(checkBox_follow->isChecked())},
        {QStringLiteral("si_genjindays"), QString::number(ruleNumberOf(lineEdit_followDay))},
        {QStringLiteral("sikecount"), QString::number(privateNum)},
        {QStringLiteral("sikeday"), QString::number(protectDay)},
        {QStringLiteral("state"), getGradePara()},
        {QStringLiteral("tags"), itemTitles(tagsWidget)},
        {QStringLiteral("type"), QString::number(customerType)},
    };
}

// Saves the whole form in one request. It turns back silently while a save is under way or the
// settings have not been read.
void SaleCustomerSetWidget::sureButtonClick()
{
    if (saving || !gate->isOpen())
        return;
    QString warning;
    QWidget *refused = nullptr;
    const QMap<QString, QString> fields = requestFields(&warning, &refused);
    // requestFields has filled both the warning and the field by now, and nothing has been sent.
    if (fields.isEmpty()) {
        refuse(fieldRefusal(refused, warning));
        return;
    }
    // FormSender gets the address of the flag tested at the top of this method, which ties the two
    // together.
    auto *request = FormSender(this, &saving).keepRequest().post(api::app_clientbookconfig, FormBody::fromMap(fields));
    connect(request, &NetRequestObjecet::loadSuccess, this, &SaleCustomerSetWidget::deal_submitSuccess);
}

// Directly connected receivers of setSuccess run before the tip is shown. The page must outlive
// them, so a receiver that drops it has to use deleteLater().
void SaleCustomerSetWidget::deal_submitSuccess()
{
    emit setSuccess();
    showTip(QStringLiteral("客户本设置成功！"));
}

// Asks the owner to close the page. Nothing is saved or reset here, so the controls keep what was
// typed.
void SaleCustomerSetWidget::slot_closeWidget()
{
    emit closeWidget();
}
