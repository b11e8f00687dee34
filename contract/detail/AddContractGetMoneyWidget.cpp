/*
 * Builds the form for one receipt on a contract, checks it and posts it. setContract stores the
 * contract and the agency fee each party owes, then loads the charge subjects, whose reply fills
 * the subject box and adjusts the payer choice. On submit the inputs are copied into data,
 * refusal() judges that copy, and the posted body is built from the same copy, so what was checked
 * is what is sent. The sending flag is lent to FormSender, and submitData does nothing while it is
 * set. Success is passed on as addGetMoneySuccess.
 */
#include "contract/detail/AddContractGetMoneyWidget.h"
#include "core/JsonFields.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/Money.h"
#include "core/NetRequestObjecet.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {


// The fixed width makes the inputs of all the rows start at the same x position, whatever the
// length of their captions.
QLabel *receiptCaption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedWidth(80);
    label->setStyleSheet(QStringLiteral("color: rgb(60, 60, 60);font: 13px \"微软雅黑\";"));
    return label;
}

} // namespace

AddContractGetMoneyWidget::AddContractGetMoneyWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AddContractGetMoneyWidget"));
    resize(504, 420);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#AddContractGetMoneyWidget{background:white;}*{font:14px \"微软雅黑\";}"));
    auto *outer = new QHBoxLayout(this);
    auto *holder = new QWidget(this);
    holder->setMaximumWidth(350);
    outer->addStretch(1);
    outer->addWidget(holder);
    outer->addStretch(1);
    auto *column = new QVBoxLayout(holder);
    column->setSpacing(12);

    // The line is already in the column when it is returned, so the rows stand in the order of the
    // calls and the caller only adds its input to the right of the caption.
    auto row = [&](const QString &caption) {
        auto *line = new QHBoxLayout;
        line->addWidget(receiptCaption(caption, holder));
        column->addLayout(line);
        return line;
    };

    QHBoxLayout *subjectRow = row(QStringLiteral("收款科目："));
    comboBox_Item = new CustomComboBox(holder);
    comboBox_Item->setObjectName(QStringLiteral("comboBox_Item"));
    comboBox_Item->setMinimumHeight(30);
    subjectRow->addWidget(comboBox_Item, 1);

    QHBoxLayout *payerRow = row(QStringLiteral("收款对象："));
    radioButton_peopleA = new QRadioButton(QStringLiteral("甲方"), holder);
    radioButton_peopleA->setObjectName(QStringLiteral("radioButton_peopleA"));
    radioButton_peopleB = new QRadioButton(QStringLiteral("乙方"), holder);
    radioButton_peopleB->setObjectName(QStringLiteral("radioButton_peopleB"));
    // The payer buttons and the collected buttons share one parent, and Qt makes radio buttons of
    // one parent exclude each other. Without a group for each pair, choosing 已收齐 would uncheck the
    // chosen payer.
    auto *payers = new QButtonGroup(this);
    payers->addButton(radioButton_peopleA);
    payers->addButton(radioButton_peopleB);
    radioButton_peopleA->setChecked(true);
    payerRow->addWidget(radioButton_peopleA);
    payerRow->addWidget(radioButton_peopleB);
    payerRow->addStretch(1);

    QHBoxLayout *moneyRow = row(QStringLiteral("收款金额："));
    lineEdit_money = new QLineEdit(holder);
    lineEdit_money->setObjectName(QStringLiteral("lineEdit_money"));
    lineEdit_money->setPlaceholderText(QStringLiteral("输入金额（元）"));
    lineEdit_money->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit_money->setMinimumHeight(30);
    lineEdit_money->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);padding-left:10px;"));
    // Yuan to the cent: a typed point is kept, never dropped into the digits.
    acceptMoney(lineEdit_money);
    moneyRow->addWidget(lineEdit_money, 1);

    QHBoxLayout *collectedRow = row(QStringLiteral("是否收齐："));
    radioButton_true = new QRadioButton(QStringLiteral("已收齐"), holder);
    radioButton_true->setObjectName(QStringLiteral("radioButton_true"));
    radioButton_false = new QRadioButton(QStringLiteral("未收齐"), holder);
    radioButton_false->setObjectName(QStringLiteral("radioButton_false"));
    auto *collected = new QButtonGroup(this);
    collected->addButton(radioButton_true);
    collected->addButton(radioButton_false);
    radioButton_true->setChecked(true);
    collectedRow->addWidget(radioButton_true);
    collectedRow->addWidget(radioButton_false);
    collectedRow->addStretch(1);

    auto *remarkRow = new QHBoxLayout;
    remarkRow->addWidget(receiptCaption(QStringLiteral("备注："), holder), 0, Qt::AlignTop);
    remark_textEdit = new QTextEdit(holder);
    remark_textEdit->setObjectName(QStringLiteral("remark_textEdit"));
    remark_textEdit->setContextMenuPolicy(Qt::NoContextMenu);
    // The remark is sent as plain text, so pasted formatting is dropped on entry and the user sees
    // what will be stored.
    remark_textEdit->setAcceptRichText(false);
    // Framed like the amount field: in the white pop-up an unframed editor
    // cannot be told from the background.
    remark_textEdit->setStyleSheet(QStringLiteral("QTextEdit{border:1px solid rgb(221,221,221);}"));
    remarkRow->addWidget(remark_textEdit, 1);
    column->addLayout(remarkRow, 1);

    auto *bar = new QHBoxLayout;
    submitButton = new QPushButton(QStringLiteral("收款"), holder);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    submitButton->setFixedSize(210, 40);
    submitButton->setCursor(Qt::PointingHandCursor);
    submitButton->setStyleSheet(QStringLiteral(
        "color: white;background-color: rgb(12, 145, 235);border-radius: 20px;border: 0px;"));
    bar->addStretch(1);
    bar->addWidget(submitButton);
    bar->addStretch(1);
    column->addLayout(bar);

    connect(comboBox_Item, &QComboBox::currentTextChanged, this, &AddContractGetMoneyWidget::itemTextChange);
    connect(submitButton, &QPushButton::clicked, this, &AddContractGetMoneyWidget::submitData);
}

