#include "BaoBeiAddWidget.h"

#include "BaoBeiFormKit.h"
#include "BaoBeiModels.h"

#include "apphost/CustomerOpeners.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "widgets/listing/AddLinkPeopleView.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/pickers/CustomPhoneInputWidget.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTextEdit>

namespace {

QLabel *reportRowLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The dash between the two viewing times stands narrow between them.
    const bool dash = text == QStringLiteral("-");
    label->setFixedWidth(dash ? 20 : 90);
    label->setAlignment(dash ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QComboBox *reportChoiceBox(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *box = new CustomComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    box->setMinimumHeight(35);
    return box;
}

QWidget *reportFieldRow(QWidget *parent, const QList<QPair<QString, QWidget *>> &fields)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const auto &field : fields) {
        layout->addWidget(reportRowLabel(field.first, row));
        field.second->setParent(row);
        layout->addWidget(field.second, 1);
    }
    return row;
}

// A viewing-time box: the borderless time button and its calendar button in
// one framed box; both open the date chooser. *button is the time button.
QWidget *reportTimeBox(const QString &name, QWidget *parent, QPushButton **button)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("widget_") + name);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    auto *time = new QPushButton(QStringLiteral("请选择"), box);
    time->setObjectName(QStringLiteral("pushButton_") + name);
    time->setCursor(Qt::PointingHandCursor);
    time->setStyleSheet(QStringLiteral("border:0px;"));
    auto *calendar = new QPushButton(box);
    calendar->setObjectName(QStringLiteral("pushButton_") + name + QStringLiteral("_right"));
    calendar->setCursor(Qt::PointingHandCursor);
    calendar->setStyleSheet(QStringLiteral("border:0px;"));
    calendar->setIcon(QIcon(QStringLiteral(":/res/icon_calendar.png")));
    calendar->setFixedWidth(25);
    layout->addWidget(time, 1);
    layout->addWidget(calendar);
    box->setMinimumHeight(35);
    QObject::connect(calendar, &QPushButton::clicked, time, &QPushButton::click);
    *button = time;
    return box;
}

QTextEdit *reportPlainEdit(const QString &name, const QString &placeholder, QWidget *parent)
{
    auto *edit = new QTextEdit(parent);
    edit->setObjectName(name);
    edit->setAcceptRichText(false);
    edit->setPlaceholderText(placeholder);
    edit->setFixedHeight(80);
    return edit;
}

} // namespace

