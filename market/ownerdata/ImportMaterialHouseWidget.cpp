/*
 * Runs a spreadsheet import from file choice to server reply and keeps the list of earlier batches
 * beside it. importHouse() starts a reader on its own thread; the reader's signals come back to
 * the page, which stores the finished body and posts it once excelData() arrives. The importing
 * flag, the busy overlay, note and the pending body and count belong to one run and are reset when
 * the next starts. A successful post reloads the history, whose reply is checked, kept in
 * batchList and turned into rows. A range picked in a row is posted for that batch alone.
 */
#include "ImportMaterialHouseWidget.h"
#include "core/JsonFields.h"
#include "platform/AppPaths.h"
#include "ui_ImportMaterialHouseHistoryListView.h"
#include "ui_ImportMaterialHouseWidget.h"

#include "ImportExcelDataObjecet.h"
#include "OwnerDataRules.h"

#include "core/ApiPaths.h"
#include "core/ConfigStore.h"
#include "core/FieldRules.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/kit/ListCut.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/kit/VendorSite.h"
#include "widgets/web/MyWeb.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

namespace {

const QString kActiveTab = QStringLiteral("border:0px;background-color: rgb(52, 133, 234);color: rgb(255, 255, 255);");
const QString kIdleTab = QStringLiteral("border:1px solid rgb(212,212,212);color:rgb(80, 80, 80);");

} // namespace

ImportMaterialHouseHistoryListView::ImportMaterialHouseHistoryListView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ImportMaterialHouseHistoryListView)
{
    ui->setupUi(this);
    // Plain text keeps a batch text with something like "<b>" in it shown as typed; the label
    // would otherwise guess whether it holds rich text.
    ui->label_title->setTextFormat(Qt::PlainText);
    ui->comboBox_fanwei->setComboItemHeight(30);
    // activated() fires on a user's pick only, so setData() can preset the range without a change
    // being sent to the server.
    connect(ui->comboBox_fanwei, QOverload<int>::of(&QComboBox::activated), this,
            &ImportMaterialHouseHistoryListView::clickCombobox);
}

// Defined here, where the generated Ui class is complete: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
ImportMaterialHouseHistoryListView::~ImportMaterialHouseHistoryListView() = default;

void ImportMaterialHouseHistoryListView::setData(const QString &text, int fanwei)
{
    ui->label_title->setText(text);
    // A range outside the combo box's entries leaves the current selection as it is.
    if (fanwei >= 0 && fanwei < ui->comboBox_fanwei->count())
        ui->comboBox_fanwei->setCurrentIndex(fanwei);
}

QString ImportMaterialHouseHistoryListView::text() const
{
    return ui->label_title->text();
}

int ImportMaterialHouseHistoryListView::range() const
{
    return ui->comboBox_fanwei->currentIndex();
}

void ImportMaterialHouseHistoryListView::clickCombobox(int index)
{
    // The entry's index is itself the range number sent to the server, so the order of the entries
    // in the form matters.
    emit changeToState(index);
}

ImportMaterialHouseWidget::ImportMaterialHouseWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ImportMaterialHouseWidget)
{
    ui->setupUi(this);
    ui->label_file->setTextFormat(Qt::PlainText);
    ui->label_tip->setTextFormat(Qt::PlainText);
    setCurrentTab(1);
    connect(ui->pushButton_1, &QPushButton::clicked, this, [this] { setCurrentTab(1); });
    connect(ui->pushButton_2, &QPushButton::clicked, this, [this] { setCurrentTab(2); });
    ui->label_tip->hide();
    connect(ui->pushButton_choose, &QPushButton::clicked, this, &ImportMaterialHouseWidget::choosePath);
    connect(ui->pushButton_import, &QPushButton::clicked, this, &ImportMaterialHouseWidget::importHouse);
    connect(ui->label_model, &QLabel::linkActivated, this, &ImportMaterialHouseWidget::downloadModelExcel);
    downloadHistory();
}

ImportMaterialHouseWidget::~ImportMaterialHouseWidget()
{
    // A read still running ends before its thread object goes.
    for (QThread *thread : findChildren<QThread *>()) {
        // quit() only takes effect once the reader's slot has returned to the thread's event loop,
        // so wait() can block the GUI until a long read is through. Destroying a QThread that
        // still runs would abort the program.
        thread->quit();
        thread->wait();
    }
}

QString ImportMaterialHouseWidget::modelAddress()
{
    const QString configured = readConfig(QStringLiteral("ownerdata_model_url")).trimmed();
    // A setting of blanks only counts as unset after trimming. The default is appended without a
    // separator, so pageRootUrl has to bring its own trailing slash.
    return configured.isEmpty() ? pageRootUrl + QStringLiteral("files/zbmodel.xls") : configured;
}

void ImportMaterialHouseWidget::setCurrentTab(int tab)
{
    ui->pushButton_1->setStyleSheet(tab == 1 ? kActiveTab : kIdleTab);
    ui->pushButton_2->setStyleSheet(tab == 2 ? kActiveTab : kIdleTab);
    // The tabs count from 1 and the stacked pages from 0; a value other than 2 shows the first
    // page.
    ui->stackedWidget->setCurrentIndex(tab == 2 ? 1 : 0);
}

