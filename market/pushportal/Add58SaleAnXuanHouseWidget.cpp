/*
 * Runs the form that adds a house-book listing to the portal's company library or modifies a
 * record already there. It is filled by setHouseData for an addition or setDetailData for a
 * modify, and the validity of detailData.id later decides which request goes out. Widgets hold the
 * typed values, inputContent holds the chosen estate, and three lists hold the photos by kind.
 * getInputContent gathers these before each check and each send, and refusal judges the result. A
 * submit passes through refusal, requestFields and FormSender, and a success ends in a refresh
 * message and operateSuccess.
 */
#include "Add58SaleAnXuanHouseWidget.h"
#include "core/NumberText.h"
#include "core/JsonFields.h"
#include "ui_Add58SaleAnXuanHouseWidget.h"

#include "Choose58XiaoQuWidget.h"
#include "PortalPopup.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/forms/NumberTexts.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/media/HouseDescribePhotoViews.h"
#include "widgets/media/ShowAdsWidget.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/requests/FormSender.h"
#include "widgets/controls/KeptText.h"
#include "widgets/controls/StoredChoice.h"

#include <limits>
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// At least two decimals and at most the four the fields allow, never an
// exponent: 89.5 gives 89.50, 12345.6789 stays whole.
QString twoOrMoreDecimals(double value)
{
    // Only zeros are added here, no digit is changed: in "89.5" the dot is at index 2 of 4
    // characters, so one digit follows it and one zero is appended. "90" has no dot and becomes
    // "90.00".
    QString text = numbertexts::decimalText(value);
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return text + QStringLiteral(".00");
    while (text.size() - dot - 1 < 2)
        text += QLatin1Char('0');
    return text;
}

// Whole yuan in ten thousand yuan with two to four decimals, exactly.
QString wanOfYuan(qint64 yuan)
{
    // The sign is split off first, so that a small negative amount keeps it: -500 yuan gives
    // "-0.05", whereas -500 / 10000 alone is 0 and would lose the minus.
    const QString sign = yuan < 0 ? QStringLiteral("-") : QString();
    const qint64 v = qAbs(yuan);
    // Padding the remainder to four digits keeps its place value: 1230500 yuan leaves 500, written
    // "0500", and dropping zeros down to two digits gives "123.05".
    QString fraction = QStringLiteral("%1").arg(v % 10000, 4, 10, QLatin1Char('0'));
    while (fraction.size() > 2 && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return QStringLiteral("%1%2.%3").arg(sign).arg(v / 10000).arg(fraction);
}

// The day a date button names. The chooser writes "yyyy-MM-dd"; a date
// taken over from a portal record may come with slashes or a time of day,
// and is still the same day rather than none (which would drop it from a
// modify the user never touched it in).
QDate dateOfText(const QString &text)
{
    // A time of day is matched but not captured, so "2024/3/5 10:20" gives 5 March 2024. The
    // anchors refuse any other text, such as 请选择, and QDate turns an impossible day like
    // 2024-02-30 into an invalid date.
    static const QRegularExpression day(QStringLiteral("^\\s*(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})(?:[ T]\\d{1,2}:\\d{2}(?::\\d{2})?)?\\s*$"));
    const QRegularExpressionMatch m = day.match(text);
    return m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
}

// The button's text is the stored value of a date field. The placeholder and an unreadable text
// both mean no date and give -1; a real day gives its midnight in local time, so the number
// depends on the time zone set on this computer.
qint64 millisOfDate(const QString &text)
{
    if (text == QStringLiteral("请选择"))
        return -1;
    const QDate date = dateOfText(text);
    if (!date.isValid())
        return -1;
    return QDateTime(date, QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch();
}

// A text outside known leaves the box at its present selection. setHouseData relies on this for
// house-book words that the box has no entry for.
void setByText(QComboBox *box, const QString &text, const QStringList &known)
{
    if (known.contains(text))
        box->setCurrentText(text);
}

// The portal's tags ({"text", "value"}), as the list or its JSON text, as
// the items of a tag list: its title and its id.
QList<QVariantMap> tagItems(const QJsonValue &tags)
{
    QList<QVariantMap> items;
    for (const QJsonValue &v : jsonfields::list(tags)) {
        // Entries that are no objects are dropped here, but an object without a text still yields
        // an item with an empty title. dealHousetags filters those out before it offers the tags.
        if (!v.isObject())
            continue;
        const QJsonObject o = v.toObject();
        items << QVariantMap{{QStringLiteral("title"), jsonfields::text(o.value(QStringLiteral("text")))},
                             {QStringLiteral("id"), jsonfields::number(o.value(QStringLiteral("value")))}};
    }
    return items;
}

} // namespace

Add58SaleAnXuanHouseWidget::Add58SaleAnXuanHouseWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Add58SaleAnXuanHouseWidget)
{
    // setupUi has to come first, since the calls below reach into ui. The tags are only requested
    // during construction and arrive later through dealHousetags, so the form can be filled in
    // meanwhile, apart from choosing house tags.
    ui->setupUi(this);
    ui->label_tip->hide();
    baseinit();
    checkInit();
    connect(ui->pushButton_xiaoqu, &QPushButton::clicked, this, &Add58SaleAnXuanHouseWidget::chooseXiaoQu);
    connect(ui->pushButton_certificateRegisterTime, &QPushButton::clicked, this, [this] { dateChoose(1); });
    servedByItsField(ui->pushButton_certificateRegisterTime_right, ui->pushButton_certificateRegisterTime);
    // Writing the placeholder back is what clears the date: millisOfDate reads this text and turns
    // the word into -1. A different wording here would have to be changed there too.
    connect(ui->pushButton_certificateRegisterTime_delete, &QPushButton::clicked, this,
            [this] { ui->pushButton_certificateRegisterTime->setText(QStringLiteral("请选择")); });
    connect(ui->pushButton_onSaleTime, &QPushButton::clicked, this, [this] { dateChoose(2); });
    servedByItsField(ui->pushButton_onSaleTime_right, ui->pushButton_onSaleTime);
    connect(ui->pushButton_onSaleTime_delete, &QPushButton::clicked, this,
            [this] { ui->pushButton_onSaleTime->setText(QStringLiteral("请选择")); });
    // The numbers 1, 2 and 3 are the photo kinds used throughout the form: indoor, layout and
    // outdoor. listOf maps them to the lists, and photoJson sends them as the category.
    connect(ui->pushButton_shinei, &QPushButton::clicked, this, [this] { choosePhotos(1); });
    connect(ui->pushButton_huxing, &QPushButton::clicked, this, [this] { choosePhotos(2); });
    connect(ui->pushButton_shiwai, &QPushButton::clicked, this, [this] { choosePhotos(3); });
    downloadHousetag();
    connect(ui->submitButton, &QPushButton::clicked, this, &Add58SaleAnXuanHouseWidget::submitClick);
}

