#include "shell/FillContentWidget.h"
#include "core/FieldRules.h"

#include "core/JsonFields.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/pickers/ChoosePeopleWidget.h"
#include "platform/AppPaths.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int maxTitleChars = 100;
constexpr int maxTextChars = 10000;
const char *const staffSearchNotice = "staffSearchNotice";

FillContentWidget::FileChooser &fileChooser()
{
    static FillContentWidget::FileChooser chooser;
    return chooser;
}

const char *const boardLabel = "选择留言对象";

QWidget *captionRow(QWidget *parent, const QString &text, QLabel **label = nullptr)
{
    auto *row = new QWidget(parent);
    row->setMaximumHeight(30);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    auto *star = new QLabel(QStringLiteral("*"), row);
    star->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
    layout->addWidget(star);
    auto *caption = new QLabel(text, row);
    caption->setStyleSheet(QStringLiteral("color: rgb(80,80,80);"));
    layout->addWidget(caption);
    layout->addStretch();
    if (label)
        *label = caption;
    return row;
}

QLabel *hint(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: rgb(80,80,80);"));
    return label;
}

} // namespace

void FillContentWidget::setFileChooserForTests(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

FillContentWidget::FillContentWidget(QWidget *parent)
    : QWidget(parent)
{
    buildForm();
    ChooseFileWidget->hide();
    choosePeople->setPopupParent(this);
    connect(choosePeople, &ChoosePeopleWidget::lineTextChange, this, &FillContentWidget::downloadSearch);
    connect(filePushButton, &QPushButton::clicked, this, &FillContentWidget::chooseFile);
    connect(sendBtn, &QPushButton::clicked, this, &FillContentWidget::sureButtonClick);
    connect(deleteFile, &QPushButton::clicked, this, [this]() {
        attachmentPath.clear();
        showNoAttachment();
    });
}

void FillContentWidget::buildForm()
{
    setObjectName(QStringLiteral("FillContentWidget"));
    setStyleSheet(QStringLiteral("QWidget#FillContentWidget{background-color: rgb(255, 255, 255);}"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    // A thin bar needs its handle and arrows styled too: with the width alone
    // the style draws its arrows and handle squeezed into a broken line.
    scrollArea->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical{width:4px;border:0px;background:rgb(255,255,255);margin:0px;}"
        "QScrollBar::handle:vertical{background:rgb(181,181,181);min-height:20px;border-radius:2px;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;border:0px;}"
        "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:none;}"));
    outer->addWidget(scrollArea);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";"));
    auto *layout = new QVBoxLayout(contents);
    layout->setContentsMargins(50, 25, 50, 30);
    layout->setSpacing(6);

    layout->addWidget(captionRow(contents, QStringLiteral("发送范围"), &toLabel));
    toLabel->setObjectName(QStringLiteral("toLabel"));
    choosePeople = new ChoosePeopleWidget(contents);
    choosePeople->setObjectName(QStringLiteral("choosePeople"));
    choosePeople->setMinimumWidth(347);
    choosePeople->setFixedHeight(40);
    layout->addWidget(choosePeople);
    layout->addSpacing(8);

    layout->addWidget(captionRow(contents, QStringLiteral("标题")));
    titleLineEdit = new QLineEdit(contents);
    titleLineEdit->setObjectName(QStringLiteral("titleLineEdit"));
    titleLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    titleLineEdit->setMinimumHeight(32);
    titleLineEdit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    // The server keeps 100 characters of a title and 10 000 of a text: more is
    // refused at the field, not after 发送.
    limitText(titleLineEdit, maxTitleChars, QStringLiteral("标题"));
    layout->addWidget(titleLineEdit);
    layout->addSpacing(8);

    layout->addWidget(captionRow(contents, QStringLiteral("正文")));
    auto *frame = new QWidget(contents);
    frame->setObjectName(QStringLiteral("contentFrame"));
    frame->setMinimumHeight(250);
    frame->setMaximumHeight(400);
    frame->setStyleSheet(QStringLiteral("QWidget#contentFrame{border:1px solid rgb(221,221,221);}"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    contentTextEdit = new QTextEdit(frame);
    contentTextEdit->setObjectName(QStringLiteral("contentTextEdit"));
    contentTextEdit->setAcceptRichText(false);
    contentTextEdit->setFrameShape(QFrame::NoFrame);
    limitText(contentTextEdit, maxTextChars, QStringLiteral("正文"));
    frameLayout->addWidget(contentTextEdit);
    layout->addWidget(frame);
    layout->addSpacing(8);

    layout->addWidget(hint(contents, QStringLiteral("附件")));
    auto *fileRow = new QWidget(contents);
    fileRow->setMinimumHeight(30);
    fileRow->setMaximumHeight(40);
    auto *fileLayout = new QHBoxLayout(fileRow);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    ChooseFileWidget = new QWidget(fileRow);
    ChooseFileWidget->setObjectName(QStringLiteral("ChooseFileWidget"));
    ChooseFileWidget->setMinimumWidth(100);
    auto *chosenLayout = new QHBoxLayout(ChooseFileWidget);
    chosenLayout->setContentsMargins(0, 0, 0, 0);
    chooseFileNameLabel = new QLabel(QStringLiteral("文件名"), ChooseFileWidget);
    chooseFileNameLabel->setObjectName(QStringLiteral("chooseFileNameLabel"));
    chooseFileNameLabel->setTextFormat(Qt::PlainText);
    chooseFileNameLabel->setStyleSheet(QStringLiteral("font-weight:bold;color: rgb(12,145,235);"));
    chosenLayout->addWidget(chooseFileNameLabel);
    deleteFile = new QPushButton(ChooseFileWidget);
    deleteFile->setObjectName(QStringLiteral("deleteFile"));
    deleteFile->setMaximumWidth(20);
    deleteFile->setFlat(true);
    deleteFile->setIcon(QIcon(QStringLiteral(":/res/icon_tag_close_gray.png")));
    deleteFile->setStyleSheet(QStringLiteral("border:0px;"));
    chosenLayout->addWidget(deleteFile);
    fileLayout->addWidget(ChooseFileWidget);
    filePushButton = new QPushButton(QStringLiteral("点击上传"), fileRow);
    filePushButton->setObjectName(QStringLiteral("filePushButton"));
    filePushButton->setMinimumWidth(80);
    filePushButton->setMaximumHeight(35);
    filePushButton->setCursor(Qt::PointingHandCursor);
    filePushButton->setStyleSheet(QStringLiteral("color: rgb(80,80,80);background-color: rgb(250,250,250);"
                                                 "border:1px solid rgb(221,221,221);border-radius:5px;"));
    fileLayout->addWidget(filePushButton);
    fileLayout->addStretch();
    layout->addWidget(fileRow);
    layout->addWidget(hint(contents, QStringLiteral("支持.doc,.docx,.pdf,.xls,.xlsx,.ppt,.pptx,.zip,.rar类型文件，20M以内")));
    layout->addSpacing(8);
    checkBox = new QCheckBox(QStringLiteral("置顶"), contents);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    checkBox->setCursor(Qt::PointingHandCursor);
    layout->addWidget(checkBox);
    layout->addWidget(hint(contents, QStringLiteral("发送范围为所有员工时，才可置顶此公告")));
    layout->addSpacing(12);

    auto *buttons = new QWidget(contents);
    buttons->setMinimumHeight(35);
    buttons->setMaximumHeight(40);
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->setSpacing(10);
    sendBtn = new QPushButton(QStringLiteral("发送"), buttons);
    sendBtn->setObjectName(QStringLiteral("sendBtn"));
    sendBtn->setMinimumWidth(120);
    sendBtn->setMaximumHeight(35);
    sendBtn->setCursor(Qt::PointingHandCursor);
    sendBtn->setStyleSheet(QStringLiteral("color: rgb(255,255,255);background-color: rgb(12,145,235);border-radius:5px;"));
    lookBtn = new QPushButton(QStringLiteral("预览"), buttons);
    lookBtn->setObjectName(QStringLiteral("lookBtn"));
    lookBtn->setMinimumWidth(120);
    lookBtn->setMaximumHeight(35);
    lookBtn->setStyleSheet(QStringLiteral("color: rgb(80,80,80);background-color: rgb(250,250,250);"
                                          "border:1px solid rgb(221,221,221);border-radius:5px;"));
    buttonLayout->addWidget(sendBtn);
    buttonLayout->addWidget(lookBtn);
    // 预览 has no work of its own: the text is shown as typed. It stays in the
    // form for its place, hidden, not a button that does nothing.
    lookBtn->hide();
    buttonLayout->addStretch();
    layout->addWidget(buttons);
    layout->addStretch();
    scrollArea->setWidget(contents);
}

void FillContentWidget::focusFirstField()
{
    choosePeople->setFocus(Qt::TabFocusReason);
}

void FillContentWidget::setToLabelText(const QString &text)
{
    toLabel->setText(text);
}

bool FillContentWidget::isBoardPost() const
{
    return toLabel->text() == QString::fromUtf8(boardLabel);
}

void FillContentWidget::downloadSearch(QString key)
{
    // A newer search supersedes the ones still under way.
    const quint64 serial = ++searchSerial;
    if (key.isEmpty())
        return;
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, serial](QJsonValue value) {
        if (serial == searchSerial)
            deal_searchData(value);
    });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::workcenter_stafflist, FormBody().add(QStringLiteral("key"), key));
}

