#include "housebook/HouseBookHighSeperateSetWidget.h"
#include "ui_HouseBookHighSeperateSetWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/JsonFields.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/requests/LoadGate.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/controls/NumberInput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegExpValidator>

namespace {

// Far more photo kinds than there are (six): a bound that only protects memory;
// kinds the page lacks are passed over.
constexpr int kMaxPhotoKindRules = 1000;

// A rule set the page can show whole: the maintainer's rule a record, the
// surveyor's a record whose photo kinds are a list of records. Anything else
// would show as zeros, and "应用" would send them over the stored rules. An
// answer of nothing is a company that never set its rules: the page shows
// none, and the manager may enter the first ones.
bool readableRules(const QJsonValue &value)
{
    if (replyshape::isNothing(value))
        return true;
    if (!value.isObject()
        || !replyshape::hasParts(value, {}, 0, {QStringLiteral("weihuren"), QStringLiteral("shikanren")}))
        return false;
    const QJsonValue photos =
        jsonfields::record(value.toObject().value(QStringLiteral("shikanren"))).value(QStringLiteral("shikancontent"));
    if (photos.isUndefined() || photos.isNull())
        return true;
    bool isList = false;
    const QJsonArray kinds = jsonfields::list(photos, &isList);
    return isList && replyshape::isRowList(kinds, kMaxPhotoKindRules);
}

// Decimal digits as an integer; empty or unconvertible text is 0.
int fieldNumber(const QLineEdit *edit)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

HouseBookHighSeperateSetWidget::HouseBookHighSeperateSetWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::HouseBookHighSeperateSetWidget>())
{
    ui->setupUi(this);
    kindBoxes = {ui->checkBox_huxing_required, ui->checkBox_kitchen_required, ui->checkBox_keting_required,
                 ui->checkBox_woshi_required,  ui->checkBox_weishenjian_required, ui->checkBox_shiwai_required};
    kindGroups = {ui->widget_huxing_count, ui->widget_kitchen_count, ui->widget_keting_count,
                  ui->widget_woshi_count,  ui->widget_weishenjian_count, ui->widget_shiwai_count};
    kindCounts = {ui->lineEdit_huxing_minCount, ui->lineEdit_kitchen_minCount, ui->lineEdit_keting_minCount,
                  ui->lineEdit_woshi_minCount,  ui->lineEdit_weishenjian_minCount, ui->lineEdit_shiwai_minCount};
    const QList<QLineEdit *> rules{ui->lineEdit_follow_days, ui->lineEdit_follow_frequency, ui->lineEdit_call_days,
                                   ui->lineEdit_call_frequency};
    for (QLineEdit *field : rules + kindCounts) {
        acceptDigits(field, kMaxDigits);
    }
    for (int i = 0; i < kindBoxes.size(); ++i) {
        kindCounts.at(i)->setText(QString());
        kindGroups.at(i)->hide();
        connect(kindBoxes.at(i), &QCheckBox::stateChanged, this,
                [this, i](int state) { kindToggled(i + 1, state == Qt::Checked); });
    }
    connect(ui->pushButton_cancle, &QPushButton::clicked, this, &HouseBookHighSeperateSetWidget::closeWidget);
    connect(ui->pushButton_sure, &QPushButton::clicked, this, &HouseBookHighSeperateSetWidget::submitData);
    gate = new LoadGate(this, {ui->pushButton_sure});

    loadRequest = new LatestRequest(this);
    connect(loadRequest, &LatestRequest::succeeded, this, &HouseBookHighSeperateSetWidget::dealData);
    connect(loadRequest, &LatestRequest::failed, this, [](int, const QString &reason) {
        if (!reason.isEmpty())
            showWarning(reason);
    });
    downloadData();
}

HouseBookHighSeperateSetWidget::~HouseBookHighSeperateSetWidget() = default;

void HouseBookHighSeperateSetWidget::kindToggled(int code, bool ticked)
{
    if (ticked) {
        kindGroups.at(code - 1)->show();
    } else {
        kindCounts.at(code - 1)->setText(QStringLiteral("0"));
        kindGroups.at(code - 1)->hide();
    }
}

void HouseBookHighSeperateSetWidget::downloadData()
{
    loadRequest->post(api::fd_getfendanguize, QByteArray());
}

void HouseBookHighSeperateSetWidget::dealData(QJsonValue value)
{
    if (!gate->take(readableRules(value), QStringLiteral("协作规则读取失败，请稍后重试！")))
        return;
    const QJsonObject rules = value.toObject();
    QJsonObject m;
    if (jsonfields::readRecord(rules.value(QStringLiteral("weihuren")), &m)) {
        ui->lineEdit_follow_days->setText(QString::number(jsonfields::number(m.value(QStringLiteral("followdays")))));
        ui->lineEdit_follow_frequency->setText(QString::number(jsonfields::number(m.value(QStringLiteral("followcount")))));
        ui->lineEdit_call_days->setText(QString::number(jsonfields::number(m.value(QStringLiteral("teldays")))));
        ui->lineEdit_call_frequency->setText(QString::number(jsonfields::number(m.value(QStringLiteral("telcount")))));
    }
    const QJsonValue photos = jsonfields::record(rules.value(QStringLiteral("shikanren"))).value(QStringLiteral("shikancontent"));
    for (const QJsonValue &element : jsonfields::list(photos)) {
        const QJsonObject photo = element.toObject();
        const int type = jsonfields::number(photo.value(QStringLiteral("type")));
        if (type < 1 || type > 6)
            continue;
        kindBoxes.at(type - 1)->setChecked(jsonfields::flag(photo.value(QStringLiteral("choose"))));
        kindCounts.at(type - 1)->setText(QString::number(jsonfields::number(photo.value(QStringLiteral("count")))));
    }
}

void HouseBookHighSeperateSetWidget::submitData()
{
    if (!gate->isOpen() || submitting)
        return;
    QJsonArray photos;
    for (int i = 0; i < 6; ++i) {
        photos.append(QJsonObject{{"choose", kindBoxes.at(i)->isChecked()}, {"count", fieldNumber(kindCounts.at(i))},
                                  {"type", i + 1}});
    }
    QMap<QString, QString> fields;
    fields.insert(QStringLiteral("followdays"), QString::number(fieldNumber(ui->lineEdit_follow_days)));
    fields.insert(QStringLiteral("followcount"), QString::number(fieldNumber(ui->lineEdit_follow_frequency)));
    fields.insert(QStringLiteral("teldays"), QString::number(fieldNumber(ui->lineEdit_call_days)));
    fields.insert(QStringLiteral("telcount"), QString::number(fieldNumber(ui->lineEdit_call_frequency)));
    fields.insert(QStringLiteral("shikancontent"),
                  QString::fromUtf8(QJsonDocument(photos).toJson(QJsonDocument::Compact)));

    auto *request = FormSender(this, &submitting)
                        .waitWord(QStringLiteral("提交设置中..."))
                        .post(api::fd_fendanguize, FormBody::fromMap(fields));
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        showTip(QStringLiteral("设置成功！"));
    });
}