Add58SaleAnXuanHouseWidget::~Add58SaleAnXuanHouseWidget() = default;

void Add58SaleAnXuanHouseWidget::baseinit()
{
    for (CustomComboBox *box :
         {ui->comboBox_loudongdanwei, ui->comboBox_danyuandanwei, ui->comboBox_fangwuleixing,
          ui->comboBox_zhuangxiuqingkuang, ui->comboBox_chaoxiang, ui->comboBox_dianti, ui->comboBox_depreciateMark,
          ui->comboBox_jianzhuxingshi, ui->comboBox_chanquannianxian, ui->comboBox_chanquanleixing,
          ui->comboBox_parkingSpace, ui->comboBox_heating, ui->comboBox_fangbennianxian, ui->comboBox_weiyizhufang,
          ui->comboBox_isyishoufang, ui->comboBox_showingTime}) {
        box->setComboItemHeight(30);
        box->makeComboEditable();
    }
    // Each refusal is said at the field.
    for (QLineEdit *edit : {ui->lineEdit_shi, ui->lineEdit_ting, ui->lineEdit_wei, ui->lineEdit_suozailouceng,
                            ui->lineEdit_zonglouceng, ui->lineEdit_jianzhuniandai, ui->lineEdit_balcony,
                            ui->lineEdit_kitchen})
        acceptWholeNumbers(edit);
    for (QLineEdit *edit : {ui->lineEdit_mianji, ui->lineEdit_taoneimianji, ui->lineEdit_jiage, ui->lineEdit_shoufu,
                            ui->lineEdit_yongjin})
        acceptDecimals(edit);
    // The frame follows the height its tag view reports but does not go below 40: a report of 25
    // gives 40, one of 90 gives 90.
    connect(ui->fushuxinxiWidget, &ApplicationItemChooseView::heightChange, this,
            [this](int h) { ui->widget_fushuxinxi->setMinimumHeight(qMax(h, 40)); });
    connect(ui->fangyuantagWidget, &ApplicationItemChooseView::heightChange, this,
            [this](int h) { ui->widget_house_fangyuantag->setMinimumHeight(qMax(h, 40)); });
    connect(ui->pushButton_fushuxinxi, &QToolButton::clicked, this, &Add58SaleAnXuanHouseWidget::addFuShuMsg);
    connect(ui->fushuxinxiWidget, &ApplicationItemChooseView::click, this, &Add58SaleAnXuanHouseWidget::addFuShuMsg);
    ui->fushuxinxiWidget->setPickerButton(ui->pushButton_fushuxinxi);
    connect(ui->pushButton_fangyuantag, &QToolButton::clicked, this, &Add58SaleAnXuanHouseWidget::addHouseTag);
    connect(ui->fangyuantagWidget, &ApplicationItemChooseView::click, this, &Add58SaleAnXuanHouseWidget::addHouseTag);
    ui->fangyuantagWidget->setPickerButton(ui->pushButton_fangyuantag);
}

void Add58SaleAnXuanHouseWidget::checkInit()
{
    // These signals come from the user's own actions: editingFinished on Enter or loss of focus,
    // activated on a pick from the list. Filling the widgets with setText or setCurrentText in
    // setHouseData and setDetailData therefore sets off no check by itself.
    for (QLineEdit *edit :
         {ui->lineEdit_loudong, ui->lineEdit_danyuan, ui->lineEdit_menpaihao, ui->lineEdit_shi, ui->lineEdit_ting,
          ui->lineEdit_wei, ui->lineEdit_suozailouceng, ui->lineEdit_zonglouceng, ui->lineEdit_mianji,
          ui->lineEdit_taoneimianji, ui->lineEdit_jianzhuniandai, ui->lineEdit_balcony, ui->lineEdit_kitchen,
          ui->lineEdit_certificateNo, ui->lineEdit_jiage, ui->lineEdit_shoufu, ui->lineEdit_yongjin, ui->lineEdit_title})
        connect(edit, &QLineEdit::editingFinished, this, &Add58SaleAnXuanHouseWidget::startCheck);
    // The boxes comboBox_loudongdanwei and comboBox_danyuandanwei are not connected here, so a
    // change in them is read at the next check or at submit.
    for (QComboBox *box :
         {ui->comboBox_fangwuleixing, ui->comboBox_zhuangxiuqingkuang, ui->comboBox_chaoxiang, ui->comboBox_dianti,
          ui->comboBox_depreciateMark, ui->comboBox_jianzhuxingshi, ui->comboBox_heating, ui->comboBox_chanquannianxian,
          ui->comboBox_chanquanleixing, ui->comboBox_parkingSpace, ui->comboBox_fangbennianxian,
          ui->comboBox_weiyizhufang, ui->comboBox_isyishoufang, ui->comboBox_showingTime})
        connect(box, QOverload<int>::of(&QComboBox::activated), this, &Add58SaleAnXuanHouseWidget::startCheck);
    connect(ui->checkBox_have_key, &QCheckBox::clicked, this, &Add58SaleAnXuanHouseWidget::startCheck);
    connect(ui->checkBox_have_clear, &QCheckBox::clicked, this, &Add58SaleAnXuanHouseWidget::startCheck);
}