void FillContentWidget::deal_searchData(QJsonValue resultValue)
{
    // A colleague who names no staff record could not be sent the post: the
    // search is told as answered in the wrong shape and the matches stay.
    const QList<QVariantMap> people = jsonfields::maps(resultValue);
    if (!ChoosePeopleWidget::namesEachPerson(people)) {
        tellWrongShapeOn(this, staffSearchNotice);
        return;
    }
    clearRequestFailureOn(this, staffSearchNotice);
    searchResult = people;
    choosePeople->setSearchResult(QList<QVariantMap>(searchResult), true);
}

void FillContentWidget::chooseFile()
{
    const QString start = AppPaths::pickerStartDir();
    attachmentPath = fileChooser()
                         ? fileChooser()(this)
                         : QFileDialog::getOpenFileName(this, tr("选取附件"), start,
                                                        tr("文件(*.doc *.docx *.pdf *.xls *.xlsx *.ppt *.pptx *.zip *.rar)"));
    if (attachmentPath.isEmpty())
        return;
    if (QFileInfo(attachmentPath).size() >= attachmentLimit) {
        attachmentPath.clear();
        showError(QStringLiteral("文件大小超出了限制，请重新选择文件"));
        return;
    }
    ChooseFileWidget->show();
    filePushButton->hide();
    chooseFileNameLabel->setText(attachmentPath.mid(attachmentPath.lastIndexOf(QLatin1Char('/')) + 1));
}