// Call this before anything is submitted: the kind number chooses the settings address and goes
// into the posted body together with the contract id.
void AddContractGetMoneyWidget::setContract(int kindNumber, const QVariantMap &detail)
{
    type = kindNumber;
    contractId = RecordId::of(detail.value(QStringLiteral("id")));
    // The order of the keys is the index used elsewhere: 0 is 甲方 and 1 is 乙方, the same numbers as
    // clienttype. A fee that is missing, unreadable, zero or negative is stored as 0, which
    // refusal() takes as "no limit known". A fee of 3000 yuan is stored as 300000.
    const char *const dueKeys[] = {"selleryongjin", "buyeryongjin"};
    for (int party = 0; party < 2; ++party) {
        qint64 cents = 0;
        agencyFeeDue[party] =
            money::centsOf(QJsonValue::fromVariant(detail.value(QLatin1String(dueKeys[party]))), &cents) && cents > 0
                ? cents
                : 0;
    }
    downloadGetMoneyItem();
}

void AddContractGetMoneyWidget::downloadGetMoneyItem()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &AddContractGetMoneyWidget::dealItems);
    // The request emits this signal itself, so it may only be deleted once control is back in the
    // event loop.
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    // The receipts' kind number 1 is a rent contract.
    request->download(type == 1 ? api::app_scontractrentsetting : api::app_scontractSetting, QByteArray());
}

void AddContractGetMoneyWidget::dealItems(const QJsonValue &value)
{
    if (!value.isObject())
        return;
    // The subjects come as one comma-joined text. Empty parts are dropped, so "A,,B" gives two
    // entries and an empty text gives none. A reply that is no object has returned above and
    // leaves the present list alone.
    QStringList subjects = jsonfields::text(value.toObject().value(QLatin1String("chargetype"))).split(QLatin1Char(','));
    subjects.removeAll(QString());
    comboBox_Item->clear();
    comboBox_Item->addItems(subjects);
    comboBox_Item->makeComboEditable();
    comboBox_Item->setComboItemHeight(35);
    // Sets the payer choice for the first subject without relying on the box's change signal. The
    // handler only sets states, so running it twice gives the same result.
    if (!subjects.isEmpty())
        itemTextChange(subjects.first());
}