void Add58SaleAnXuanHouseWidget::setHouseData(HouseMessage_DataSqlTable::HouseMessageData house)
{
    // The copy is needed after the form is filled: choosePhotos uses its id to find the listing's
    // photos, dealHousetags its tags for the preselection, and requestFields its id as houseid.
    houseData = house;
    // The name goes on the button first, because chooseXiaoQu reads it back as the search text.
    // The name alone does not settle the estate: inputContent.xiaoquCode is filled when the user
    // picks an entry and takeEstate runs.
    setLiteralText(ui->pushButton_xiaoqu, house.name);
    chooseXiaoQu();
    ui->lineEdit_loudong->setText(house.buildingNo);
    ui->lineEdit_danyuan->setText(pushportal::portalUnit(house.unitNo));
    ui->lineEdit_menpaihao->setText(house.roomNo);
    ui->lineEdit_shi->setText(QString::number(house.room));
    ui->lineEdit_ting->setText(QString::number(house.hall));
    ui->lineEdit_wei->setText(QString::number(house.huxingwei));
    setByText(ui->comboBox_fangwuleixing, pushportal::portalHouseType(house.housetype),
              {"普通住宅", "别墅", "公寓", "平房", "其他", "新里洋房", "老公房", "四合院", "排屋"});
    setByText(ui->comboBox_zhuangxiuqingkuang, pushportal::portalRenovation(house.renovation),
              {"毛坯", "简单装修", "精装修", "高端装修"});
    setByText(ui->comboBox_chaoxiang, house.toward, {"东", "南", "西", "北", "东南", "东北", "西南", "西北", "南北", "东西"});
    ui->lineEdit_suozailouceng->setText(QString::number(house.floors));
    ui->lineEdit_zonglouceng->setText(QString::number(house.allfloors));
    ui->lineEdit_mianji->setText(twoOrMoreDecimals(house.builtuparea));
    // Only a garage that exists is taken over; a 0 leaves the box as it is instead of choosing a
    // word for it.
    if (house.havegarage != 0)
        ui->comboBox_parkingSpace->setCurrentText(QStringLiteral("有"));
    setByText(ui->comboBox_fangbennianxian, pushportal::portalPropertyYears(house.property), {"满五", "满二", "不满二年"});
    // house.property carries two facts in one text: the box above takes the years from it, and
    // this test picks out the mark 唯一.
    if (house.property.contains(QStringLiteral("唯一")))
        ui->comboBox_weiyizhufang->setCurrentText(QStringLiteral("是"));
    ui->lineEdit_jiage->setText(twoOrMoreDecimals(house.price));
    ui->lineEdit_title->setText(house.title);
    // Written with keepText here and read with keptText in getInputContent, so a change on one
    // side needs the same on the other.
    keepText(ui->textEdit_fangyuanxiangqing, house.describes);
    if (house.havekeys != 0)
        ui->checkBox_have_key->setChecked(true);
}