void FillContentWidget::sureButtonClick()
{
    const RecordIds viewer = choosePeople->getChosenIds();
    const QString title = titleLineEdit->text();
    const QString content = contentTextEdit->toPlainText();
    const int top = checkBox->checkState() == Qt::Checked ? 1 : 0;
    if (viewer.isEmpty()) {
        warnAt(choosePeople, QStringLiteral("请选择接收者！"));
        return;
    }
    if (fieldrules::isBlank(title)) {
        warnAt(titleLineEdit, QStringLiteral("请填写标题！"));
        return;
    }
    if (fieldrules::isBlank(content)) {
        warnAt(contentTextEdit, QStringLiteral("请填写内容！"));
        return;
    }
    if (attachmentPath.isEmpty()) {
        submitData(viewer, title, content, top, QString());
        return;
    }
    // The post follows from the upload's answer, while the upload still covers the page.
    auto *request = FormSender(this).once().upload(api::workcenter_upattachment, attachmentPath);
    if (!request)
        return;
    connect(request, &NetRequestObjecet::fileUploadSuccess, this,
            [this, viewer, title, content, top](QString address) {
                // An upload that names no address would post without the file.
                if (address.isEmpty()) {
                    showError(QStringLiteral("附件上传失败，请重新发送"));
                    return;
                }
                submitData(viewer, title, content, top, address);
            });
}

void FillContentWidget::submitData(RecordIds viewer, QString title, QString content, int top, QString address)
{
    const QString path = isBoardPost() ? api::workcenter_addmessageboard : api::workcenter_addnotice;
    FormBody body;
    body.add(QStringLiteral("viewer"), viewer)
        .add(QStringLiteral("title"), title)
        .add(QStringLiteral("content"), content)
        .add(QStringLiteral("top"), top);
    if (!address.isEmpty())
        body.add(QStringLiteral("attachment"), address);
    auto *request = FormSender(this).once().post(path, body);
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](QJsonValue) {
        clearInput();
        showTip(QStringLiteral("发布成功！"));
    });
}

void FillContentWidget::clearInput()
{
    choosePeople->clearChosen();
    titleLineEdit->clear();
    contentTextEdit->clear();
    checkBox->setChecked(false);
    attachmentPath.clear();
    showNoAttachment();
}

void FillContentWidget::showNoAttachment()
{
    ChooseFileWidget->hide();
    filePushButton->show();
}
