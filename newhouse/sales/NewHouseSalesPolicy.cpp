#include "newhouse/sales/NewHouseSalesPolicy.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"
#include "widgets/requests/LatestRequest.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "newhouse/NewHouseFormKit.h"
#include "newhouse/sales/SalesKit.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/FieldRefusal.h"
#include "widgets/requests/FormSender.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/controls/NumberInput.h"
#include "core/JoinedList.h"
#include "widgets/controls/KeptText.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char kPolicyBlueButton[] = "QToolButton{color:white;background-color:rgb(14,145,235);border:0px;border-radius:3px;}";

QLabel *policyValueLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    // Server texts are shown as they came, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color:rgb(60,60,60);"));
    return label;
}

QFrame *policyRule(QWidget *parent, const QString &name = QString())
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color:rgb(212,212,212);border:0px;"));
    return line;
}

QTextEdit *policyTextBox(QWidget *parent, const char *name, const QString &placeholder)
{
    auto *edit = new QTextEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAcceptRichText(false);
    edit->setPlaceholderText(placeholder);
    edit->setFixedHeight(120);
    edit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    return edit;
}

QLabel *policyCaption(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setFixedWidth(90);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// ---------------------------------------------------------------------------

NewHouseProductSalePolicyWidget::NewHouseProductSalePolicyWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseProductSalePolicyWidget"));
    resize(405, 570);
    QWidget *panel = newhousekit::whitePanel(this, QStringLiteral("*{font:14px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *scroll = new QScrollArea(panel);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    content->setStyleSheet(QStringLiteral("background-color:white;"));
    auto *sections = new QVBoxLayout(content);
    sections->setContentsMargins(15, 10, 15, 10);
    label_commissionPolicy = policyValueLabel(content, "label_commissionPolicy");
    label_reportPolicy = policyValueLabel(content, "label_reportPolicy");
    label_onSaleHouse = policyValueLabel(content, "label_onSaleHouse");
    const QList<QPair<QString, QLabel *>> parts{{QStringLiteral("佣金政策："), label_commissionPolicy},
                                                 {QStringLiteral("报备政策："), label_reportPolicy},
                                                 {QStringLiteral("在售房源："), label_onSaleHouse}};
    for (int i = 0; i < parts.size(); ++i) {
        auto *caption = new QLabel(parts.at(i).first, content);
        caption->setStyleSheet(QStringLiteral("font-weight:bold;"));
        sections->addWidget(caption);
        sections->addWidget(parts.at(i).second);
        if (i < 2)
            sections->addSpacing(10);
    }
    sections->addStretch();
    scroll->setWidget(content);
    column->addWidget(scroll);
    column->addWidget(policyRule(panel));
    auto *bar = new QWidget(panel);
    bar->setMinimumHeight(45);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(10, 0, 10, 0);
    toolButton_edit = new QToolButton(bar);
    toolButton_edit->setObjectName(QStringLiteral("toolButton_edit"));
    toolButton_edit->setText(QStringLiteral("  编辑 "));
    toolButton_edit->setMaximumHeight(25);
    toolButton_edit->setCursor(Qt::PointingHandCursor);
    toolButton_edit->setStyleSheet(QLatin1String(kPolicyBlueButton));
    barRow->addWidget(toolButton_edit);
    barRow->addStretch();
    column->addWidget(bar);
    toolButton_edit->hide();
    connect(toolButton_edit, &QToolButton::clicked, this, &NewHouseProductSalePolicyWidget::salePolicySet);
}

void NewHouseProductSalePolicyWidget::setProductId(RecordId id)
{
    if (!id.isValid())
        return;
    m_id = id;
    downloadSalePolicy();
}

void NewHouseProductSalePolicyWidget::downloadSalePolicy()
{
    // Only the newest download is shown: a reply to an earlier project (or
    // an earlier save) that arrives late changes nothing.
    salesinfo::downloadLatest(this, m_generation, api::nhouse_nhzhengce,
                              FormBody().add(QStringLiteral("id"), m_id),
                              [this](const QJsonValue &value) { deal_salePolicyData(value); });
}

void NewHouseProductSalePolicyWidget::deal_salePolicyData(QJsonValue result_value)
{
    if (replyshape::isNothing(result_value)) {
        // A project that never had a sales policy: there is none to show,
        // and the first one is to be entered.
        m_record.clear();
        m_noPolicy = true;
        const QString none = QStringLiteral("暂无");
        label_commissionPolicy->setText(none);
        label_reportPolicy->setText(none);
        label_onSaleHouse->setText(none);
    } else if (!result_value.isObject()) {
        // The policy shown stays; who may edit it is decided all the same.
        showRequestFailureOn(this, replyshape::wrongShapeText());
    } else {
        m_record = result_value.toObject().toVariantMap();
        m_noPolicy = false;
        auto text = [this](const char *key) { return jsonfields::text(m_record.value(QLatin1String(key))); };
        label_commissionPolicy->setText(QStringLiteral("%1提成，%2").arg(NewHouseSalesPolicySetWidget::shownTiers(text("yongjinticheng")),
                                                                      text("yongjin")));
        label_reportPolicy->setText(
            QStringLiteral("前%1后%2；%3").arg(text("telbefore"), text("telafter"), text("baobei")));
        label_onSaleHouse->setText(text("houseinfo"));
    }
    decideEditButton();
}

void NewHouseProductSalePolicyWidget::decideEditButton()
{
    // Entering the first policy takes the right to enter new-house
    // information, changing one the right to modify it.
    const int item = m_noPolicy || jsonfields::flag(m_record.value(QStringLiteral("isfirst"))) ? 60 : 61;
    toolButton_edit->setVisible(salesinfo::sectionRight(this, item, QStringLiteral("销售政策")));
}

void NewHouseProductSalePolicyWidget::salePolicySet()
{
    auto *editor = new NewHouseSalesPolicySetWidget(m_id, m_record, this);
    CommonAddWidget *popup =
        newhousekit::openShadedPopup(this, QSize(662, 602), QStringLiteral("编辑新房项目"), editor);
    connect(editor, &NewHouseSalesPolicySetWidget::setSuccess, popup, &CommonAddWidget::closeWidget);
    connect(editor, &NewHouseSalesPolicySetWidget::setSuccess, this,
            &NewHouseProductSalePolicyWidget::downloadSalePolicy);
}

// ---------------------------------------------------------------------------

NewHouseSalesPolicySetWidget::NewHouseSalesPolicySetWidget(RecordId projectId, const QVariantMap &record, QWidget *parent)
    : QWidget(parent)
    , m_id(projectId)
    , m_record(record)
{
    setObjectName(QStringLiteral("NewHouseSalesPolicySetWidget"));
    resize(685, 550);
    QWidget *panel = newhousekit::whitePanel(this, QStringLiteral("*{font:14px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(10, 10, 20, 10);
    auto addRow = [panel, column](const QString &caption, QWidget *field) {
        auto *row = new QHBoxLayout;
        row->addWidget(policyCaption(panel, caption), 0, Qt::AlignTop);
        row->addWidget(field);
        column->addLayout(row);
    };
    lineEdit_commissionRate = new QLineEdit(panel);
    lineEdit_commissionRate->setObjectName(QStringLiteral("lineEdit_commissionRate"));
    lineEdit_commissionRate->setPlaceholderText(QStringLiteral("请输入佣金提成比例"));
    lineEdit_commissionRate->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit_commissionRate->setFixedHeight(40);
    lineEdit_commissionRate->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    addRow(QStringLiteral("佣金提成 "), lineEdit_commissionRate);
    textEdit_commissionPolicy = policyTextBox(panel, "textEdit_commissionPolicy", QStringLiteral("请输入佣金政策说明"));
    addRow(QStringLiteral("佣金政策 "), textEdit_commissionPolicy);

    auto *rule = new QWidget(panel);
    auto *ruleRow = new QHBoxLayout(rule);
    ruleRow->setContentsMargins(0, 0, 0, 0);
    auto digitBox = [rule](const char *name) {
        auto *box = new QLineEdit(rule);
        box->setObjectName(QLatin1String(name));
        box->setMaximumSize(60, 35);
        box->setAlignment(Qt::AlignCenter);
        box->setContextMenuPolicy(Qt::NoContextMenu);
        acceptCounts(box);
        box->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
        return box;
    };
    lineEdit_telbefore = digitBox("lineEdit_telbefore");
    lineEdit_telafter = digitBox("lineEdit_telafter");
    ruleRow->addWidget(new QLabel(QStringLiteral("显示前"), rule));
    ruleRow->addWidget(lineEdit_telbefore);
    ruleRow->addWidget(new QLabel(QStringLiteral("位后"), rule));
    ruleRow->addWidget(lineEdit_telafter);
    ruleRow->addWidget(new QLabel(QStringLiteral("位号码"), rule));
    ruleRow->addStretch();
    addRow(QStringLiteral("报备规则 "), rule);
    textEdit_reportPolicy = policyTextBox(panel, "textEdit_reportPolicy", QStringLiteral("请输入报备政策说明"));
    addRow(QStringLiteral("报备政策 "), textEdit_reportPolicy);
    textEdit_onSaleHouse = policyTextBox(panel, "textEdit_onSaleHouse", QStringLiteral("请输入在售房源信息"));
    addRow(QStringLiteral("在售房源"), textEdit_onSaleHouse);
    column->addStretch();
    submitButton = new QPushButton(QStringLiteral("提交"), panel);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    submitButton->setFixedHeight(40);
    submitButton->setMaximumWidth(210);
    submitButton->setMinimumWidth(210);
    submitButton->setCursor(Qt::PointingHandCursor);
    submitButton->setStyleSheet(QStringLiteral("color:white;font-size:16px;background-color:rgb(12,145,235);"
                                               "border:0px;border-radius:20px;"));
    column->addWidget(submitButton, 0, Qt::AlignHCenter);
    connect(submitButton, &QPushButton::clicked, this, &NewHouseSalesPolicySetWidget::submitData);
    loadData();
}

namespace {
// What the server splits the commission tiers on.
const QString kTierSeparator = QStringLiteral("_kvx_");
} // namespace

QString NewHouseSalesPolicySetWidget::tierText(const QString &typed)
{
    return joinedlist::join(typed.split(QLatin1Char('+')), kTierSeparator);
}

QString NewHouseSalesPolicySetWidget::shownTiers(const QString &stored)
{
    return QString(stored).replace(kTierSeparator, QStringLiteral("+"));
}

void NewHouseSalesPolicySetWidget::loadData()
{
    if (m_record.isEmpty())
        return;
    auto text = [this](const char *key) { return jsonfields::text(m_record.value(QLatin1String(key))); };
    // Shown as typed; sent back as the server gave them while untouched.
    keepText(lineEdit_commissionRate, text("yongjinticheng"), shownTiers(text("yongjinticheng")));
    // Typed texts come back as plain text, whatever they look like.
    keepText(textEdit_commissionPolicy, text("yongjin"));
    keepText(textEdit_reportPolicy, text("baobei"));
    keepText(textEdit_onSaleHouse, text("houseinfo"));
    lineEdit_telbefore->setText(QString::number(salesinfo::digitValue(text("telbefore"))));
    lineEdit_telafter->setText(QString::number(salesinfo::digitValue(text("telafter"))));
}

QMap<QString, QString> NewHouseSalesPolicySetWidget::fields() const
{
    return {{QStringLiteral("baobei"), keptText(textEdit_reportPolicy)},
            {QStringLiteral("houseinfo"), keptText(textEdit_onSaleHouse)},
            {QStringLiteral("id"), m_id.toString()},
            {QStringLiteral("telafter"), QString::number(salesinfo::digitValue(lineEdit_telafter->text()))},
            {QStringLiteral("telbefore"), QString::number(salesinfo::digitValue(lineEdit_telbefore->text()))},
            {QStringLiteral("yongjin"), keptText(textEdit_commissionPolicy)},
            {QStringLiteral("yongjinticheng"), keepsStoredText(lineEdit_commissionRate) ? keptText(lineEdit_commissionRate)
                                                                                        : tierText(lineEdit_commissionRate->text())}};
}

void NewHouseSalesPolicySetWidget::submitData()
{
    if (!salesinfo::reportRuleHolds(salesinfo::digitValue(lineEdit_telbefore->text()),
                                    salesinfo::digitValue(lineEdit_telafter->text()))) {
        // The rule is the two counts together: the keyboard goes to the first.
        refuse(fieldRefusal(lineEdit_telbefore, QStringLiteral("报备规则不符合要求，请修改后再提交！")));
        return;
    }
    // The tiers typed with "+" go out joined by the server's own separator.
    if (!keepsStoredText(lineEdit_commissionRate) && joinedlist::holdsSeparator(lineEdit_commissionRate->text(), kTierSeparator)) {
        refuse(fieldRefusal(lineEdit_commissionRate, joinedlist::refusalText(QStringLiteral("佣金提成"), kTierSeparator)));
        return;
    }
    auto *request = FormSender(this).once().post(api::nhouse_updatezhengce, FormBody::fromMap(fields()));
    if (!request)
        return;
    QPointer<NewHouseSalesPolicySetWidget> self(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, [self] {
        if (!self)
            return;
        // The notice goes first: whoever hears setSuccess may close this form.
        salesinfo::announceChange(self);
        emit self->setSuccess();
    });
}

// ---------------------------------------------------------------------------

NewHouseProductQuestionWidget::NewHouseProductQuestionWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseProductQuestionWidget"));
    resize(417, 663);
    QWidget *panel = newhousekit::whitePanel(this, QStringLiteral("*{font:14px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *list = new ScrollListWidget(panel);
    list->setObjectName(QStringLiteral("listView"));
    column->addWidget(list, 1);
    column->addWidget(policyRule(panel, QStringLiteral("line_3")));
    auto *bar = new QWidget(panel);
    bar->setObjectName(QStringLiteral("widget_2"));
    bar->setFixedHeight(45);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 0, 10, 0);
    auto *add = new QToolButton(bar);
    add->setObjectName(QStringLiteral("toolButton_add"));
    add->setText(QStringLiteral("  添加问答  "));
    add->setMaximumHeight(25);
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(QLatin1String(kPolicyBlueButton));
    row->addWidget(add);
    row->addStretch();
    column->addWidget(bar);
}