void Add58SaleAnXuanHouseWidget::setDetailData(AnXuan58HouseDetail_Model::DetailData d)
{
    // A valid d.id kept in detailData is what turns requestFields and submitClick from adding to
    // modifying. The estate goes straight into inputContent, so no search opens as it does in
    // setHouseData, and the stored estate stays unless the user picks another.
    detailData = d;
    inputContent.xiaoquCode = d.xiaoquCode;
    inputContent.xiaoqu = d.xiaoqu;
    inputContent.quyu = d.quyu;
    inputContent.dizhi = d.dizhi;
    setLiteralText(ui->pushButton_xiaoqu, d.xiaoqu);
    ui->lineEdit_loudong->setText(d.loudong);
    ui->lineEdit_danyuan->setText(d.danyuan);
    ui->lineEdit_menpaihao->setText(d.menpaihao);
    // A word a box does not list is kept as an entry of its own, so that a
    // modify leaving the box alone sends it back; a record without one
    // leaves the box empty rather than at its first word.
    const auto showAsStored = [](QComboBox *box, const QString &stored) {
        if (stored.isEmpty())
            box->setCurrentText(stored);
        else
            showStoredChoice(box, stored);
    };
    showAsStored(ui->comboBox_loudongdanwei, d.loudongdanwei);
    showAsStored(ui->comboBox_danyuandanwei, d.danyuandanwei);
    ui->lineEdit_shi->setText(QString::number(d.shi));
    ui->lineEdit_ting->setText(QString::number(d.ting));
    ui->lineEdit_wei->setText(QString::number(d.wei));
    showAsStored(ui->comboBox_fangwuleixing, d.fangwuleixing);
    showAsStored(ui->comboBox_zhuangxiuqingkuang, d.zhuangxiuqingkuang);
    showAsStored(ui->comboBox_chaoxiang, d.chaoxiang);
    ui->lineEdit_suozailouceng->setText(QString::number(d.suozailouceng));
    ui->lineEdit_zonglouceng->setText(QString::number(d.zonglouceng));
    // Stored numbers come back as stored (up to four decimals), so an
    // unchanged modify sends the same values.
    ui->lineEdit_mianji->setText(numbertexts::decimalText(d.mianji));
    // A value of 0 or less leaves the field empty. That matters on the way back, because
    // getInputContent reads an empty field as -1 for none, while a written "0" would count as a
    // figure the user gave.
    if (d.taoneimianji > 0)
        ui->lineEdit_taoneimianji->setText(numbertexts::decimalText(d.taoneimianji));
    ui->lineEdit_jianzhuniandai->setText(QString::number(d.jianzhuniandai));
    showStoredChoice(ui->comboBox_dianti, d.dianti);
    if (d.balcony > 0)
        ui->lineEdit_balcony->setText(QString::number(d.balcony));
    if (d.kitchen > 0)
        ui->lineEdit_kitchen->setText(QString::number(d.kitchen));
    if (!d.certificateRegisterTime.isEmpty())
        ui->pushButton_certificateRegisterTime->setText(d.certificateRegisterTime);
    if (!d.certificateNo.isEmpty())
        ui->lineEdit_certificateNo->setText(d.certificateNo);
    if (!d.onSaleTime.isEmpty())
        ui->pushButton_onSaleTime->setText(d.onSaleTime);
    showStoredChoice(ui->comboBox_depreciateMark, d.depreciateMark);
    showStoredChoice(ui->comboBox_jianzhuxingshi, d.jianzhuxingshi);
    showStoredChoice(ui->comboBox_heating, d.heating);
    showStoredChoice(ui->comboBox_chanquannianxian, d.chanquannianxian);
    showStoredChoice(ui->comboBox_chanquanleixing, d.chanquanleixing);
    showStoredChoice(ui->comboBox_parkingSpace, d.parkingSpace);
    // The stored text is split at commas and empty parts are skipped, so "a,,b" gives two items.
    // The items carry a title and no id, since getInputContent gets the codes from the titles.
    QList<QVariantMap> attached;
    for (const QString &part : d.fushuxinxi.split(QLatin1Char(','), Qt::SkipEmptyParts))
        attached << QVariantMap{{QStringLiteral("title"), part}};
    if (!attached.isEmpty())
        ui->fushuxinxiWidget->setAddHousePeiTao(attached, 4);
    showStoredChoice(ui->comboBox_fangbennianxian, d.fangbennianxian);
    showStoredChoice(ui->comboBox_weiyizhufang, d.weiyizhufang);
    showStoredChoice(ui->comboBox_isyishoufang, d.isyishoufang);
    // The stored price in yuan is exact; the ten-thousand-yuan real is the
    // fallback of a record without it.
    ui->lineEdit_jiage->setText(d.jiage > 0 ? wanOfYuan(d.jiage).remove(QRegularExpression(QStringLiteral("\\.?0+$")))
                                            : numbertexts::decimalText(d.price));
    if (d.shoufu > 0)
        ui->lineEdit_shoufu->setText(wanOfYuan(d.shoufu));
    // The limit differs from that of the down payment: 0 is a real value here and is shown, while
    // -1 stands for none.
    if (d.yongjin > -1)
        ui->lineEdit_yongjin->setText(numbertexts::decimalText(d.yongjin));
    ui->lineEdit_title->setText(d.title);
    if (!d.fangyuanxiangqing.isEmpty())
        keepText(ui->textEdit_fangyuanxiangqing, d.fangyuanxiangqing);
    if (!d.yezhuxintai.isEmpty())
        keepText(ui->textEdit_yezhuxintai, d.yezhuxintai);
    if (!d.fuwujieshao.isEmpty())
        keepText(ui->textEdit_fuwujieshao, d.fuwujieshao);
    // A photo without an address shows nothing and would have the whole
    // modify refused; it is dropped like one of an unknown kind.
    for (const AnXuan58HouseDetail_Model::PhotosItem &p : d.pic) {
        // The kind has to be checked before listOf is called, because listOf would put an unknown
        // number among the outdoor photos. The photos are appended, so the lists are expected to
        // be empty at this point.
        if (p.category >= 1 && p.category <= 3 && !p.url.trimmed().isEmpty())
            listOf(p.category) << ChoosePhotoModel{p.iscover != 0, true, QString(), p.url};
    }
    // Drawing waits until all three lists are filled. loadPhoto makes a first photo the cover when
    // no list has one, and would do so wrongly if the stored cover sat in a list not yet read.
    for (int type = 1; type <= 3; ++type) {
        if (!listOf(type).isEmpty())
            loadPhoto(type);
    }
    // The record names the services by words, while getInputContent sends them as numbers, so the
    // two wordings are tied to the check boxes here.
    if (d.fuwuleixing.contains(QStringLiteral("有钥匙")))
        ui->checkBox_have_key->setChecked(true);
    if (d.fuwuleixing.contains(QStringLiteral("免费保洁")))
        ui->checkBox_have_clear->setChecked(true);
    showStoredChoice(ui->comboBox_showingTime, d.showingTime);
    const QList<QVariantMap> tags = tagItems(QJsonValue(d.fangyuantag));
    if (!tags.isEmpty())
        ui->fangyuantagWidget->setAddHousePeiTao(tags, 5);
}

void Add58SaleAnXuanHouseWidget::startCheck()
{
    // An empty message means nothing is refused, and showErrorMsg then hides the tip, so the same
    // call both raises and clears a complaint.
    showErrorMsg(refusal().message);
}

