#include "econtract/AddVisualizationEleContractWidget.h"
#include "ui_AddVisualizationEleContractWidget.h"

#include "econtract/AddElectronicContractWidget.h"
#include "econtract/AddVisualizationEleInputWidget.h"
#include "econtract/EleChoosePrintContractTypeWidget.h"
#include "econtract/PrintCommonObject.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/FormSender.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/FieldRefusal.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/keyboard/TypedWork.h"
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

// What the user gave each field (a field's derived forms, such as a price
// in words, follow from it; a field stepped past without typing is carried
// over as nothing given).
QStringList givenContents(const QList<CustomEleContractData_Model::Data> &list)
{
    QStringList given;
    given.reserve(list.size());
    for (const CustomEleContractData_Model::Data &field : list)
        given << field.addcontent.content;
    return given;
}

} // namespace

AddVisualizationEleContractWidget::AddVisualizationEleContractWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AddVisualizationEleContractWidget>())
{
    ui->setupUi(this);
    textBrowser = ui->textBrowser;
    pushButton_sure = ui->pushButton_sure;
    pushButton_cancle = ui->pushButton_cancle;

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

void AddVisualizationEleContractWidget::setContractData(const QString &text, int contractType, RecordId box, RecordId id,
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
    if (!map.isEmpty() && contractId.isValid())
        list = engine->FillHaveEditDataToHTML(list, map);
    engine->deleteLater();
    openedContents = givenContents(list);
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
    markTypedWork(this, givenContents(fields) != openedContents);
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
    openPanelAt(found);
}

void AddVisualizationEleContractWidget::openPanelAt(int found)
{
    if (found < 0 || found >= fields.size())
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
    input->setInputModes(fields, index, values, contractId.isValid());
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
    if (contractId.isValid() && !AddElectronicContractWidget::userMayModify(record)) {
        showWarning(QStringLiteral("您没有修改此Inkvale的权限，如需修改请联系管理员！"));
        return;
    }
    for (int i = 0; i < fields.size(); ++i) {
        const Data &field = fields.at(i);
        const QString problem = field.addcontent.required && field.addcontent.content.isEmpty()
                                    ? QStringLiteral("有未填写的内容<") + field.addcontent.name + QStringLiteral(">")
                                    : AddElectronicContractWidget::moneyProblem(field.addcontent.toMap());
        if (problem.isEmpty())
            continue;
        // The document has no field of its own: the panel opens on the one
        // refused, as a click on it does, and the keyboard is in its input
        // when the warning closes. A field the system fills opens none.
        QWidget *input = nullptr;
        if (!field.auto_entry) {
            openPanelAt(i);
            input = panel ? panel->focusWidget() : nullptr;
        }
        refuse(fieldRefusal(input, problem));
        return;
    }
    FormBody body;
    body.add(QStringLiteral("content"), QString())
        .add(QStringLiteral("printcontent"), CustomEleContractData_Model::mapToJsonText(values));
    if (contractId.isValid())
        body.add(QStringLiteral("id"), contractId);
    else
        body.add(QStringLiteral("type"), type).add(QStringLiteral("boxid"), boxid);
    auto *request =
        FormSender(this).once().keepRequest().post(contractId.isValid() ? api::itcontract_modify : api::itcontract_add, body);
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
    if (contractId.isValid())
        emit editSuccess();
    else
        emit addSuccess();
}