BaoBeiAddWidget::BaoBeiAddWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BaoBeiAddWidget"));
    setStyleSheet(QStringLiteral(
        "#BaoBeiAddWidget,#content{background:white;}QWidget{font:14px \"微软雅黑\";}"
        "QLineEdit,QTextEdit,QComboBox{border:1px solid rgb(221,221,221);}"
        "#widget_seeHouseDate_before,#widget_seeHouseDate_after,#pushButton_baoBei_people{border:1px solid "
        "rgb(221,221,221);}"
        "#pushButton_submit{color:white;background-color:rgb(12,145,235);border:none;border-radius:20px;font:16px;}"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 10);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("content"));
    m_content = new QVBoxLayout(content);
    m_content->setContentsMargins(15, 15, 15, 0);
    m_content->setSpacing(10);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    // Projects.
    auto *projectRow = new QWidget(content);
    projectRow->setObjectName(QStringLiteral("widget_baoBei"));
    auto *projectLayout = new QHBoxLayout(projectRow);
    projectLayout->setContentsMargins(0, 0, 0, 0);
    projectLayout->setSpacing(0);
    auto *addProject = new QPushButton(QStringLiteral("报备项目 *"), projectRow);
    addProject->setObjectName(QStringLiteral("label_add_product"));
    addProject->setFlat(true);
    addProject->setFixedWidth(90);
    addProject->setCursor(Qt::PointingHandCursor);
    m_projects = new ApplicationItemChooseView(projectRow);
    m_projects->setObjectName(QStringLiteral("baoBei_productWidget"));
    projectLayout->addWidget(addProject);
    projectLayout->addWidget(m_projects, 1);
    projectRow->setMinimumHeight(40);
    m_content->addWidget(projectRow);
    connect(addProject, &QPushButton::clicked, this, &BaoBeiAddWidget::addBaoBeiProduct);
    connect(m_projects, &ApplicationItemChooseView::click, this, &BaoBeiAddWidget::addBaoBeiProduct);
    connect(m_projects, &ApplicationItemChooseView::deleteItem, this, &BaoBeiAddWidget::deleteBaoBeiProductItem);
    connect(m_projects, &ApplicationItemChooseView::heightChange, projectRow,
            [projectRow](int height) { projectRow->setMinimumHeight(qMax(height, 40)); });

    // The buyer.
    m_name = new QLineEdit(content);
    m_name->setObjectName(QStringLiteral("lineEdit_name"));
    m_name->setPlaceholderText(QStringLiteral("客户姓名"));
    m_name->setMinimumHeight(35);
    m_sex = reportChoiceBox(QStringLiteral("comboBox_sex"), {QStringLiteral("先生"), QStringLiteral("女士")}, content);
    m_phone = new CustomPhoneInputWidget(content);
    m_phone->setObjectName(QStringLiteral("widget_phone"));
    m_phone->setBeforeAfter(3, 4);
    auto *addPeople = new QPushButton(QStringLiteral("+联系人"), content);
    addPeople->setObjectName(QStringLiteral("pushButton_addPeople"));
    addPeople->setFlat(true);
    QWidget *buyer = reportFieldRow(content, {{QStringLiteral("客户   "), m_name}, {QStringLiteral("性别   "), m_sex}});
    m_content->addWidget(buyer);
    QWidget *phoneRow = reportFieldRow(content, {{QStringLiteral("电话   "), m_phone}});
    phoneRow->layout()->addWidget(addPeople);
    m_content->addWidget(phoneRow);
    connect(addPeople, &QPushButton::clicked, this, [this] { addNewLinkPeople(QVariantMap()); });

    // Viewing window and reporter.
    QWidget *fromBox = reportTimeBox(QStringLiteral("seeHouseDate_before"), content, &m_from);
    QWidget *toBox = reportTimeBox(QStringLiteral("seeHouseDate_after"), content, &m_to);
    const QString format = baobei::viewingFormat();
    connect(m_from, &QPushButton::clicked, this, [this, format] { baobei::chooseViewingTime(this, m_from, format); });
    connect(m_to, &QPushButton::clicked, this, [this, format] { baobei::chooseViewingTime(this, m_to, format); });
    m_reporter = baobei::signedInReporter();
    m_reporterButton = new QPushButton(m_reporter.value(QStringLiteral("name")).toString(), content);
    m_reporterButton->setObjectName(QStringLiteral("pushButton_baoBei_people"));
    m_reporterButton->setCursor(Qt::PointingHandCursor);
    m_reporterButton->setMinimumHeight(35);
    connect(m_reporterButton, &QPushButton::clicked, this,
            [this] { baobei::chooseReporter(this, &m_reporter, m_reporterButton); });
    m_afterContacts = reportFieldRow(content, {{QStringLiteral("预计到访时间 "), fromBox},
                                         {QStringLiteral("-"), toBox},
                                         {QStringLiteral("报备人   "), m_reporterButton}});
    m_afterContacts->setObjectName(QStringLiteral("widget_phone_next"));
    m_content->addWidget(m_afterContacts);

    // Qualification.
    m_first = reportChoiceBox(QStringLiteral("comboBox_first_house"),
                        {"请选择", "首套", "二套", "二套以上"}, content);
    m_huji = reportChoiceBox(QStringLiteral("comboBox_huji"), {"请选择", "本地户口", "外地户口"}, content);
    m_shebao = reportChoiceBox(QStringLiteral("comboBox_shebao"), {"请选择", "有", "无"}, content);
    m_hunyin = reportChoiceBox(QStringLiteral("comboBox_hunyin_status"),
                         {"请选择", "已婚", "未婚", "离异", "离异后再婚"}, content);
    m_pay = reportChoiceBox(QStringLiteral("comboBox_pay_way"),
                      {"请选择", "商业贷款", "公积金贷款", "组合贷款", "一次性付款"}, content);
    m_ratio = new QLineEdit(content);
    m_ratio->setObjectName(QStringLiteral("lineEdit_first_pay_rate"));
    m_ratio->setPlaceholderText(QStringLiteral("首付比例(%)"));
    m_ratio->setMinimumHeight(35);
    m_ratio->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^(-?[0]|-?[1-9][0-9]{0,5})(?:\\.\\d{1,4})?$|(^\\t?$)")), m_ratio));
    m_content->addWidget(reportFieldRow(content, {{QStringLiteral("是否首套   "), m_first}, {QStringLiteral("户籍   "), m_huji},
                                            {QStringLiteral("社保   "), m_shebao}}));
    m_content->addWidget(reportFieldRow(content, {{QStringLiteral("婚姻状况   "), m_hunyin},
                                            {QStringLiteral("付款方式   "), m_pay},
                                            {QStringLiteral("首付比例   "), m_ratio}}));
    m_zhengxin = reportPlainEdit(QStringLiteral("textEdit_zhenxin"), QStringLiteral("请输入个人征信信息"), content);
    m_bank = reportPlainEdit(QStringLiteral("textEdit_bank"), QStringLiteral("请输入银行流水信息"), content);
    m_remark = reportPlainEdit(QStringLiteral("textEdit_remark"), QStringLiteral("请输入备注信息"), content);
    m_content->addWidget(reportFieldRow(content, {{QStringLiteral("个人征信    "), m_zhengxin}}));
    m_content->addWidget(reportFieldRow(content, {{QStringLiteral("银行流水   "), m_bank}}));
    m_content->addWidget(reportFieldRow(content, {{QStringLiteral("备注   "), m_remark}}));
    m_content->addStretch(1);

    auto *submit = new QPushButton(QStringLiteral("提交"), this);
    submit->setObjectName(QStringLiteral("pushButton_submit"));
    submit->setFixedSize(210, 40);
    submit->setCursor(Qt::PointingHandCursor);
    outer->addWidget(submit, 0, Qt::AlignHCenter);
    connect(submit, &QPushButton::clicked, this, &BaoBeiAddWidget::submitDataClick);
}