FieldRefusal Add58SaleAnXuanHouseWidget::refusal()
{
    // The widgets must be read first: firstProblem judges inputContent, which would otherwise
    // still hold what the previous check left in it.
    getInputContent();
    const pushportal::PhotoCounts counts{shineiPhotoList.size(), huxingPhotoList.size(), shiwaiPhotoList.size()};
    // The keys are the names under which firstProblem reports a field, and the values are the
    // widgets that the refusal points at. A newly checked field needs an entry here for its
    // complaint to find its place.
    const QHash<QString, QWidget *> fields{
        {QStringLiteral("xiaoquId"), ui->pushButton_xiaoqu},
        {QStringLiteral("loudong"), ui->lineEdit_loudong},
        {QStringLiteral("danyuan"), ui->lineEdit_danyuan},
        {QStringLiteral("menpaihao"), ui->lineEdit_menpaihao},
        {QStringLiteral("shi"), ui->lineEdit_shi},
        {QStringLiteral("ting"), ui->lineEdit_ting},
        {QStringLiteral("wei"), ui->lineEdit_wei},
        {QStringLiteral("fangwuleixing"), ui->comboBox_fangwuleixing},
        {QStringLiteral("zhuangxiuqingkuang"), ui->comboBox_zhuangxiuqingkuang},
        {QStringLiteral("chaoxiang"), ui->comboBox_chaoxiang},
        {QStringLiteral("zonglouceng"), ui->lineEdit_zonglouceng},
        {QStringLiteral("suozailouceng"), ui->lineEdit_suozailouceng},
        {QStringLiteral("mianji"), ui->lineEdit_mianji},
        {QStringLiteral("taoneimianji"), ui->lineEdit_taoneimianji},
        {QStringLiteral("jianzhuniandai"), ui->lineEdit_jianzhuniandai},
        {QStringLiteral("jiage"), ui->lineEdit_jiage},
        {QStringLiteral("shoufu"), ui->lineEdit_shoufu},
        {QStringLiteral("yongjin"), ui->lineEdit_yongjin},
        {QStringLiteral("title"), ui->lineEdit_title},
        {QStringLiteral("fangyuanxiangqing"), ui->textEdit_fangyuanxiangqing},
        {QStringLiteral("yezhuxintai"), ui->textEdit_yezhuxintai},
        {QStringLiteral("fuwujieshao"), ui->textEdit_fuwujieshao},
        {QStringLiteral("shinei"), ui->pushButton_shinei},
        {QStringLiteral("huxing"), ui->pushButton_huxing},
        {QStringLiteral("shiwai"), ui->pushButton_shiwai},
        {QStringLiteral("fangyuantag"), ui->pushButton_fangyuantag},
        {QStringLiteral("balcony"), ui->lineEdit_balcony},
        {QStringLiteral("kitchen"), ui->lineEdit_kitchen}};
    // Photos and tags are passed as counts because inputContent holds them only as finished JSON
    // text.
    return fieldRefusal(pushportal::firstProblem(inputContent, counts, ui->fangyuantagWidget->getItemList().size(),
                                                 QDate::currentDate().year()),
                        fields);
}

void Add58SaleAnXuanHouseWidget::showErrorMsg(const QString &msg)
{
    if (msg.isEmpty()) {
        ui->label_tip->hide();
        return;
    }
    // The label is given markup to show the icon, so the message is escaped; a "<" in it would
    // otherwise be taken for a tag.
    ui->label_tip->setText(QStringLiteral("<html><head/><body><p><img src=\":/res/icon_alert_error.png\" width=\"12\" "
                                          "height=\"12\"/> %1</p></body></html>")
                               .arg(msg.toHtmlEscaped()));
    ui->label_tip->show();
}

void Add58SaleAnXuanHouseWidget::getInputContent()
{
    // The values are written over those of the last call. xiaoquCode, xiaoqu, quyu and dizhi are
    // left alone, since no input widget holds them; takeEstate and setDetailData are the ones that
    // set them.
    InputContent &in = inputContent;
    in.loudong = ui->lineEdit_loudong->text();
    in.danyuan = ui->lineEdit_danyuan->text();
    in.menpaihao = ui->lineEdit_menpaihao->text();
    in.title = ui->lineEdit_title->text();
    in.certificateNo = ui->lineEdit_certificateNo->text();
    // toInt gives 0 for an empty or unreadable text, so in these six fields an empty entry and a
    // typed 0 look the same to the check.
    in.shi = ui->lineEdit_shi->text().toInt();
    in.ting = ui->lineEdit_ting->text().toInt();
    in.wei = ui->lineEdit_wei->text().toInt();
    in.suozailouceng = ui->lineEdit_suozailouceng->text().toInt();
    in.zonglouceng = ui->lineEdit_zonglouceng->text().toInt();
    in.jianzhuniandai = ui->lineEdit_jianzhuniandai->text().toInt();
    in.mianji = numbertext::valueOr(ui->lineEdit_mianji->text());
    // An empty field is stored as -1, which a typed negative could be mistaken for. The flag tells
    // them apart: an empty text gives -1 with the flag off, "-1" gives -1 with the flag on.
    const QString inner = ui->lineEdit_taoneimianji->text();
    in.taoneimianji = inner.isEmpty() ? -1.0 : numbertext::valueOr(inner);
    in.negativeTaoneimianji = !inner.isEmpty() && in.taoneimianji < 0;
    // Here a typed negative is folded into -1 as well, and only the flag remembers it: "" gives -1
    // with the flag off, "-3" gives -1 with the flag on, "2" gives 2.
    auto count = [](const QString &text, bool *negative) {
        const int n = text.isEmpty() ? -1 : text.toInt();
        *negative = !text.isEmpty() && n < 0;
        return *negative ? -1 : n;
    };
    in.balcony = count(ui->lineEdit_balcony->text(), &in.negativeBalcony);
    in.kitchen = count(ui->lineEdit_kitchen->text(), &in.negativeKitchen);
    // Prices as whole yuan from the typed text: exact and 64 bits wide.
    in.jiage = pushportal::yuanOfWan(ui->lineEdit_jiage->text());
    // Down payment and commission follow the scheme of the inner area: empty is -1 with the flag
    // off, and a negative entry turns the flag on.
    const QString down = ui->lineEdit_shoufu->text();
    in.shoufu = down.isEmpty() ? -1 : pushportal::yuanOfWan(down);
    in.negativeShoufu = !down.isEmpty() && in.shoufu < 0;
    const QString rate = ui->lineEdit_yongjin->text();
    in.yongjin = rate.isEmpty() ? -1.0 : numbertext::valueOr(rate);
    in.negativeYongjin = !rate.isEmpty() && in.yongjin < 0;
    // Each row ties a field to the box that feeds it. The name in it serves twice, as the key
    // under which codeOf looks up the word and as the key in keptWords, so it has to be spelt the
    // way codeOf knows it.
    const QList<QPair<int *, QPair<const char *, QComboBox *>>> choices{
        {&in.loudongdanwei, {"loudongdanwei", ui->comboBox_loudongdanwei}},
        {&in.danyuandanwei, {"danyuandanwei", ui->comboBox_danyuandanwei}},
        {&in.fangwuleixing, {"fangwuleixing", ui->comboBox_fangwuleixing}},
        {&in.zhuangxiuqingkuang, {"zhuangxiuqingkuang", ui->comboBox_zhuangxiuqingkuang}},
        {&in.chaoxiang, {"chaoxiang", ui->comboBox_chaoxiang}},
        {&in.dianti, {"dianti", ui->comboBox_dianti}},
        {&in.depreciateMark, {"depreciateMark", ui->comboBox_depreciateMark}},
        {&in.parkingSpace, {"parkingSpace", ui->comboBox_parkingSpace}},
        {&in.isyishoufang, {"isyishoufang", ui->comboBox_isyishoufang}},
        {&in.weiyizhufang, {"weiyizhufang", ui->comboBox_weiyizhufang}},
        {&in.jianzhuxingshi, {"jianzhuxingshi", ui->comboBox_jianzhuxingshi}},
        {&in.heating, {"heating", ui->comboBox_heating}},
        {&in.chanquannianxian, {"chanquannianxian", ui->comboBox_chanquannianxian}},
        {&in.chanquanleixing, {"chanquanleixing", ui->comboBox_chanquanleixing}},
        {&in.fangbennianxian, {"fangbennianxian", ui->comboBox_fangbennianxian}},
    };
    for (const auto &c : choices) {
        const QString key = QLatin1String(c.second.first);
        const QString text = c.second.second->currentText();
        *c.first = pushportal::codeOf(key, text);
        // The boxes take no typing: a text none of the codes name is a
        // stored word the box was given, and goes back as it came.
        if (*c.first == -1 && !text.isEmpty() && text != QStringLiteral("请选择"))
            in.keptWords.insert(key, text);
    }
    in.showingTime = pushportal::codeOf(QStringLiteral("showingTime"), ui->comboBox_showingTime->currentText());
    if (in.showingTime == -1 && !ui->comboBox_showingTime->currentText().isEmpty()
        && ui->comboBox_showingTime->currentText() != QStringLiteral("请选择"))
        in.keptWords.insert(QStringLiteral("showingTime"), ui->comboBox_showingTime->currentText());
    in.certificateRegisterTime = millisOfDate(ui->pushButton_certificateRegisterTime->text());
    in.onSaleTime = millisOfDate(ui->pushButton_onSaleTime->text());
    in.fangyuanxiangqing = keptText(ui->textEdit_fangyuanxiangqing);
    in.yezhuxintai = keptText(ui->textEdit_yezhuxintai);
    in.fuwujieshao = keptText(ui->textEdit_fuwujieshao);
    QStringList attached;
    for (const QVariantMap &item : ui->fushuxinxiWidget->getItemList())
        attached << jsonfields::text(item.value(QStringLiteral("title")));
    in.fushuxinxi = pushportal::attachedCodes(attached);
    // Cleaning is 1 and the key is 2, joined by a bar: both ticked give "1|2", the key alone gives
    // "2", and neither gives an empty text.
    QStringList services;
    if (ui->checkBox_have_clear->isChecked())
        services << QStringLiteral("1");
    if (ui->checkBox_have_key->isChecked())
        services << QStringLiteral("2");
    in.fuwuleixing = services.join(QLatin1Char('|'));
    in.pic = photoJson();
    in.fangyuantag = tagJson();
}