void ImportMaterialHouseWidget::downloadModelExcel(const QString &)
{
    // The label's anchor only marks the link; where the model lies is a
    // setting, and only a web address is handed to the browser.
    const QUrl url(modelAddress());
    if (!isWebAddress(url)) {
        showWarning(QStringLiteral("模板下载地址无效！"));
        return;
    }
    MyWeb::openExternally(url);
}

void ImportMaterialHouseWidget::choosePath()
{
    const QString start = AppPaths::pickerStartDir();
    const QString path = QFileDialog::getOpenFileName(this, tr("选取资料盘excel表"), start,
                                                      tr("Excel 文件(*.xls *.xlsx)"));
    // A cancelled dialog returns an empty path, and the earlier choice then stays.
    if (!path.isEmpty())
        setFilePath(path);
}

void ImportMaterialHouseWidget::setFilePath(const QString &path)
{
    excelPath = path;
    // The label shows the bare file name, and importHouse() reads it back from there as the
    // batch's name; the full path is kept for the reader.
    ui->label_file->setText(QFileInfo(path).fileName());
}

void ImportMaterialHouseWidget::importHouse()
{
    // One run at a time: a second reader would write into the same note, pending body and overlay
    // as the first.
    if (importing)
        return;
    ui->label_tip->hide();
    if (excelPath.isEmpty()) {
        warnAt(ui->pushButton_choose, QStringLiteral("请选择要导入的excel表文件！"));
        return;
    }
    importing = true;
    note.clear();
    // A read that accepts no rows sends no batchBody(), so getExcelData() must find these empty
    // then, or it could post rows of an earlier run.
    pendingBody.clear();
    pendingCount = 0;
    busy = QProgressIndicator::showWaitOverlay(this, true, QStringLiteral("获取Excel信息中"));
    // The range is 1 for the store button, 2 for the self button and 0 when neither is checked.
    const int fangwei = ui->radioButton_store->isChecked() ? 1 : ui->radioButton_self->isChecked() ? 2 : 0;
    // Created without a parent, since Qt refuses to move an object that has one to another thread.
    auto *reader = new ImportExcelDataObjecet;
    reader->setExcelPath(excelPath);
    reader->setBatch(ui->label_file->text(), fangwei);
    auto *thread = new QThread(this);
    reader->moveToThread(thread);
    // Started through the signal, so that startGetData() runs on the worker; a direct call would
    // read the workbook on the GUI thread.
    connect(thread, &QThread::started, reader, &ImportExcelDataObjecet::startGetData);
    connect(reader, &ImportExcelDataObjecet::excelData, thread, &QThread::quit);
    connect(reader, &ImportExcelDataObjecet::errorTxt, this, &ImportMaterialHouseWidget::getExcelDataError);
    connect(reader, &ImportExcelDataObjecet::unitNotNumberRows, this, &ImportMaterialHouseWidget::nameTextUnits);
    connect(reader, &ImportExcelDataObjecet::refusedCells, this, &ImportMaterialHouseWidget::nameRefusedCells);
    // With the page as context the lambda runs on the GUI thread. Queued signals from one thread
    // arrive in the order sent, so the body is stored before getExcelData() looks for it.
    connect(reader, &ImportExcelDataObjecet::batchBody, this, [this](const QByteArray &body, int count) {
        pendingBody = body;
        pendingCount = count;
    });
    connect(reader, &ImportExcelDataObjecet::excelData, this, &ImportMaterialHouseWidget::getExcelData);
    // The reader goes with its run; the thread object stays the page's.
    connect(thread, &QThread::finished, reader, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
}

void ImportMaterialHouseWidget::getExcelDataError(const QString &text)
{
    // Only shows the text; the run itself is ended by the excelData() that follows.
    ui->label_tip->setText(text);
    ui->label_tip->show();
}

void ImportMaterialHouseWidget::nameTextUnits(const QList<int> &rows)
{
    QStringList numbers;
    for (int row : rows)
        numbers << QString::number(row);
    const QString units = QStringLiteral("第%1行的单元不是数字，已按0导入，请在导入后修改。").arg(numbers.join(QStringLiteral("、")));
    // Joined to what the run has already noted, so that refused cells and text units both stay
    // readable in the one label.
    note = note.isEmpty() ? units : note + QLatin1Char(' ') + units;
    getExcelDataError(note);
}

void ImportMaterialHouseWidget::nameRefusedCells(const QStringList &cells)
{
    // A sheet of thousands of bad rows names the first few and counts them.
    constexpr int named = 10;
    // With 13 refused cells the first 10 are named and "等13处" follows: the number is the total,
    // not the 3 left out.
    QString which = cells.mid(0, named).join(QStringLiteral("、"));
    if (cells.size() > named)
        which += QStringLiteral("等%1处").arg(cells.size());
    const QString refused =
        QStringLiteral("%1不是录入时能填写的数字（不能为负，最多%2位整数），这些行未导入。")
            .arg(which)
            .arg(fieldrules::decimalWholeDigits);
    note = note.isEmpty() ? refused : note + QLatin1Char(' ') + refused;
    getExcelDataError(note);
}

void ImportMaterialHouseWidget::getExcelData(const QString &)
{
    // The JSON argument is not used; the body made on the worker decides. Without one nothing is
    // posted, so the run ends here, and a message already in the tip label stays.
    if (pendingCount <= 0 || pendingBody.isEmpty()) {
        importing = false;
        if (busy)
            busy->stopAnimation();
        return;
    }
    postBatch(pendingBody, pendingCount);
    pendingBody.clear();
}

void ImportMaterialHouseWidget::postBatch(const QByteArray &body, int)
{
    if (busy)
        busy->setWaitWord(QStringLiteral("导入资料盘中..."));
    // The import's own cover has been on since the workbook was read.
    auto *request = FormSender(this).once().coverOn(nullptr).post(api::zb_exceladd, body);
    if (!request)
        return;
    // The run ends with the request's finish, not its success, so that a failed post also frees
    // the page for another try.
    connect(request, &NetRequestObjecet::loadFinish, this, [this] {
        importing = false;
        if (busy)
            busy->stopAnimation();
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, &ImportMaterialHouseWidget::importHouseSuccess);
    // The page lives as long as the quick entry: its history lists the batch
    // just taken, not only those there were when it opened.
    connect(request, &NetRequestObjecet::loadSuccess, this, &ImportMaterialHouseWidget::downloadHistory);
}

void ImportMaterialHouseWidget::downloadHistory()
{
    auto *overlay = QProgressIndicator::showWaitOverlay(ui->widget_list, false, QString());
    // The overlay may be gone before the reply comes; the guarded pointer then reads as null.
    QPointer<QProgressIndicator> guard(overlay);
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFinish, this, [guard, request] {
        if (guard)
            guard->stopAnimation();
        // Deleted later because the request is still emitting this very signal.
        request->deleteLater();
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, &ImportMaterialHouseWidget::dealHistoryListData);
    request->download(api::zb_recordposts, QByteArray(), false);
}

void ImportMaterialHouseWidget::dealHistoryListData(const QJsonValue &value)
{
    // A batch that names no record could only change the range of record 0:
    // the reply is told and the batches shown stay.
    if (!replyshape::isRowList(value, listcut::maxRowsRead, {replyshape::recordKey()})) {
        tellWrongShapeOn(ui->widget_list);
        return;
    }
    clearRequestFailureOn(ui->widget_list);
    // batchList is replaced only after the shape check, and the rows are rebuilt from it.
    batchList = jsonfields::maps(value);
    loadHistoryList();
}

void ImportMaterialHouseWidget::loadHistoryList()
{
    ui->widget_list->clearItems();
    for (int i = 0; i < batchList.size(); ++i) {
        const QVariantMap &batch = batchList.at(i);
        auto *row = new ImportMaterialHouseHistoryListView(this);
        row->setData(ownerdata::batchText(batch), jsonfields::number(batch.value(QStringLiteral("fanwei"))));
        const RecordId id = RecordId::of(batch.value(QStringLiteral("id")));
        // The row is the connection's context as well as the sender, so the handler goes with the
        // row when the list is rebuilt; the id is captured by value.
        connect(row, &ImportMaterialHouseHistoryListView::changeToState, row,
                [row, id](int state) { sendRowRange(row, id, state); });
        ui->widget_list->addItem(i, row);
    }
}

void ImportMaterialHouseWidget::changeNewState(RecordId id, int state)
{
    // Sent in the page's name, not a row's, so no later pick is followed up here as sendRowRange()
    // does.
    sendRange(this, id, state);
}

void ImportMaterialHouseWidget::sendRange(QWidget *sender, RecordId id, int state)
{
    if (state < 0 || state >= 3)
        return;
    // Each row changes on its own: no cover, and one row's change never
    // waits for another's; a row picked again while its change is out sends
    // nothing more.
    FormSender(sender).coverOn(nullptr).once().post(api::zb_recordmodify, ownerdata::rangeBody(id, state));
}

void ImportMaterialHouseWidget::sendRowRange(ImportMaterialHouseHistoryListView *row, RecordId id, int state)
{
    if (state < 0 || state >= 3)
        return;
    auto *sent = FormSender(row).coverOn(nullptr).once().post(api::zb_recordmodify, ownerdata::rangeBody(id, state));
    // No request came of this pick, so there is no finish to wait for; the handler of the change
    // still out compares the range later.
    if (!sent)
        return;
    // A pick made while this change was out goes after it, so the batch ends
    // at the range its row shows.
    QPointer<ImportMaterialHouseHistoryListView> shown(row);
    // Say 2 is being sent and the user picks 0 meanwhile: at the finish the row shows 0, which
    // differs from 2, so 0 is sent next. When both agree the chain stops.
    connect(sent, &NetRequestObjecet::loadFinish, row, [shown, id, state] {
        if (shown && shown->range() != state)
            sendRowRange(shown, id, shown->range());
    });
}
