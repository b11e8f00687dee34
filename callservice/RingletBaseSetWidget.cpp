/*
 * Shows the company's hidden-number settings as a tree of check boxes and posts them back as four
 * form fields. The constructor starts the download; dealBaseSet checks the reply, stores it
 * locally and ticks the boxes, and submitData sends what formFields reads from them. The gate
 * links the two directions: nothing is posted until a reply has passed through it. Boxes under an
 * unticked parent are hidden and cleared, so what is sent never holds a choice the user cannot
 * see.
 */
#include "RingletBaseSetWidget.h"
#include "widgets/controls/LiteralText.h"
#include "ui_RingletBaseSetWidget.h"


#include "core/ApiPaths.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/LoadGate.h"
#include "widgets/requests/QProgressIndicator.h"
#include "core/FormBody.h"
#include "widgets/requests/FormSender.h"
#include "core/JsonFields.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Nested settings travel as JSON text inside a form field. toJson gives UTF-8 bytes, so they are
// decoded as UTF-8 to keep the Chinese titles whole.
QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Hides row and clears every box in it when parent is clear; shows it otherwise.
void follow(QCheckBox *parent, QWidget *row)
{
    row->setVisible(parent->isChecked());
    if (!parent->isChecked()) {
        // findChildren searches the whole subtree, so boxes in nested layouts or containers are
        // cleared too. Ticking the parent again brings them back unticked; the earlier choices are
        // not remembered.
        for (QCheckBox *box : row->findChildren<QCheckBox *>())
            box->setChecked(false);
    }
}

} // namespace

RingletBaseSetWidget::RingletBaseSetWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::RingletBaseSetWidget)
{
    ui->setupUi(this);
    // Saving waits for the company's settings: an unloaded form holds none.
    gate = new LoadGate(this, {ui->pushButton_sure});
    // Must come after the gate is made, because dealBaseSet uses it without a null check.
    downloadBaseSet();
    connect(ui->pushButton_cancle, &QPushButton::clicked, this, &RingletBaseSetWidget::closeWidget);
    // These connections listen to clicked, which a user's click emits and setChecked does not.
    // Code that sets a parent box must therefore call the matching change method itself, as
    // houseBookChange and dealBaseSet do.
    connect(ui->checkBox_houseBook, &QCheckBox::clicked, this, &RingletBaseSetWidget::houseBookChange);
    connect(ui->checkBox_houseBook_sale, &QCheckBox::clicked, this, &RingletBaseSetWidget::saleHouseChange);
    connect(ui->checkBox_customerBook, &QCheckBox::clicked, this, &RingletBaseSetWidget::cutsomerBookChange);
    connect(ui->checkBox_contractBook, &QCheckBox::clicked, this, &RingletBaseSetWidget::contractBookChange);
    connect(ui->pushButton_sure, &QPushButton::clicked, this, &RingletBaseSetWidget::submitData);
}

RingletBaseSetWidget::~RingletBaseSetWidget() = default;

void RingletBaseSetWidget::houseBookChange()
{
    const bool on = ui->checkBox_houseBook->isChecked();
    ui->widget_houseBook_sale->setVisible(on);
    ui->widget_houseBook_rent->setVisible(on);
    if (!on) {
        ui->checkBox_houseBook_sale->setChecked(false);
        ui->checkBox_houseBook_rent->setChecked(false);
    }
    // Run in both cases. Unticking the sale box above emits no clicked, so without this call
    // grades A to D would stay ticked under a switched-off house book.
    saleHouseChange();
}

void RingletBaseSetWidget::saleHouseChange()
{
    follow(ui->checkBox_houseBook_sale, ui->widget_houseBook_sale_range);
}

void RingletBaseSetWidget::cutsomerBookChange()
{
    follow(ui->checkBox_customerBook, ui->widget_customerBook_range);
}

void RingletBaseSetWidget::contractBookChange()
{
    follow(ui->checkBox_contractBook, ui->widget_contract_range);
}