QString Add58SaleAnXuanHouseWidget::photoJson() const
{
    QJsonArray photos;
    const QList<const QList<ChoosePhotoModel> *> lists{&shineiPhotoList, &huxingPhotoList, &shiwaiPhotoList};
    // The order of the lists fixes the category, as index 0 is sent as "1" for indoor. Reordering
    // them would file the photos under the wrong kind, because each list is known only by its
    // place here.
    for (int kind = 0; kind < 3; ++kind) {
        for (const ChoosePhotoModel &p : *lists.at(kind))
            photos.append(QJsonObject{{"category", QString::number(kind + 1)},
                                      {"iscover", p.isCover ? QStringLiteral("1") : QStringLiteral("0")},
                                      {"url", p.url}});
    }
    // Without photos the result is an empty text and not "[]"; tagJson does the same for tags.
    return photos.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(photos).toJson(QJsonDocument::Compact));
}

QString Add58SaleAnXuanHouseWidget::tagJson() const
{
    QJsonArray tags;
    // The reverse of tagItems: title goes back to text and id to value, so a tag taken from a
    // record returns in the shape it came in.
    for (const QVariantMap &item : ui->fangyuantagWidget->getItemList())
        tags.append(QJsonObject{{"text", jsonfields::text(item.value(QStringLiteral("title")))},
                                {"value", jsonfields::number(item.value(QStringLiteral("id")))}});
    return tags.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(tags).toJson(QJsonDocument::Compact));
}

void Add58SaleAnXuanHouseWidget::chooseXiaoQu()
{
    auto *search = new Choose58XiaoQuWidget(this);
    CommonAddWidget *popup = pushportal::openPopup(this, 400, 600, QStringLiteral("选择小区"), search);
    m_estateSearch = search;
    // The comparison matters when a second search is opened before the first is gone: the late end
    // of the older one must not clear the pointer to the newer one.
    connect(search, &QObject::destroyed, this, [this, search] {
        if (m_estateSearch == search)
            m_estateSearch = nullptr;
    });
    connect(search, &Choose58XiaoQuWidget::chooseItem, this, [this, popup](const QVariantMap &map) {
        popup->closeWidget();
        takeEstate(map);
    });
    // The text is set last, when the slots above are connected, so whatever it sets off in the
    // search already has its receiver.
    search->setText(shownText(ui->pushButton_xiaoqu->text()));
}

void Add58SaleAnXuanHouseWidget::takeEstate(const QVariantMap &map)
{
    // The code is read as a 64-bit whole number, so one beyond the 32-bit range keeps its value.
    // The check at the end of the method updates a complaint about the estate that may still be
    // showing.
    inputContent.xiaoquCode = jsonfields::whole64(map.value(QStringLiteral("xiaoquId")));
    inputContent.xiaoqu = jsonfields::text(map.value(QStringLiteral("name")));
    inputContent.quyu = jsonfields::text(map.value(QStringLiteral("quyu")));
    inputContent.dizhi = jsonfields::text(map.value(QStringLiteral("address")));
    setLiteralText(ui->pushButton_xiaoqu, inputContent.xiaoqu);
    startCheck();
}

