#include "BaoBeiFromCustomBookWidget.h"
#include "ui_BaoBeiFromCustomBookWidget.h"

#include "BaoBeiEditWidget.h"
#include "BaoBeiModels.h"

#include "apphost/CustomerOpeners.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/AlertWidget.h"
#include "widgets/CommonAddWidget.h"
#include "widgets/DayWorkChooseSendPeopleWidget.h"
#include "widgets/QProgressIndicator.h"

#include <QDateTime>

BaoBeiFromCustomBookWidget::BaoBeiFromCustomBookWidget(int clientId, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::BaoBeiFromCustomBookWidget)
    , m_clientId(clientId)
{
    ui->setupUi(this);
    connect(ui->label_add_product, &ImageShowLabel::clickLabel, this, &BaoBeiFromCustomBookWidget::addBaoBeiProduct);
    connect(ui->baoBei_productWidget, &ApplicationItemChooseView::click, this,
            &BaoBeiFromCustomBookWidget::addBaoBeiProduct);
    connect(ui->baoBei_productWidget, &ApplicationItemChooseView::deleteItem, this,
            &BaoBeiFromCustomBookWidget::deleteBaoBeiProductItem);
    connect(ui->baoBei_productWidget, &ApplicationItemChooseView::heightChange, this,
            [this](int height) { ui->widget_baoBei->setMinimumHeight(qMax(height, 40)); });
    const QString format = baobei::viewingFormat();
    const QDateTime now = QDateTime::currentDateTime();
    ui->pushButton_seeHouseDate_before->setText(now.toString(format));
    ui->pushButton_seeHouseDate_after->setText(now.addDays(1).toString(format));
    auto start = [this, format] { baobei::chooseViewingTime(this, ui->pushButton_seeHouseDate_before, format); };
    auto end = [this, format] { baobei::chooseViewingTime(this, ui->pushButton_seeHouseDate_after, format); };
    connect(ui->pushButton_seeHouseDate_before, &QPushButton::clicked, this, start);
    connect(ui->pushButton_seeHouseDate_before_right, &QPushButton::clicked, this, start);
    connect(ui->pushButton_seeHouseDate_after, &QPushButton::clicked, this, end);
    connect(ui->pushButton_seeHouseDate_after_right, &QPushButton::clicked, this, end);
    UserMessage_DataSqlTable users;
    const auto user = users.getUserMessage().userinfo;
    m_reporter = QVariantMap{{"name", user.name}, {"id", user.userid}};
    ui->pushButton_baoBei_people->setText(user.name);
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
        chips << QVariantMap{{"id", item.value(QStringLiteral("id")).toInt()},
                             {"title", item.value(QStringLiteral("title"))}};
    ui->baoBei_productWidget->setAddHousePeiTao(chips, 2);
}

void BaoBeiFromCustomBookWidget::deleteBaoBeiProductItem(int id)
{
    if (id <= 0)
        return;
    for (int i = 0; i < m_chosen.size(); ++i) {
        if (m_chosen.at(i).value(QStringLiteral("id")).toInt() == id) {
            m_chosen.removeAt(i);
            return;
        }
    }
}

void BaoBeiFromCustomBookWidget::peopleChoose()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(362, 662);
    popup->showWidget(QStringLiteral("选择报备人"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *picker = new DayWorkChooseSendPeopleWidget(this);
    popup->insertContent(0, picker);
    popup->show();
    connect(picker, &DayWorkChooseSendPeopleWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(picker, &DayWorkChooseSendPeopleWidget::backChooseResult, this, [this](QList<QVariantMap> list) {
        if (list.isEmpty())
            return;
        m_reporter = list.first();
        ui->pushButton_baoBei_people->setText(m_reporter.value(QStringLiteral("name")).toString());
    });
    picker->initChooseData({m_reporter}, true, 0, 0);
}

QMap<QString, QString> BaoBeiFromCustomBookWidget::collect(QString *warning) const
{
    QStringList ids;
    for (const QVariantMap &item : m_chosen) {
        const int id = item.value(QStringLiteral("id")).toInt();
        if (id > 0)
            ids << QString::number(id);
    }
    auto timeOf = [](const QPushButton *button) {
        return button->text() == QStringLiteral("请选择") ? QString() : button->text();
    };
    const QString from = timeOf(ui->pushButton_seeHouseDate_before);
    const QString to = timeOf(ui->pushButton_seeHouseDate_after);
    const QString problem =
        ids.isEmpty() ? QStringLiteral("请选择报备的项目!") : baobei::viewingWindowError(from, to);
    if (!problem.isEmpty()) {
        if (warning)
            *warning = problem;
        return {};
    }
    return QMap<QString, QString>{{"xiangmu", ids.join(QLatin1Char(','))},
                                  {"clientid", QString::number(m_clientId)},
                                  {"staffid", QString::number(m_reporter.value(QStringLiteral("id")).toInt())},
                                  {"kanfang1", from},
                                  {"kanfang2", to}};
}

void BaoBeiFromCustomBookWidget::submitDataClick()
{
    QString warning;
    const QMap<QString, QString> form = collect(&warning);
    if (form.isEmpty()) {
        showWarning(warning);
        return;
    }
    QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFinish, busy, &QProgressIndicator::stopAnimation);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        showTip(QStringLiteral("添加报备成功！"));
        auto *bus = new LocalSocketServerObject(BaoBeiMsg, this);
        bus->sendMessage(QStringLiteral("refresh_baobei"));
        emit addSuccess();
    });
    request->download(api::nhbaobei_clientbaobeiadd, FormBody::fromMap(form));
}
