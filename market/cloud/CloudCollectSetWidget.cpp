#include "CloudCollectSetWidget.h"
#include "widgets/controls/LiteralText.h"
#include "core/JsonFields.h"
#include "ui_CloudCollectSetWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/SettingsRights.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/kit/RightsNotice.h"
#include "widgets/requests/FormSender.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

struct RefreshChoice
{
    const char *text;
    int seconds;
};

const RefreshChoice kChoices[] = {{"不刷新", 0},   {"10秒", 10},    {"1分钟", 60},
                                  {"5分钟", 300}, {"10分钟", 600}, {"30分钟", 1800}};

} // namespace

CloudCollectSetWidget::CloudCollectSetWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CloudCollectSetWidget)
{
    ui->setupUi(this);
    // Every interval names its own unit ("10秒", "1分钟", "不刷新"); the form's
    // " 秒" after the box would read "1分钟 秒".
    ui->label_13->hide();
    ui->comboBox_refresh->makeComboEditable();
    ui->comboBox_refresh->setComboItemHeight(30);
    loadSettings();
    connect(ui->canclePushButton_basic, &QPushButton::clicked, this, [this] { emit closeWidget(); });
    connect(ui->surePushButton_basic, &QPushButton::clicked, this, &CloudCollectSetWidget::submitSet);
    // The settings are the whole company's, and the server takes them from
    // its administrator alone: anyone else sees them as they stand, and why.
    m_mayChange =
        settingsrights::mayChangeCompanySettings(UserMessage_DataSqlTable().getUserMessage().userinfo.ismanager);
    if (!m_mayChange) {
        QList<QWidget *> held{ui->comboBox_refresh, ui->surePushButton_basic};
        for (QCheckBox *box : qAsConst(m_boxes))
            held << box;
        rightsnotice::holdBack(held);
        ui->horizontalLayout_29->insertWidget(0, rightsnotice::makeLine(ui->widget_38, settingsrights::cloudRefusal()));
    }
}

CloudCollectSetWidget::~CloudCollectSetWidget() = default;

int CloudCollectSetWidget::secondsOf(const QString &text)
{
    for (const RefreshChoice &choice : kChoices) {
        if (text == QString::fromUtf8(choice.text))
            return choice.seconds;
    }
    return 0;
}

QString CloudCollectSetWidget::textOf(int seconds)
{
    for (const RefreshChoice &choice : kChoices) {
        if (seconds == choice.seconds)
            return QString::fromUtf8(choice.text);
    }
    return QString::fromUtf8(kChoices[0].text);
}

void CloudCollectSetWidget::loadSettings()
{
    m_boxes.clear();
    BaseMessage_SqlTable base;
    QVariantMap cache;
    // A stored interval below zero means no refresh, as the lists read it; it
    // is shown and saved so, never sent back as a value the server refuses.
    const int stored = qMax(0, base.getCloudRefreshTime(cache));
    m_storedText.clear();
    if (secondsOf(textOf(stored)) == stored) {
        ui->comboBox_refresh->setCurrentText(textOf(stored));
    } else {
        // An interval set elsewhere keeps an entry of its own: a save that
        // leaves the box alone must not turn the refresh off.
        m_storedSeconds = stored;
        m_storedText = stored % 60 == 0 ? QStringLiteral("%1分钟").arg(stored / 60) : QStringLiteral("%1秒").arg(stored);
        ui->comboBox_refresh->addItem(m_storedText);
        ui->comboBox_refresh->setCurrentIndex(ui->comboBox_refresh->count() - 1);
    }
    m_items = base.getCloudArea(cache);
    for (int i = 0; i < m_items.size(); ++i) {
        auto *box = new QCheckBox(ui->areaItemSort);
        setLiteralText(box, jsonfields::text(m_items.at(i).value(QStringLiteral("title"))));
        box->setChecked(jsonfields::flag(m_items.at(i).value(QStringLiteral("choose"))));
        ui->gridLayout->addWidget(box, i / 5, i % 5);
        m_boxes << box;
    }
    // Made after the form: Tab reaches them where they stand, before 取消
    // and 应用, not after.
    chainWhereItStands(ui->areaItemSort);
    ui->widget_area->setMinimumHeight(35 * ((m_items.size() + 4) / 5));
}

void CloudCollectSetWidget::submitSet()
{
    if (m_saving || !m_mayChange)
        return;
    QJsonArray items;
    for (int i = 0; i < m_boxes.size() && i < m_items.size(); ++i) {
        QVariantMap item = m_items.at(i);
        item.insert(QStringLiteral("choose"), m_boxes.at(i)->isChecked());
        items.append(QJsonObject::fromVariantMap(item));
    }
    const QString content = QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact));
    const QString shown = ui->comboBox_refresh->currentText();
    const int seconds = !m_storedText.isEmpty() && shown == m_storedText ? m_storedSeconds : secondsOf(shown);
    auto *request = FormSender(this, &m_saving)
                        .post(api::app_savecloudconfig,
                              FormBody().add(QStringLiteral("time"), seconds).add(QStringLiteral("content"), content).toUtf8());
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, seconds, content] {
        BaseMessage_SqlTable base;
        base.updateValue(QStringLiteral("cloudrefreshtime"), seconds);
        base.updateValue(QStringLiteral("cloudarea"), content);
        emit setSuccess();
    });
}