void Add58SaleAnXuanHouseWidget::dateChoose(int type)
{
    // Type 1 means the registration date of the certificate; any other number means the sale date.
    QPushButton *button = type == 1 ? ui->pushButton_certificateRegisterTime : ui->pushButton_onSaleTime;
    const QDate start = dateOfText(button->text());
    auto *chooser = new CustomDateChooseWidghet(this);
    CommonAddWidget *popup = pushportal::openPopup(this, 462, 262, QStringLiteral("选择日期"), chooser);
    // When the button holds no readable date, the chooser is left at its own starting day.
    if (start.isValid())
        chooser->setDateTime(QDateTime(start, QTime(0, 0)));
    chooser->setFormat(QStringLiteral("yyyy-MM-dd"));
    // The button's text is the only place the date is kept. The format set above is one that
    // dateOfText can read, so the choice comes back from getInputContent and from the next opening
    // of the chooser.
    connect(chooser, &CustomDateChooseWidghet::resultDate, this, [this, popup, button](const QString &date) {
        popup->closeWidget();
        button->setText(date);
        startCheck();
    });
}

void Add58SaleAnXuanHouseWidget::addFuShuMsg()
{
    QStringList chosen;
    for (const QVariantMap &item : ui->fushuxinxiWidget->getItemList())
        chosen << jsonfields::text(item.value(QStringLiteral("title")));
    auto *picker = new AddTagWidget(this);
    picker->setTagList(pushportal::attachedTitles(), chosen, 5);
    picker->setTitle(QStringLiteral("选择附属信息"));
    picker->show();
    // The picker returns titles only, and no id is added as it is for house tags: attachedCodes
    // works from the titles when the form is read.
    connect(picker, &AddTagWidget::backChooseValue, this, [this](const QStringList &titles) {
        QList<QVariantMap> items;
        for (const QString &title : titles)
            items << QVariantMap{{QStringLiteral("title"), title}};
        ui->fushuxinxiWidget->setAddHousePeiTao(items, 4);
        startCheck();
    });
}

QList<Add58SaleAnXuanHouseWidget::ChoosePhotoModel> &Add58SaleAnXuanHouseWidget::listOf(int type)
{
    // Any type other than 1 and 2 ends at the outdoor list, so callers given a type from elsewhere
    // check it for 1 to 3 first. The reference is to the member itself, and writing through it
    // changes the form's photos.
    return type == 1 ? shineiPhotoList : type == 2 ? huxingPhotoList : shiwaiPhotoList;
}

QList<Add58SaleAnXuanHouseWidget::ChoosePhotoModel> Add58SaleAnXuanHouseWidget::photos(int type) const
{
    // This returns a copy and checks no range: a type outside 1 to 3 gives the outdoor photos,
    // where setPhotos would do nothing.
    return type == 1 ? shineiPhotoList : type == 2 ? huxingPhotoList : shiwaiPhotoList;
}

void Add58SaleAnXuanHouseWidget::setPhotos(int type, const QList<ChoosePhotoModel> &list)
{
    if (type < 1 || type > 3)
        return;
    listOf(type) = list;
    static const QStringList labels{"室内图(%1张)", "户型图(%1张)", "室外图(%1张)"};
    QLabel *label = type == 1 ? ui->label_shinei : type == 2 ? ui->label_huxing : ui->label_shiwai;
    label->setTextFormat(Qt::PlainText);
    // Types count from 1 and the label texts from 0, hence the - 1: type 1 with three photos shows
    // "室内图(3张)".
    label->setText(labels.at(type - 1).arg(list.size()));
    startCheck();
    // The strip must be drawn again after the list is replaced, since its views and their click
    // positions still belong to the old list.
    loadPhoto(type);
}

void Add58SaleAnXuanHouseWidget::choosePhotos(int type)
{
    if (type < 1 || type > 3)
        return;
    // The addresses already used under the other two kinds are handed to the picker as taken. The
    // photos of this kind are not among them; they go in as the current choice.
    QStringList taken;
    for (int other = 1; other <= 3; ++other) {
        if (other == type)
            continue;
        for (const ChoosePhotoModel &p : listOf(other))
            taken << p.url;
    }
    static const QStringList titles{"选择室内图", "选择户型图", "选择户外图"};
    // The house book's listing this portal listing was made from, whole.
    const RecordId listing = houseData.id.isValid() ? houseData.id : detailData.dmhouseid;
    // On an addition houseData.id is valid and wins. In a form filled by setDetailData alone it is
    // the record's dmhouseid that leads to the photos.
    auto *picker = new Choose58PhotosFromHouseBookWidget(listing, this);
    CommonAddWidget *popup = pushportal::openPopup(this, 662, 612, titles.at(type - 1), picker);
    picker->setChooseData(listOf(type), taken);
    connect(picker, &Choose58PhotosFromHouseBookWidget::backChoosePhotos, this,
            [this, popup, type](const QList<ChoosePhotoModel> &list) {
                popup->closeWidget();
                setPhotos(type, list);
            });
}

