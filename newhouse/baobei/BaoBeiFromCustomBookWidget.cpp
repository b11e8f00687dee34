#include "BaoBeiFromCustomBookWidget.h"
#include "widgets/controls/LiteralText.h"
#include "core/JsonFields.h"
#include "ui_BaoBeiFromCustomBookWidget.h"

#include "BaoBeiFormKit.h"
#include "BaoBeiModels.h"

#include "apphost/CustomerOpeners.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "widgets/popups/AlertWidget.h"

#include <QDateTime>

BaoBeiFromCustomBookWidget::BaoBeiFromCustomBookWidget(RecordId clientId, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::BaoBeiFromCustomBookWidget)
    , m_clientId(clientId)
{
    ui->setupUi(this);
    // The scroll area around the fields is no stop of Tab: it shows no focus.
    ui->scrollArea->setFocusPolicy(Qt::NoFocus);
    baobei::wireProjectPicker(ui->label_add_product, ui->baoBei_productWidget, [this] { addBaoBeiProduct(); });
    connect(ui->baoBei_productWidget, &ApplicationItemChooseView::deleteItem, this,
            &BaoBeiFromCustomBookWidget::deleteBaoBeiProductItem);
    connect(ui->baoBei_productWidget, &ApplicationItemChooseView::heightChange, this,
            [this](int height) { ui->widget_baoBei->setMinimumHeight(qMax(height, 40)); });
    const QString format = baobei::viewingFormat();
    const QDateTime now = QDateTime::currentDateTime();
    ui->pushButton_seeHouseDate_before->setText(now.toString(format));
    ui->pushButton_seeHouseDate_after->setText(now.addDays(1).toString(format));
    baobei::wireViewingTimes(this, ui.get(), format);
    m_reporter = baobei::signedInReporter();
    setLiteralText(ui->pushButton_baoBei_people, jsonfields::text(m_reporter.value(QStringLiteral("name"))));
    connect(ui->pushButton_baoBei_people, &QPushButton::clicked, this, &BaoBeiFromCustomBookWidget::peopleChoose);
    connect(ui->pushButton_submit, &QPushButton::clicked, this, &BaoBeiFromCustomBookWidget::submitDataClick);
}

BaoBeiFromCustomBookWidget::~BaoBeiFromCustomBookWidget() = default;

void BaoBeiFromCustomBookWidget::addBaoBeiProduct()
{
    const auto &matcher = customerOpeners().matcher;
    if (!matcher) {
        showWarning(QStringLiteral("项目选择暂不可用"));
        return;
    }
    matcher(this, m_chosen, 3, [this](const QList<QVariantMap> &list) { baoBeiChoose(list); });
}

void BaoBeiFromCustomBookWidget::baoBeiChoose(const QList<QVariantMap> &list)
{
    m_chosen = list;
    QList<QVariantMap> chips;
    for (const QVariantMap &item : list)
        chips << QVariantMap{{"id", RecordId::of(item.value(QStringLiteral("id"))).toVariant()},
                             {"title", item.value(QStringLiteral("title"))}};
    ui->baoBei_productWidget->setAddHousePeiTao(chips, 2);
}

void BaoBeiFromCustomBookWidget::deleteBaoBeiProductItem(RecordId id)
{
    baobei::dropProject(m_chosen, id);
}

void BaoBeiFromCustomBookWidget::peopleChoose()
{
    baobei::chooseReporter(this, &m_reporter, ui->pushButton_baoBei_people);
}

QMap<QString, QString> BaoBeiFromCustomBookWidget::collect(QString *warning, QWidget **field) const
{
    const QString ids = baobei::projectIdsText(m_chosen);
    const QString from = baobei::viewingTimeOf(ui->pushButton_seeHouseDate_before);
    const QString to = baobei::viewingTimeOf(ui->pushButton_seeHouseDate_after);
    const QString problem =
        ids.isEmpty() ? QStringLiteral("请选择报备的项目!") : baobei::viewingWindowError(from, to);
    if (!problem.isEmpty()) {
        if (warning)
            *warning = problem;
        if (field)
            *field = ids.isEmpty() ? ui->baoBei_productWidget : baobei::viewingTimeToMend(ui.get());
        return {};
    }
    return QMap<QString, QString>{{"xiangmu", ids},
                                  {"clientid", m_clientId.toString()},
                                  {"staffid", RecordId::of(m_reporter.value(QStringLiteral("id"))).toString()},
                                  {"kanfang1", from},
                                  {"kanfang2", to}};
}

void BaoBeiFromCustomBookWidget::submitDataClick()
{
    QString warning;
    QWidget *refused = nullptr;
    const QMap<QString, QString> form = collect(&warning, &refused);
    if (form.isEmpty()) {
        warnAt(refused, warning);
        return;
    }
    baobei::postReportForm(this, api::nhbaobei_clientbaobeiadd, FormBody::fromMap(form),
                           QStringLiteral("添加报备成功！"), [this] {
                               auto *bus = new LocalSocketServerObject(BaoBeiMsg, this);
                               bus->sendMessage(QStringLiteral("refresh_baobei"));
                               emit addSuccess();
                           });
}
