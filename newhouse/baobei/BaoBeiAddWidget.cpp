#include "BaoBeiAddWidget.h"
#include "widgets/controls/LiteralText.h"
#include "core/JsonFields.h"
#include "ui_BaoBeiAddWidget.h"

#include "BaoBeiFormKit.h"
#include "BaoBeiModels.h"

#include "apphost/CustomerOpeners.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "widgets/listing/AddLinkPeopleView.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/pickers/CustomPhoneInputWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "widgets/controls/NumberInput.h"

BaoBeiAddWidget::BaoBeiAddWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::BaoBeiAddWidget>())
{
    ui->setupUi(this);
    // The scroll area around the fields is no stop of Tab: it shows no focus.
    ui->scrollArea->setFocusPolicy(Qt::NoFocus);
    setPhoneRule();
    for (CustomComboBox *box : {ui->comboBox_first_house, ui->comboBox_huji, ui->comboBox_shebao,
                                ui->comboBox_hunyin_status, ui->comboBox_pay_way, ui->comboBox_sex})
        box->setComboItemHeight(30);
    // A refused keystroke ("abc" in the ratio) is said under the field.
    acceptDecimals(ui->lineEdit_first_pay_rate);

    connect(ui->pushButton_addPeople, &QPushButton::clicked, this, [this] { addNewLinkPeople(QVariantMap()); });
    baobei::wireProjectPicker(ui->label_add_product, ui->baoBei_productWidget, [this] { addBaoBeiProduct(); });
    connect(ui->baoBei_productWidget, &ApplicationItemChooseView::deleteItem, this,
            &BaoBeiAddWidget::deleteBaoBeiProductItem);
    connect(ui->baoBei_productWidget, &ApplicationItemChooseView::heightChange, this,
            [this](int height) { ui->widget_baoBei->setMinimumHeight(qMax(height, 40)); });

    const QString format = baobei::viewingFormat();
    baobei::wireViewingTimes(this, ui.get(), format);

    m_reporter = baobei::signedInReporter();
    setLiteralText(ui->pushButton_baoBei_people, jsonfields::text(m_reporter.value(QStringLiteral("name"))));
    connect(ui->pushButton_baoBei_people, &QPushButton::clicked, this,
            [this] { baobei::chooseReporter(this, &m_reporter, ui->pushButton_baoBei_people); });
    connect(ui->pushButton_submit, &QPushButton::clicked, this, &BaoBeiAddWidget::submitDataClick);
}

BaoBeiAddWidget::~BaoBeiAddWidget() = default;

CustomPhoneInputWidget *BaoBeiAddWidget::phoneInput() const
{
    return ui->widget_phone;
}

void BaoBeiAddWidget::setPhoneRule()
{
    ui->widget_phone->setBeforeAfter(m_before, m_after);
    // The digit boxes are made anew, after 提交: Tab takes them where they show.
    chainWhereItStands(ui->widget_phone);
}

