#include "HouseNoticeSetWidget.h"

#include "core/JsonFields.h"
#include "core/NumberText.h"

#include "core/GlobalHelpers.h"

#include "widgets/requests/FormSender.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/FieldRefusal.h"
#include "widgets/popups/RangeWarning.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/QProgressIndicator.h"

#include "core/ApiPaths.h"
#include "core/FieldRules.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseMessage_SqlTable.h"
#include "widgets/controls/NumberInput.h"
#include "core/JoinedList.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Between the title and the chips of the area and keyword rows.
constexpr int kChipRowSpacing = 6;
constexpr int kMaxKeywordLength = 6;

QList<QVariantMap> chips(const QString &joined)
{
    QList<QVariantMap> list;
    for (const QString &part : joined.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list << QVariantMap{{QStringLiteral("title"), part}};
    return list;
}

QString joinedTitles(const ApplicationItemChooseView *view)
{
    QStringList titles;
    for (const QVariantMap &item : view->getItemList())
        titles << jsonfields::text(item.value(QStringLiteral("title")));
    return joinedlist::join(titles);
}

} // namespace

QString HouseNoticeSetWidget::boundText(double value)
{
    // Up to four decimals, as the fields take them: 999999.5 stays 999999.5
    // and 123.4567 stays 123.4567.
    return plainDecimal(value, 4);
}

QString HouseNoticeSetWidget::keywordProblem(const QString &text)
{
    if (fieldrules::isBlank(text))
        return QStringLiteral("请填写关键字");
    if (fieldrules::characterCount(text) > kMaxKeywordLength)
        return QStringLiteral("关键字最大长度不超过6位");
    // Keywords travel joined with ",": one with a comma would come back as two.
    if (joinedlist::holdsSeparator(text))
        return QStringLiteral("关键字不能包含\",\"");
    return QString();
}

