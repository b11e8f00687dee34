#include "econtract/AddVisualizationEleContractWidget.h"

#include "econtract/AddElectronicContractWidget.h"
#include "econtract/AddVisualizationEleInputWidget.h"
#include "econtract/EleChoosePrintContractTypeWidget.h"
#include "econtract/PrintCommonObject.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/kit/FormSender.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/media/CustomTextEdit.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kPanelWidth = 462;
constexpr int kPanelHeight = 262;

// The field JSON carried by a field link: Base64 without padding, cut at the
// first zero byte.
QString fieldJsonOfLink(const QUrl &url)
{
    QByteArray text = url.toString().trimmed().toLatin1();
    while (text.size() % 4 != 0)
        text += '=';
    QByteArray bytes = QByteArray::fromBase64(text);
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

} // namespace

AddVisualizationEleContractWidget::AddVisualizationEleContractWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AddVisualizationEleContractWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1010, 841);
    auto *horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("QWidget#widget{background:rgb(230, 230, 230);font:17px \"新宋体\";}"));
    horizontalLayout->addWidget(widget);
    auto *verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setSpacing(15);
    verticalLayout->setContentsMargins(0, 0, 0, 10);

    auto *widget_53 = new QWidget(widget);
    widget_53->setObjectName(QStringLiteral("widget_53"));
    widget_53->setFixedHeight(40);
    widget_53->setAttribute(Qt::WA_StyledBackground);
    widget_53->setStyleSheet(QStringLiteral("QWidget#widget_53{font:13px \"微软雅黑\";background:white;}"));
    auto *horizontalLayout_2 = new QHBoxLayout(widget_53);
    horizontalLayout_2->setContentsMargins(0, 0, 20, 0);
    horizontalLayout_2->addStretch(1);
    pushButton_sure = new QPushButton(QStringLiteral("保存"), widget_53);
    pushButton_sure->setObjectName(QStringLiteral("pushButton_sure"));
    pushButton_sure->setMinimumSize(55, 25);
    pushButton_sure->setMaximumHeight(25);
    pushButton_sure->setCursor(Qt::PointingHandCursor);
    pushButton_sure->setStyleSheet(QStringLiteral(
        "QPushButton{border:none;color:white;background:rgb(52, 133, 234);font:13px \"微软雅黑\";}"));
    pushButton_cancle = new QPushButton(QStringLiteral("取消"), widget_53);
    pushButton_cancle->setObjectName(QStringLiteral("pushButton_cancle"));
    pushButton_cancle->setMinimumSize(55, 25);
    pushButton_cancle->setMaximumHeight(25);
    pushButton_cancle->setCursor(Qt::PointingHandCursor);
    pushButton_cancle->setStyleSheet(QStringLiteral(
        "QPushButton{border:1px solid rgb(212,212,212);color:rgb(60,60,60);background:white;font:13px \"微软雅黑\";}"));
    horizontalLayout_2->addWidget(pushButton_sure);
    horizontalLayout_2->addWidget(pushButton_cancle);
    verticalLayout->addWidget(widget_53);

    auto *widget_2 = new QWidget(widget);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    auto *horizontalLayout_3 = new QHBoxLayout(widget_2);
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    textBrowser = new CustomTextEdit(widget_2);
    textBrowser->setObjectName(QStringLiteral("textBrowser"));
    textBrowser->setFixedWidth(850);
    textBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    textBrowser->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    textBrowser->setCursorWidth(3);
    textBrowser->setOpenLinks(false);
    textBrowser->setStyleSheet(QStringLiteral(
        "QTextEdit{border:none;background:white;padding-left:80px;padding-right:80px;}"
        "QAbstractScrollArea{border:none;}"
        "QScrollBar:vertical{width:8px;background:white;border:none;margin:0px;border-radius:4px;}"
        "QScrollBar::handle:vertical{background:rgb(181, 181, 181);min-height:20px;width:8px;border-radius:4px;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"));
    horizontalLayout_3->addStretch(1);
    horizontalLayout_3->addWidget(textBrowser);
    horizontalLayout_3->addStretch(1);
    verticalLayout->addWidget(widget_2, 1);

    textBrowser->setReadOnly(true);
    connect(textBrowser, &QTextBrowser::anchorClicked, this, &AddVisualizationEleContractWidget::clickItem);
    connect(textBrowser, &CustomTextEdit::urlDowloadEnd, this, &AddVisualizationEleContractWidget::restoreScroll);
    connect(pushButton_sure, &QPushButton::clicked, this, &AddVisualizationEleContractWidget::sureButtonClick);
    connect(pushButton_cancle, &QPushButton::clicked, this, &AddVisualizationEleContractWidget::closeWidget);
}

AddVisualizationEleContractWidget::~AddVisualizationEleContractWidget()
{
    // The panel's pop-up is a window of its own: it goes with the page.
    if (panelFrame)
        panelFrame->deleteLater();
}

void AddVisualizationEleContractWidget::setContractData(const QString &text, int contractType, int box, int id,
                                                        const EleContractList_Model::ListData &row)
{
    html = text;
    type = contractType;
    boxid = box;
    contractId = id;
    record = row;
    QVariantMap map = CustomEleContractData_Model::jsonToMap(row.printcontent);
    auto *engine = new PrintCommonObject(this);
    QList<Data> list = engine->getAllInputFromHTML(html, QList<Data>());
    if (!map.isEmpty() && contractId >= 1)
        list = engine->FillHaveEditDataToHTML(list, map);
    engine->deleteLater();
    updateUI(map, list);
}