void BaoBeiAddWidget::addNewLinkPeople(const QVariantMap &map)
{
    const int position = m_content->indexOf(m_afterContacts);
    auto *row = new AddLinkPeopleView(this, false);
    row->setPhoneMode(m_before, m_after);
    if (!map.isEmpty())
        row->addLinkPeople(map, false);
    m_content->insertWidget(position, row);
    m_contacts << row;
    connect(row, &AddLinkPeopleView::deleteLinkPeople, this, [this, row] {
        m_content->removeWidget(row);
        m_contacts.removeAll(row);
        row->deleteLater();
    });
}

void BaoBeiAddWidget::addBaoBeiProduct()
{
    const auto &matcher = customerOpeners().matcher;
    if (!matcher) {
        showWarning(QStringLiteral("项目选择暂不可用"));
        return;
    }
    matcher(this, m_chosen, 3, [this](const QList<QVariantMap> &list) { baoBeiChoose(list); });
}

void BaoBeiAddWidget::baoBeiChoose(const QList<QVariantMap> &list)
{
    QStringList rules;
    QList<QVariantMap> chips;
    for (const QVariantMap &item : list) {
        chips << QVariantMap{{"id", item.value(QStringLiteral("id")).toInt()},
                             {"title", item.value(QStringLiteral("title"))}};
        const QString rule = QStringLiteral("前%1后%2").arg(item.value(QStringLiteral("telbefore")).toInt())
                                 .arg(item.value(QStringLiteral("telafter")).toInt());
        if (!rules.contains(rule))
            rules << rule;
    }
    if (rules.size() == 1) {
        const QVariantMap first = list.first();
        m_before = first.value(QStringLiteral("telbefore")).toInt();
        m_after = first.value(QStringLiteral("telafter")).toInt();
        m_chosen = list;
        m_projects->setAddHousePeiTao(chips, 3);
    } else {
        showWarning(QStringLiteral("您当前选择的项目存在不同的报备规则，请重新选择相同的报备规则的项目！"));
    }
    if (m_phone->getBefore() == m_before && m_phone->getAfter() == m_after)
        return;
    // A new rule: the digits typed under the old one may show too much.
    m_phone->setBeforeAfter(m_before, m_after);
    for (AddLinkPeopleView *row : qAsConst(m_contacts)) {
        m_content->removeWidget(row);
        row->deleteLater();
    }
    m_contacts.clear();
}