void Add58SaleAnXuanHouseWidget::loadPhoto(int type)
{
    if (type < 1 || type > 3)
        return;
    QList<ChoosePhotoModel> &list = listOf(type);
    // The cover is looked for across all three kinds, not just in the one being drawn. Only when
    // none has it does the first photo of this kind take it, and an empty kind changes nothing.
    bool anyCover = false;
    for (int kind = 1; kind <= 3; ++kind) {
        for (const ChoosePhotoModel &p : listOf(kind))
            anyCover = anyCover || p.isCover;
    }
    if (!anyCover && !list.isEmpty())
        list.first().isCover = true;
    // The old views go through deleteLater because this can run inside the click signal of one of
    // them, by way of coverSet; deleting at once would destroy the sender while it is still
    // emitting. They are collected before the new views exist, as those have the same parent and
    // would be found too.
    ShowAdsWidget *strip = type == 1 ? ui->widget_photos_shinei : type == 2 ? ui->widget_photos_huxing : ui->widget_photos_shiwai;
    // The strip keeps the views it is given: the old ones go first.
    for (auto *old : strip->findChildren<HouseDescribeItemListView *>())
        old->deleteLater();
    QList<QWidget *> views;
    for (int i = 0; i < list.size(); ++i) {
        auto *view = new HouseDescribeItemListView(strip);
        view->setKeepsAspect(true);
        view->setPhoto(list.at(i).url, 105, 100);
        view->setCoverShown(list.at(i).isCover);
        // The position is captured by value and holds as long as the list is unchanged, which is
        // why a changed list is drawn again. coverSet checks the index against the list all the
        // same.
        connect(view, &HouseDescribeItemListView::coverSetClick, this, [this, i, type] { coverSet(i, type); });
        views << view;
    }
    strip->setItemSpacing(10);
    strip->setAds(views, 5, 2);
}

void Add58SaleAnXuanHouseWidget::coverSet(int index, int type)
{
    if (type < 1 || type > 3 || index < 0 || index >= listOf(type).size())
        return;
    // All marks are written before anything is drawn: type 2 with index 1 leaves only the second
    // layout photo marked. If each kind were drawn within this loop, loadPhoto could find no cover
    // yet and mark a first photo of its own.
    for (int kind = 1; kind <= 3; ++kind) {
        QList<ChoosePhotoModel> &list = listOf(kind);
        for (int i = 0; i < list.size(); ++i)
            list[i].isCover = kind == type && i == index;
    }
    // All three strips are drawn again, because the photo that loses the cover may be of another
    // kind than the one that gains it.
    for (int kind = 1; kind <= 3; ++kind)
        loadPhoto(kind);
}

void Add58SaleAnXuanHouseWidget::downloadHousetag()
{
    // The request removes itself on loadFinish. As a child of the form it also goes when the form
    // is destroyed first.
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &Add58SaleAnXuanHouseWidget::dealHousetags);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::anxuan_gethousetag, QByteArray());
}

void Add58SaleAnXuanHouseWidget::dealHousetags(const QJsonValue &value)
{
    // houseData and detailData are read when the answer arrives, so the form has to be filled
    // before then for the listing's own tags to be chosen; setHouseData itself sets none.
    tagList.clear();
    QList<QVariantMap> chosen;
    for (const QVariantMap &tag : tagItems(value)) {
        // What is no tag (a bare word, a number, a tag without words)
        // would be offered as an empty option.
        const QString title = jsonfields::text(tag.value(QStringLiteral("title")));
        if (title.isEmpty())
            continue;
        tagList << tag;
        if (houseData.tags.contains(title))
            chosen << tag;
    }
    // The record's tags are added without looking for them in the offered list, so one the portal
    // no longer offers stays chosen. They are handed over again, though setDetailData showed them,
    // because this call passes the whole choice.
    chosen << tagItems(QJsonValue(detailData.fangyuantag));
    if (!chosen.isEmpty())
        ui->fangyuantagWidget->setAddHousePeiTao(chosen, 5);
}

void Add58SaleAnXuanHouseWidget::addHouseTag()
{
    // An empty list can mean that the answer is not in yet or that it held no usable tag; either
    // way there is nothing to offer.
    if (tagList.isEmpty()) {
        showWarning(QStringLiteral("房源标签获取中，请稍后点击选择！"));
        return;
    }
    auto *picker = new AddTagWidget(this);
    picker->resize(500, 600);
    // The chosen items go in as maps and not as bare titles, since tagJson later needs the id
    // beside each title.
    picker->setChooseList(tagList, ui->fangyuantagWidget->getItemList(), 5);
    picker->setTitle(QStringLiteral("选择房源标签"));
    picker->show();
    connect(picker, &AddTagWidget::backChooseMapListValue, this, [this](const QList<QVariantMap> &chosen) {
        ui->fangyuantagWidget->setAddHousePeiTao(chosen, 5);
        startCheck();
    });
}

QMap<QString, QString> Add58SaleAnXuanHouseWidget::requestFields()
{
    getInputContent();
    QMap<QString, QString> fields = pushportal::requestFields(inputContent, QDate::currentDate().year());
    // An addition names the house-book listing as houseid, a modify names the portal record as id.
    // The test is the same one submitClick uses to pick the address, and the two have to agree.
    if (!detailData.id.isValid())
        fields.insert(QStringLiteral("houseid"), houseData.id.toString());
    else
        fields.insert(QStringLiteral("id"), detailData.id.toString());
    return fields;
}

void Add58SaleAnXuanHouseWidget::submitClick()
{
    // FormSender is given the address of this flag, and a click that comes while it is set is
    // ignored, so a double click does not send the listing twice.
    if (m_sending)
        return;
    // The whole form is checked once more, because a field the user never entered has set off no
    // check of its own.
    if (refuse(refusal()))
        return;
    // The kind of request is settled once and captured by value below, so the message and the tip
    // match what was sent.
    const bool modify = detailData.id.isValid();
    const QMap<QString, QString> fields = requestFields();
    auto *request = FormSender(this, &m_sending)
                        .post(modify ? api::anxuan_companyhousemodify : api::anxuan_companyhouseadd,
                              FormBody::fromMap(fields));
    // A null request has no signals to connect to, so the method ends here.
    if (!request)
        return;
    // operateSuccess is emitted last, after the message and the tip, so a receiver that closes the
    // form does not cut them off.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, modify] {
        auto *bus = new LocalSocketServerObject(PortalHouseMsg, this);
        bus->sendMessage(modify ? QStringLiteral("refresh_all") : QStringLiteral("refresh_company_house"));
        bus->deleteLater();
        showTip(modify ? QStringLiteral("修改房源信息成功！") : QStringLiteral("添加到公司库成功！"));
        emit operateSuccess();
    });
}