void RingletBaseSetWidget::downloadBaseSet()
{
    auto *request = new NetRequestObjecet(this);
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    tellLoadFailureOn(this, request);
    // All signals are connected before download is called, so no answer can arrive unheard.
    connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    connect(request, &NetRequestObjecet::loadSuccess, this, &RingletBaseSetWidget::dealBaseSet);
    request->download(api::call_getsetting, QByteArray());

    // The grade captions come from the locally stored house book settings and do not wait for the
    // reply to the request above.
    HouseBookSet_SqlTable set;
    QVariantMap cache = set.readSet();
    const QList<QPair<QCheckBox *, QString>> grades{{ui->checkBox_houseBook_sale_a, QStringLiteral("A")},
                                                   {ui->checkBox_houseBook_sale_b, QStringLiteral("B")},
                                                   {ui->checkBox_houseBook_sale_c, QStringLiteral("C")},
                                                   {ui->checkBox_houseBook_sale_d, QStringLiteral("D")}};
    for (const auto &grade : grades) {
        const QString label = set.getBookSetStateTitles(true, grade.second, cache);
        // For grade A an empty stored title gives "A级", and a title X gives "X(A)", so the letter
        // stays visible either way.
        setLiteralText(grade.first, label.isEmpty() ? QStringLiteral("%1级").arg(grade.second)
                                                    : QStringLiteral("%1(%2)").arg(label, grade.second));
    }
}

void RingletBaseSetWidget::dealBaseSet(QJsonValue value)
{
    // A company that never saved these settings is answered with nothing:
    // the service shows switched off with no record kind chosen, and the
    // manager may save the first settings.
    if (replyshape::isNothing(value))
        value = QJsonObject();
    // Its parts in another shape would show as unticked boxes, and saving
    // them would switch the hidden numbers off.
    QJsonObject setting = jsonfields::record(value);
    // A refused reply returns here, before the stored copy or a single box is touched.
    if (!gate->take(value.isObject()
                    && replyshape::hasParts(value, {}, 0,
                                            {QStringLiteral("housebook"), QStringLiteral("clientbook"),
                                             QStringLiteral("hetong")})
                    && replyshape::hasParts(jsonfields::record(setting.value(QStringLiteral("housebook"))), {}, 0,
                                            {QStringLiteral("sale"), QStringLiteral("rent")})))
        return;
    // The parts kept as records, whichever way they came, for the book
    // pages that read the stored copy.
    const auto keepAsRecord = [](QJsonObject &holder, const QString &key) {
        // Returns the part as a record and writes it back into its holder in that form. When it
        // cannot be read, the holder keeps what came and the caller gets an empty record, whose
        // boxes all end unticked.
        QJsonObject part;
        if (jsonfields::readRecord(holder.value(key), &part))
            holder.insert(key, part);
        return part;
    };
    // The outer part is read first, because sale and rent are looked up inside it.
    QJsonObject house = keepAsRecord(setting, QStringLiteral("housebook"));
    const QJsonObject sale = keepAsRecord(house, QStringLiteral("sale"));
    const QJsonObject rent = keepAsRecord(house, QStringLiteral("rent"));
    // house is a copy, so the converted sale and rent reach setting only by putting it back. An
    // empty one is skipped, which avoids adding a housebook key that the reply did not have.
    if (!house.isEmpty())
        setting.insert(QStringLiteral("housebook"), house);
    const QJsonObject client = keepAsRecord(setting, QStringLiteral("clientbook"));
    const QJsonObject contract = keepAsRecord(setting, QStringLiteral("hetong"));
    // Stored after the conversions above, so that the local copy holds the parts as records.
    BaseMessage_SqlTable().updateValue(QStringLiteral("ringletbaseset"),
                                       BaseSqlObject().mapToJson(setting.toVariantMap()));
    if (jsonfields::flag(setting.value(QStringLiteral("isopen"))))
        ui->radioButton_open->setChecked(true);
    else
        ui->radioButton_close->setChecked(true);
    const auto isSet = [](const QJsonObject &part, const char *key) {
        return jsonfields::flag(part.value(QLatin1String(key)));
    };
    ui->checkBox_houseBook->setChecked(isSet(house, "choose"));
    ui->checkBox_houseBook_sale->setChecked(isSet(sale, "choose"));
    ui->checkBox_houseBook_sale_a->setChecked(isSet(sale, "A"));
    ui->checkBox_houseBook_sale_b->setChecked(isSet(sale, "B"));
    ui->checkBox_houseBook_sale_c->setChecked(isSet(sale, "C"));
    ui->checkBox_houseBook_sale_d->setChecked(isSet(sale, "D"));
    ui->checkBox_houseBook_rent->setChecked(isSet(rent, "choose"));
    ui->checkBox_customerBook->setChecked(isSet(client, "choose"));
    ui->checkBox_customerBook_sale->setChecked(isSet(client, "ershoufang"));
    ui->checkBox_customerBook_rent->setChecked(isSet(client, "zufang"));
    ui->checkBox_customerBook_newHouse->setChecked(isSet(client, "xinfang"));
    ui->checkBox_contractBook->setChecked(isSet(contract, "choose"));
    ui->checkBox_contract_sale->setChecked(isSet(contract, "ershoufang"));
    ui->checkBox_contract_rent->setChecked(isSet(contract, "zufang"));
    // Setting the boxes above emitted no clicked, so the rows are shown or hidden here. This runs
    // last because it also clears: a reply with the sale choice off but grade A on ends with A
    // unticked.
    houseBookChange();
    cutsomerBookChange();
    contractBookChange();
}