void BaoBeiAddWidget::deleteBaoBeiProductItem(int id)
{
    baobei::dropProject(m_chosen, id);
}

QMap<QString, QString> BaoBeiAddWidget::collect(QString *warning) const
{
    auto fail = [warning](const QString &text) {
        if (warning)
            *warning = text;
        return QMap<QString, QString>();
    };
    QJsonArray contacts;
    contacts.append(QJsonObject{{"name", m_name->text()},
                                {"sex", m_sex->currentText()},
                                {"phone", m_phone->getPhone()}});
    for (AddLinkPeopleView *row : m_contacts) {
        // A further contact is read as the row shows it: name, the sex its
        // choice box offers, and the phone masked by the rule in force.
        const QVariantMap contact = row->getAllLinkPeople(1);
        contacts.append(QJsonObject{{"name", contact.value(QStringLiteral("name")).toString()},
                                    {"phone", contact.value(QStringLiteral("phone")).toString()},
                                    {"sex", contact.value(QStringLiteral("sex")).toString()}});
    }
    const QString ids = baobei::projectIdsText(m_chosen);
    if (ids.isEmpty())
        return fail(QStringLiteral("请选择报备的项目!"));
    for (const QJsonValue &value : qAsConst(contacts)) {
        const QJsonObject contact = value.toObject();
        if (contact.value(QStringLiteral("name")).toString().isEmpty())
            return fail(QStringLiteral("联系人姓名不能为空"));
        if (contact.value(QStringLiteral("phone")).toString().size() != 11)
            return fail(QStringLiteral("联系人号码不等于11位"));
    }
    const QString from = baobei::viewingTimeOf(m_from);
    const QString to = baobei::viewingTimeOf(m_to);
    QString problem = baobei::viewingWindowError(from, to);
    if (problem.isEmpty())
        problem = baobei::downPaymentError(m_ratio->text());
    if (!problem.isEmpty())
        return fail(problem);
    return QMap<QString, QString>{
        {"xiangmu", ids},
        {"clientinfo", QString::fromUtf8(QJsonDocument(contacts).toJson(QJsonDocument::Compact))},
        {"staffid", QString::number(m_reporter.value(QStringLiteral("id")).toInt())},
        {"kanfang1", from},
        {"kanfang2", to},
        {"shoutao", baobei::chosenText(m_first)},
        {"huji", baobei::chosenText(m_huji)},
        {"shebao", baobei::chosenText(m_shebao)},
        {"hunyin", baobei::chosenText(m_hunyin)},
        {"fukuanfangshi", baobei::chosenText(m_pay)},
        {"shoufu", m_ratio->text()},
        {"zhengxin", m_zhengxin->toPlainText()},
        {"yinhangliushui", m_bank->toPlainText()},
        {"remark", m_remark->toPlainText()}};
}

void BaoBeiAddWidget::submitDataClick()
{
    QString warning;
    const QMap<QString, QString> form = collect(&warning);
    if (form.isEmpty()) {
        showWarning(warning);
        return;
    }
    baobei::postReportForm(this, api::nhbaobei_baobeiadd, FormBody::fromMap(form), QStringLiteral("添加报备成功！"),
                           [this] { emit addSuccess(); });
}