HouseNoticeSetWidget::HouseNoticeSetWidget(int type, QWidget *parent)
    : QWidget(parent), noticeType(type)
{
    setObjectName(QStringLiteral("HouseNoticeSetWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(550, 650);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *body = new QWidget(scroll);
    body->setStyleSheet(QStringLiteral("QLabel{font:14px \"微软雅黑\";}"));
    scroll->setWidget(body);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(30, 20, 30, 20);
    layout->setSpacing(18);

    widget_quyu = new QWidget(body);
    widget_quyu->setObjectName(QStringLiteral("widget_quyu"));
    widget_quyu->setMinimumHeight(35);
    auto *areaRow = new QHBoxLayout(widget_quyu);
    areaRow->setContentsMargins(0, 0, 0, 0);
    areaRow->setSpacing(kChipRowSpacing);
    quYuToolButton = new QToolButton(widget_quyu);
    quYuToolButton->setObjectName(QStringLiteral("quYuToolButton"));
    quYuToolButton->setText(QStringLiteral(" 区域范围"));
    quYuToolButton->setFixedWidth(90);
    quYuToolButton->setCursor(Qt::PointingHandCursor);
    quYuToolButton->setStyleSheet(QStringLiteral("QToolButton{border:none;color:rgb(24,135,240);font:14px;}"));
    quYuWidget = new ApplicationItemChooseView(widget_quyu);
    quYuWidget->setObjectName(QStringLiteral("quYuWidget"));
    quYuWidget->setStyleSheet(QStringLiteral("#quYuWidget{border:1px solid rgb(220,220,220);}"));
    areaRow->addWidget(quYuToolButton, 0, Qt::AlignTop);
    areaRow->addWidget(quYuWidget, 1);
    layout->addWidget(widget_quyu);

    auto field = [body](const char *name, const QString &placeholder) {
        auto *edit = new QLineEdit(body);
        edit->setObjectName(QLatin1String(name));
        edit->setPlaceholderText(placeholder);
        edit->setMinimumHeight(32);
        return edit;
    };
    auto rangeRow = [&](QLabel *title, QLineEdit *low, QLabel *lowUnit, QLineEdit *high, QLabel *highUnit) {
        auto *row = new QHBoxLayout;
        title->setFixedWidth(90);
        row->addWidget(title);
        row->addWidget(low);
        row->addWidget(lowUnit);
        row->addWidget(new QLabel(QStringLiteral("-"), body));
        row->addWidget(high);
        row->addWidget(highUnit);
        layout->addLayout(row);
    };
    lineEdit_size_up = field("lineEdit_size_up", QStringLiteral("最小面积"));
    lineEdit_size_down = field("lineEdit_size_down", QStringLiteral("最大面积"));
    rangeRow(new QLabel(QStringLiteral("面积："), body), lineEdit_size_up, new QLabel(QStringLiteral("平"), body),
             lineEdit_size_down, new QLabel(QStringLiteral("平"), body));
    lineEdit_price_up = field("lineEdit_price_up", QStringLiteral("最低价格"));
    lineEdit_price_down = field("lineEdit_price_down", QStringLiteral("最高价格"));
    label_priceTitle = new QLabel(QStringLiteral("价格："), body);
    label_priceTitle->setObjectName(QStringLiteral("label_priceTitle"));
    label_priceUnit_first = new QLabel(QStringLiteral("万"), body);
    label_priceUnit_first->setObjectName(QStringLiteral("label_priceUnit_first"));
    label_priceUnit_second = new QLabel(QStringLiteral("万"), body);
    label_priceUnit_second->setObjectName(QStringLiteral("label_priceUnit_second"));
    rangeRow(label_priceTitle, lineEdit_price_up, label_priceUnit_first, lineEdit_price_down, label_priceUnit_second);
    lineEdit_floor_up = field("lineEdit_floor_up", QStringLiteral("最低楼层"));
    lineEdit_floor_down = field("lineEdit_floor_down", QStringLiteral("最高楼层"));
    rangeRow(new QLabel(QStringLiteral("楼层："), body), lineEdit_floor_up, new QLabel(QStringLiteral("层"), body),
             lineEdit_floor_down, new QLabel(QStringLiteral("层"), body));

    // Spaced as the area row (not with the form's 18 pixels between rows),
    // so the keyword chips start where the area chips do, level with the
    // title.
    auto *keywordRow = new QHBoxLayout;
    keywordRow->setSpacing(kChipRowSpacing);
    auto *keywordLeft = new QVBoxLayout;
    auto *keywordLabel = new QLabel(QStringLiteral("关键字："), body);
    keywordLabel->setFixedWidth(90);
    pushButton_addKeyWord = new QPushButton(QStringLiteral("添加>"), body);
    pushButton_addKeyWord->setObjectName(QStringLiteral("pushButton_addKeyWord"));
    pushButton_addKeyWord->setFixedHeight(30);
    pushButton_addKeyWord->setCursor(Qt::PointingHandCursor);
    pushButton_addKeyWord->setStyleSheet(QStringLiteral("QPushButton{border:none;color:rgb(24,135,240);text-align:left;}"));
    keywordLeft->addWidget(keywordLabel);
    keywordLeft->addWidget(pushButton_addKeyWord);
    keywordLeft->addStretch();
    keyWordWidget = new ApplicationItemChooseView(body);
    keyWordWidget->setObjectName(QStringLiteral("keyWordWidget"));
    keywordRow->addLayout(keywordLeft);
    keywordRow->addWidget(keyWordWidget, 1, Qt::AlignTop);
    layout->addLayout(keywordRow);
    layout->addStretch();

    submitButton = new QPushButton(QStringLiteral("保存"), body);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    // Centred in its row, a button takes only the width it asks for: it is
    // given the whole 210 the form allows.
    submitButton->setFixedSize(210, 40);
    submitButton->setCursor(Qt::PointingHandCursor);
    submitButton->setStyleSheet(QStringLiteral("QPushButton{background:rgb(24,135,240);color:white;border-radius:5px;"
                                               "font:15px \"微软雅黑\";}"));
    layout->addWidget(submitButton, 0, Qt::AlignHCenter);

    if (noticeType == 4 || noticeType == 6) {
        label_priceTitle->setText(QStringLiteral("月租："));
        label_priceUnit_first->setText(QStringLiteral("元/月"));
        label_priceUnit_second->setText(QStringLiteral("元/月"));
    }
    downloadData();

    auto *dictionary = new BaseMessage_SqlTable(this);
    QVariantMap row;
    if (noticeType >= 3 && noticeType <= 6) {
        for (QVariantMap area : dictionary->getCloudArea(row)) {
            area.insert(QStringLiteral("name"), jsonfields::text(area.value(QStringLiteral("title"))));
            areaList << area;
        }
    } else {
        areaList = dictionary->getAreaList(row);
    }
    dictionary->deleteLater();

    for (QLineEdit *edit : {lineEdit_size_up, lineEdit_size_down, lineEdit_price_up, lineEdit_price_down})
        acceptDecimals(edit);
    for (QLineEdit *edit : {lineEdit_floor_up, lineEdit_floor_down})
        acceptCounts(edit);

    connect(quYuWidget, &ApplicationItemChooseView::heightChange, this,
            [this](int height) { widget_quyu->setMinimumHeight(qMax(40, height)); });
    connect(quYuToolButton, &QToolButton::clicked, this, &HouseNoticeSetWidget::deal_addQuyu);
    connect(quYuWidget, &ApplicationItemChooseView::click, this, &HouseNoticeSetWidget::deal_addQuyu);
    quYuWidget->setPickerButton(quYuToolButton);
    connect(pushButton_addKeyWord, &QPushButton::clicked, this, &HouseNoticeSetWidget::addKeyWord);
    connect(submitButton, &QPushButton::clicked, this, &HouseNoticeSetWidget::submitData);
}

HouseNoticeSetWidget::~HouseNoticeSetWidget() = default;

HouseNoticeSetWidget *HouseNoticeSetWidget::openInPopup(QWidget *host, int type, const QString &title)
{
    auto *popup = new CommonAddWidget(host, true);
    popup->resize(550, 650);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *form = new HouseNoticeSetWidget(type, host);
    popup->insertContent(0, form);
    popup->show();
    connect(form, &HouseNoticeSetWidget::setkeyWordSuccess, popup, [popup] {
        popup->closeWidget();
        showTip(QStringLiteral("提醒设置成功！"));
    });
    return form;
}

void HouseNoticeSetWidget::downloadData()
{
    auto *request = new NetRequestObjecet(this);
    QPointer<QProgressIndicator> overlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    connect(request, &NetRequestObjecet::loadSuccess, this, &HouseNoticeSetWidget::deal_data);
    connect(request, &NetRequestObjecet::loadFinish, this, [request, overlay] {
        if (overlay)
            overlay->stopAnimation();
        request->deleteLater();
    });
    request->download(api::app_messagepromptposts, FormBody().add(QStringLiteral("type"), noticeType));
}

void HouseNoticeSetWidget::deal_data(QJsonValue value)
{
    QJsonObject data;
    if (!jsonfields::readRecord(value, &data))
        return;
    quYuWidget->setAddHousePeiTao(chips(jsonfields::text(data.value(QStringLiteral("district")))), 5);
    keyWordWidget->setHouseBookItem(chips(jsonfields::text(data.value(QStringLiteral("keyword")))), 4);
    const QList<QPair<const char *, QLineEdit *>> bounds{
        {"mianjione", lineEdit_size_up}, {"mianjitwo", lineEdit_size_down},
        {"priceone", lineEdit_price_up}, {"pricetwo", lineEdit_price_down}};
    for (const auto &bound : bounds) {
        const QJsonValue v = data.value(QLatin1String(bound.first));
        const QString text = jsonfields::text(v);
        double number = 0;
        if (!text.isEmpty() && numbertext::read(v, &number))
            bound.second->setText(boundText(number));
    }
    for (const auto &bound : QList<QPair<const char *, QLineEdit *>>{{"floorone", lineEdit_floor_up},
                                                                      {"floortwo", lineEdit_floor_down}}) {
        // A floor is a whole number however it is spelt; one that is none,
        // or beyond any building, is shown as no bound.
        double floor = 0;
        if (numbertext::read(data.value(QLatin1String(bound.first)), &floor, 1e6) && floor == std::trunc(floor))
            bound.second->setText(QString::number(qint64(floor)));
    }
}

void HouseNoticeSetWidget::deal_addQuyu()
{
    QStringList names;
    for (const QVariantMap &area : qAsConst(areaList))
        names << jsonfields::text(area.value(QStringLiteral("name")));
    QStringList chosen;
    for (const QVariantMap &item : quYuWidget->getItemList())
        chosen << jsonfields::text(item.value(QStringLiteral("title")));
    auto *picker = new AddTagWidget(this);
    picker->setTagList(names, chosen, 5);
    picker->setTitle(QStringLiteral("选择提醒区域"));
    picker->show();
    connect(picker, &AddTagWidget::backChooseValue, this, [this](const QStringList &list) {
        QList<QVariantMap> items;
        for (const QString &name : list)
            items << QVariantMap{{QStringLiteral("title"), name}};
        quYuWidget->setAddHousePeiTao(items, 5);
    });
}

void HouseNoticeSetWidget::addKeyWord()
{
    auto *popup = new CommonAddWidget(this);
    popup->resize(240, 130);
    popup->showWidget(QStringLiteral("添加关键字"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *input = new AddNewTagWidget(this);
    input->setObjectName(QStringLiteral("keywordInput"));
    popup->insertContent(0, input);
    popup->show();
    // "取消" gives the keyword up, as the pop-up's own close does.
    connect(input, &AddNewTagWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(input, &AddNewTagWidget::sureClick, this, [this, input, popup] {
        const QString text = input->getText();
        if (refuse(fieldRefusal(input, keywordProblem(text))))
            return;
        keyWordWidget->insertHouseBookItemMap(QVariantMap{{QStringLiteral("title"), text}});
        popup->closeWidget();
    });
}

void HouseNoticeSetWidget::submitData()
{
    if (saving)
        return;
    // An alert whose range is upside down could never match a listing.
    // It is put right at its low end.
    const QList<std::tuple<QString, QLineEdit *, QLineEdit *>> ranges{
        {QStringLiteral("面积"), lineEdit_size_up, lineEdit_size_down},
        {label_priceTitle->text().remove(QStringLiteral("：")), lineEdit_price_up, lineEdit_price_down},
        {QStringLiteral("楼层"), lineEdit_floor_up, lineEdit_floor_down}};
    for (const auto &[name, low, high] : ranges) {
        if (warnReversedRange(low, name, low->text(), high->text()))
            return;
    }
    FormBody body;
    body.add(QStringLiteral("type"), noticeType)
        .add(QStringLiteral("keyword"), joinedTitles(keyWordWidget))
        .add(QStringLiteral("district"), joinedTitles(quYuWidget));
    const QList<QPair<const char *, QLineEdit *>> fields{
        {"mianjione", lineEdit_size_up},  {"mianjitwo", lineEdit_size_down}, {"priceone", lineEdit_price_up},
        {"pricetwo", lineEdit_price_down}, {"floorone", lineEdit_floor_up},  {"floortwo", lineEdit_floor_down}};
    for (const auto &field : fields) {
        if (!field.second->text().isEmpty())
            body.add(QLatin1String(field.first), field.second->text());
    }
    // Its failures are told in words of the notice settings.
    auto *request = FormSender(this, &saving).withoutWarning().post(api::app_messagepromptadd, body);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](const QJsonValue &) { emit setkeyWordSuccess(); });
    connect(request, &NetRequestObjecet::loadFail, this, [](int code) {
        if (code == 0)
            showWarning(QStringLiteral("网络异常，提醒设置未保存，请稍后重试！"));
        else if (code != 405 && code != 400)
            showWarning(QStringLiteral("提醒设置未保存（%1），请稍后重试！").arg(code));
    });
}