void AddContractGetMoneyWidget::itemTextChange(QString text)
{
    // The loan service fee is paid by the customer only.
    if (text == QStringLiteral("贷款服务费")) {
        // Hiding a button does not uncheck it, so 乙方 has to be checked as well; the group then
        // clears 甲方. Going back to another subject shows 甲方 again but leaves 乙方 checked until the
        // user picks.
        radioButton_peopleA->hide();
        radioButton_peopleB->setChecked(true);
    } else {
        radioButton_peopleA->show();
    }
}

// Takes a snapshot of the inputs. refusal(), the posted body and values() all work on it, so later
// typing does not count until this runs again.
void AddContractGetMoneyWidget::getAllData()
{
    data.title = comboBox_Item->currentText();
    data.clienttype = radioButton_peopleB->isChecked() ? 1 : 0;
    data.money = lineEdit_money->text();
    data.status = radioButton_false->isChecked() ? 0 : 1;
    data.remark = remark_textEdit->toPlainText();
}

// Judges data, not the inputs, so getAllData must run first. The checks go from top to bottom and
// the first one that fails is the one reported; a later check may rely on the earlier ones having
// passed.
FieldRefusal AddContractGetMoneyWidget::refusal() const
{
    if (data.title.isEmpty())
        return fieldRefusal(comboBox_Item, QStringLiteral("请选择收款科目"));
    // An empty amount gets its own message here. The next check looks for any digit from 1 to 9,
    // so "0.00" is refused as nothing while "0.05" passes.
    if (data.money.isEmpty())
        return fieldRefusal(lineEdit_money, QStringLiteral("请选择收款金额"));
    // The server takes no receipt of nothing.
    if (!data.money.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        return fieldRefusal(lineEdit_money, QStringLiteral("收款金额必须大于0"));
    // More agency fee than the contract says is owed cannot be right; the
    // server weighs it against what was received before.
    const qint64 due = agencyFeeDue[data.clienttype == 1 ? 1 : 0];
    // The limit applies to the subject 中介费 alone, and only when the chosen party's fee is known.
    // With 3000 yuan due (300000 cents), "3000.00" passes because it is equal, and "3000.01"
    // (300001 cents) is refused. An amount that does not parse is not compared.
    qint64 cents = 0;
    if (data.title == QStringLiteral("中介费") && due > 0 && money::parseCents(data.money, &cents) && cents > due)
        return fieldRefusal(lineEdit_money, QStringLiteral("收款金额不能大于应收中介费%1元").arg(money::centsText(due)));
    return {};
}

void AddContractGetMoneyWidget::submitData()
{
    // A second click while the first receipt is still on its way would otherwise record the money
    // twice.
    if (sending)
        return;
    getAllData();
    if (refuse(refusal()))
        return;
    const QByteArray body = FormBody()
                                .add(QStringLiteral("type"), type)
                                .add(QStringLiteral("contractid"), contractId)
                                .add(QStringLiteral("title"), data.title)
                                .add(QStringLiteral("money"), data.money)
                                .add(QStringLiteral("clienttype"), data.clienttype)
                                .add(QStringLiteral("status"), data.status)
                                .add(QStringLiteral("remark"), data.remark);
    // The server's own check of the amount gives the keyboard to the amount.
    auto *request = FormSender(this, &sending)
                        .refusedAt(lineEdit_money, {QStringLiteral("收款金额不能大于未收中介费…"),
                                                    QStringLiteral("收款金额必须大于0")})
                        .post(api::app_scontractfinanceadd, body);
    // The sender may hand back no request, and then there is nothing to listen to. The success
    // signal is chained straight to this widget's own.
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, &AddContractGetMoneyWidget::addGetMoneySuccess);
}