void BaoBeiAddWidget::addNewLinkPeople(const QVariantMap &map)
{
    const int position = ui->verticalLayout_content->indexOf(ui->widget_phone_next);
    auto *row = new AddLinkPeopleView(this, false);
    row->setPhoneMode(m_before, m_after);
    if (!map.isEmpty())
        row->addLinkPeople(map, false);
    ui->verticalLayout_content->insertWidget(position, row);
    m_contacts << row;
    connect(row, &AddLinkPeopleView::deleteLinkPeople, this, [this, row] {
        ui->verticalLayout_content->removeWidget(row);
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
        chips << QVariantMap{{"id", RecordId::of(item.value(QStringLiteral("id"))).toVariant()},
                             {"title", item.value(QStringLiteral("title"))}};
        const QString rule = QStringLiteral("前%1后%2").arg(jsonfields::number(item.value(QStringLiteral("telbefore"))))
                                 .arg(jsonfields::number(item.value(QStringLiteral("telafter"))));
        if (!rules.contains(rule))
            rules << rule;
    }
    if (rules.size() == 1) {
        const QVariantMap first = list.first();
        m_before = jsonfields::number(first.value(QStringLiteral("telbefore")));
        m_after = jsonfields::number(first.value(QStringLiteral("telafter")));
        m_chosen = list;
        ui->baoBei_productWidget->setAddHousePeiTao(chips, 3);
    } else {
        showWarning(QStringLiteral("您当前选择的项目存在不同的报备规则，请重新选择相同的报备规则的项目！"));
    }
    if (ui->widget_phone->getBefore() == m_before && ui->widget_phone->getAfter() == m_after)
        return;
    // A new rule: the digits typed under the old one may show too much.
    setPhoneRule();
    for (AddLinkPeopleView *row : qAsConst(m_contacts)) {
        ui->verticalLayout_content->removeWidget(row);
        row->deleteLater();
    }
    m_contacts.clear();
}

void BaoBeiAddWidget::deleteBaoBeiProductItem(RecordId id)
{
    baobei::dropProject(m_chosen, id);
}

QMap<QString, QString> BaoBeiAddWidget::collect(QString *warning, QWidget **field) const
{
    auto fail = [warning, field](const QString &text, QWidget *at = nullptr) {
        if (warning)
            *warning = text;
        if (field)
            *field = at;
        return QMap<QString, QString>();
    };
    // The name and phone fields of each contact, in the order of contacts.
    QList<QPair<QWidget *, QWidget *>> contactFields{
        {ui->lineEdit_contractPeople, ui->widget_phone->findChild<QLineEdit *>()}};
    for (AddLinkPeopleView *row : m_contacts)
        contactFields << qMakePair<QWidget *, QWidget *>(row->findChild<QLineEdit *>(QStringLiteral("contactsLineEdit")),
                                                         row->findChild<QLineEdit *>(QStringLiteral("tellineEdit")));
    QJsonArray contacts;
    contacts.append(QJsonObject{{"name", ui->lineEdit_contractPeople->text()},
                                {"sex", ui->comboBox_sex->currentText()},
                                {"phone", ui->widget_phone->getPhone()}});
    for (AddLinkPeopleView *row : m_contacts) {
        // A further contact is read as the row shows it: name, the sex its
        // choice box offers, and the phone masked by the rule in force.
        const QVariantMap contact = row->getAllLinkPeople(1);
        contacts.append(QJsonObject{{"name", jsonfields::text(contact.value(QStringLiteral("name")))},
                                    {"phone", jsonfields::text(contact.value(QStringLiteral("phone")))},
                                    {"sex", jsonfields::text(contact.value(QStringLiteral("sex")))}});
    }
    const QString ids = baobei::projectIdsText(m_chosen);
    if (ids.isEmpty())
        return fail(QStringLiteral("请选择报备的项目!"), ui->baoBei_productWidget);
    for (int i = 0; i < contacts.size(); ++i) {
        const QJsonObject contact = contacts.at(i).toObject();
        const QPair<QWidget *, QWidget *> at = contactFields.value(i);
        // A name of blanks alone is none, as the server holds it.
        if (jsonfields::text(contact.value(QStringLiteral("name"))).trimmed().isEmpty())
            return fail(QStringLiteral("联系人姓名不能为空"), at.first);
        if (jsonfields::text(contact.value(QStringLiteral("phone"))).size() != 11)
            return fail(QStringLiteral("联系人号码不等于11位"), at.second);
    }
    const QString from = baobei::viewingTimeOf(ui->pushButton_seeHouseDate_before);
    const QString to = baobei::viewingTimeOf(ui->pushButton_seeHouseDate_after);
    const QString window = baobei::viewingWindowError(from, to);
    if (!window.isEmpty())
        return fail(window, baobei::viewingTimeToMend(ui.get()));
    const QString downPayment = baobei::downPaymentError(ui->lineEdit_first_pay_rate->text());
    if (!downPayment.isEmpty())
        return fail(downPayment, ui->lineEdit_first_pay_rate);
    QMap<QString, QString> body{
        {"xiangmu", ids},
        {"clientinfo", QString::fromUtf8(QJsonDocument(contacts).toJson(QJsonDocument::Compact))},
        {"staffid", RecordId::of(m_reporter.value(QStringLiteral("id"))).toString()}};
    baobei::addBuyerProfile(body, ui.get(), from, to);
    return body;
}

void BaoBeiAddWidget::submitDataClick()
{
    QString warning;
    QWidget *refused = nullptr;
    const QMap<QString, QString> form = collect(&warning, &refused);
    if (form.isEmpty()) {
        warnAt(refused, warning);
        return;
    }
    baobei::postReportForm(this, api::nhbaobei_baobeiadd, FormBody::fromMap(form), QStringLiteral("添加报备成功！"),
                           [this] { emit addSuccess(); });
}