// isopen goes as "1" or "0", while the boxes go as JSON booleans: with the rent box clear, the
// rent part reads {"choose":false}. The keys must match those dealBaseSet reads, or a saved choice
// would come back unticked.
QMap<QString, QString> RingletBaseSetWidget::formFields() const
{
    const QJsonObject house{
        {"title", QStringLiteral("房源本")},
        {"choose", ui->checkBox_houseBook->isChecked()},
        {"sale", QJsonObject{{"choose", ui->checkBox_houseBook_sale->isChecked()},
                             {"A", ui->checkBox_houseBook_sale_a->isChecked()},
                             {"B", ui->checkBox_houseBook_sale_b->isChecked()},
                             {"C", ui->checkBox_houseBook_sale_c->isChecked()},
                             {"D", ui->checkBox_houseBook_sale_d->isChecked()}}},
        {"rent", QJsonObject{{"choose", ui->checkBox_houseBook_rent->isChecked()}}}};
    const QJsonObject client{{"title", QStringLiteral("客户本")},
                             {"choose", ui->checkBox_customerBook->isChecked()},
                             {"ershoufang", ui->checkBox_customerBook_sale->isChecked()},
                             {"zufang", ui->checkBox_customerBook_rent->isChecked()},
                             {"xinfang", ui->checkBox_customerBook_newHouse->isChecked()}};
    const QJsonObject contract{{"title", QStringLiteral("合同管理")},
                               {"choose", ui->checkBox_contractBook->isChecked()},
                               {"ershoufang", ui->checkBox_contract_sale->isChecked()},
                               {"zufang", ui->checkBox_contract_rent->isChecked()}};
    return {{QStringLiteral("isopen"), ui->radioButton_open->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("housebook"), compact(house)},
            {QStringLiteral("clientbook"), compact(client)},
            {QStringLiteral("hetong"), compact(contract)}};
}

void RingletBaseSetWidget::submitData()
{
    if (!gate->isOpen())
        return;
    // The FormSender is a temporary, so the saving flag it works with is a member that outlives
    // this call. A null result means there is no request to connect to.
    auto *request = FormSender(this, &saving).post(api::call_setting, FormBody::fromMap(formFields()));
    if (!request)
        return;
    // With this as context, the handler is dropped if the page is destroyed before the answer.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        // The local copy follows the server, so the books hide numbers as saved.
        auto *table = new BaseSqlObject;
        // The table object has no parent, so it can outlive the page while it refreshes, and it
        // deletes itself at the end. Connected before the refresh starts, so that even an
        // immediate finish is caught.
        QObject::connect(table, &BaseSqlObject::allLoadFinish, table, &QObject::deleteLater);
        table->updataSqlData(19);
        showTip(QStringLiteral("设置成功！"));
    });
}

// True under the same condition that lets submitData post.
bool RingletBaseSetWidget::isLoaded() const
{
    return gate->isOpen();
}