QUrl AddVisualizationEleContractWidget::fieldLink(int i) const
{
    if (i < 0 || i >= fields.size())
        return QUrl();
    return QUrl(PrintCommonObject::toBase64Text(fields.at(i).json_txt));
}

void AddVisualizationEleContractWidget::updateUI(QVariantMap map, QList<CustomEleContractData_Model::Data> list)
{
    values = map;
    fields = list;
    keptScroll = textBrowser->verticalScrollBar()->value();
    const QString key = index >= 0 && index < fields.size() ? fields.at(index).key : QString();
    PrintCommonObject engine;
    textBrowser->setHtml(engine.removeCodeHtmlContent(html, values, key));
    restoreScroll();
}

void AddVisualizationEleContractWidget::restoreScroll()
{
    textBrowser->verticalScrollBar()->setValue(keptScroll);
}

void AddVisualizationEleContractWidget::clickItem(QUrl url)
{
    const Data clicked = CustomEleContractData_Model::parseJsonTxt(fieldJsonOfLink(url));
    if (clicked.auto_entry) {
        showTip(QStringLiteral("该项由系统自动填充无需填写！"));
        return;
    }
    int found = -1;
    for (int i = 0; i < fields.size() && found < 0; ++i) {
        if (fields.at(i).addcontent == clicked.addcontent)
            found = i;
    }
    if (found < 0)
        return;
    index = found;
    if (panel)
        panel->sureInput();
    // The finished panel's pop-up closes on its own; it is not this one.
    panel = nullptr;
    panelFrame = nullptr;

    auto *frame = new CommonAddWidget(this, true);
    frame->resize(kPanelWidth, kPanelHeight);
    frame->showWidget(QStringLiteral("null"));
    int width = 0;
    int height = 0;
    QPoint origin;
    // Placed by the window the document is shown in: the filling page has a
    // window of its own at desktop size, and placed by a smaller main window
    // the panel would cover the field it asks for.
    QWidget *main = window();
    if (main) {
        width = main->width();
        height = main->height();
        origin = main->geometry().topLeft();
    }
    frame->move(origin + QPoint(qMax(0, (width - kPanelWidth) / 2), qMax(0, height - kPanelHeight - 100)));
    frame->hideHeadWidget();

    auto *input = new addVisualizationEleInputWidget(this);
    panel = input;
    panelFrame = frame;
    connect(input, &addVisualizationEleInputWidget::closeWidget, frame, &CommonAddWidget::closeWidget);
    connect(input, &addVisualizationEleInputWidget::updateScrollIndex, this, &AddVisualizationEleContractWidget::scrollIndex);
    connect(input, &addVisualizationEleInputWidget::updateData, this, &AddVisualizationEleContractWidget::updateUI);
    connect(frame, &CommonAddWidget::hasClose, this, [this, frame] {
        if (panelFrame == frame) {
            panel = nullptr;
            panelFrame = nullptr;
        }
    });
    frame->insertContent(0, input);
    frame->show();
    // The panel is a window of its own: it takes the keyboard, so that what
    // the user types goes to the field it shows rather than to the document.
    frame->activateWindow();
    input->setInputModes(fields, index, values, contractId > 0);
    updateUI(values, fields);
}

void AddVisualizationEleContractWidget::scrollIndex(int i)
{
    if (i < 0 || i >= fields.size())
        return;
    index = i;
    textBrowser->scrollToAnchor(fields.at(i).key);
    QScrollBar *bar = textBrowser->verticalScrollBar();
    if (bar->value() > 100)
        bar->setValue(bar->value() - 100);
}

void AddVisualizationEleContractWidget::sureButtonClick()
{
    // A value typed into the open panel is part of what is saved.
    if (panel) {
        panel->sureInput();
        panel = nullptr;
        panelFrame = nullptr;
    }
    if (contractId > 0 && !AddElectronicContractWidget::userMayModify(record)) {
        showWarning(QStringLiteral("您没有修改此Inkvale的权限，如需修改请联系管理员！"));
        return;
    }
    for (const Data &field : qAsConst(fields)) {
        if (field.addcontent.required && field.addcontent.content.isEmpty()) {
            showWarning(QStringLiteral("有未填写的内容<") + field.addcontent.name + QStringLiteral(">"));
            return;
        }
    }
    FormBody body;
    body.add(QStringLiteral("content"), QString())
        .add(QStringLiteral("printcontent"), CustomEleContractData_Model::mapToJsonText(values));
    if (contractId > 0)
        body.add(QStringLiteral("id"), contractId);
    else
        body.add(QStringLiteral("type"), type).add(QStringLiteral("boxid"), boxid);
    auto *request =
        FormSender(this).once().keepRequest().post(contractId > 0 ? api::itcontract_modify : api::itcontract_add, body);
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, &AddVisualizationEleContractWidget::submitSuccess);
}

void AddVisualizationEleContractWidget::submitSuccess(QJsonValue value)
{
    if (value.isObject()) {
        const EleContractList_Model::ListData row = EleContractList_Model::ListData::fromMap(value.toObject().toVariantMap());
        auto *chooser = new EleChoosePrintContractTypeWidget(nullptr);
        chooser->setContractData(row);
    }
    if (contractId > 0)
        emit editSuccess();
    else
        emit addSuccess();
}
