/*
 * Shows one message in full and saves its attachment. downloadData blanks the page and requests
 * the record by id; dealMessageDetailData keeps the reply in detailData, and showDetail fills the
 * page from there. downloadFile and clickPhoto read detailData again when clicked, so they act on
 * the message then held. m_load numbers the requests, so a late reply to an earlier click is
 * dropped. The end of a save is told by attachmentSaved, with an empty path on failure.
 */
#include "shell/MessageDetailLookWidegt.h"
#include "core/JsonFields.h"

#include "core/ApiPaths.h"
#include "core/FileNames.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "shell/MainWindow.h"
#include "shell/MessageCentreForms.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoShowWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/media/ShowAdsWidget.h"
#include "platform/AppPaths.h"
#include "widgets/media/FileExport.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Holds the one chooser the setter and downloadFile share. It is returned by reference so that the
// setter can assign to it, and is built on first use. While it is empty, downloadFile falls back
// to FileExport::askFolder.
MessageDetailLookWidegt::FolderChooser &folderChooser()
{
    static MessageDetailLookWidegt::FolderChooser chooser;
    return chooser;
}

} // namespace

// Tests the largest unit first and divides whole numbers, so remainders are cut off, not rounded:
// 1023 gives "1023B", 1024 gives "1KB", 1048575 gives "1023KB", and 1572864, one and a half M,
// gives "1M".
QString attachmentSizeText(qint64 bytes)
{
    if (bytes > 1048575)
        return QStringLiteral("%1M").arg(bytes / 1048576);
    if (bytes <= 1023)
        return QStringLiteral("%1B").arg(bytes);
    return QStringLiteral("%1KB").arg(bytes / 1024);
}

// The chooser holds for every page in the process until it is set again; passing an empty one
// brings the normal folder dialog back.
void MessageDetailLookWidegt::setFolderChooserForTests(FolderChooser chooser)
{
    folderChooser() = std::move(chooser);
}

MessageDetailLookWidegt::MessageDetailLookWidegt(QWidget *parent)
    : QWidget(parent)
{
    // Has to run first: it creates the widgets that the lines below hide and connect.
    buildForm();
    file_widget->hide();
    connect(backBtn, &QPushButton::clicked, this, &MessageDetailLookWidegt::backListWidget);
    connect(downloadFilePushButton, &QPushButton::clicked, this, &MessageDetailLookWidegt::downloadFile);
    connect(widget_pic, qOverload<int>(&ShowAdsWidget::click), this, &MessageDetailLookWidegt::clickPhoto);
}

void MessageDetailLookWidegt::buildForm()
{
    setObjectName(QStringLiteral("MessageDetailLookWidegt"));
    resize(794, 595);
    setStyleSheet(QStringLiteral("border:0px;\nfont: 15px \"微软雅黑\";\nbackground-color: rgb(255, 255, 255);"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    outer->addWidget(widget);
    auto *layout = new QVBoxLayout(widget);
    layout->setSpacing(0);
    layout->setContentsMargins(20, 25, 15, 20);

    QWidget *top = messageforms::backRow(widget, QStringLiteral("widget_top"), &backBtn, QStringLiteral("widget_3"));
    top->setStyleSheet(QStringLiteral("QWidget#widget_top{\nborder-bottom:1px solid rgb(221,221,221);\n}"));
    layout->addWidget(top);

    widget_pic = new ShowAdsWidget(widget);
    widget_pic->setObjectName(QStringLiteral("widget_pic"));
    widget_pic->setMinimumHeight(200);
    layout->addWidget(widget_pic);

    auto *info = new QWidget(widget);
    info->setObjectName(QStringLiteral("widget_2"));
    info->setFixedHeight(35);
    info->setStyleSheet(QStringLiteral("color: rgb(60, 60, 60);"));
    auto *infoLayout = new QHBoxLayout(info);
    infoLayout->setSpacing(25);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    typeLabel = new QLabel(QStringLiteral("类型："), info);
    typeLabel->setObjectName(QStringLiteral("typeLabel"));
    publisherLabel = new QLabel(QStringLiteral("发布人："), info);
    publisherLabel->setObjectName(QStringLiteral("publisherLabel"));
    timeLabel = new QLabel(QStringLiteral("发布时间："), info);
    timeLabel->setObjectName(QStringLiteral("timeLabel"));
    for (QLabel *label : {typeLabel, publisherLabel, timeLabel})
        label->setTextFormat(Qt::PlainText);
    infoLayout->addWidget(typeLabel);
    infoLayout->addWidget(publisherLabel);
    infoLayout->addWidget(timeLabel);
    infoLayout->addStretch();
    layout->addWidget(info);

    auto *titleRow = new QWidget(widget);
    titleRow->setObjectName(QStringLiteral("widget_4"));
    auto *titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setSpacing(5);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLabel = new QLabel(QStringLiteral("标题："), titleRow);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setFixedHeight(35);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setStyleSheet(QStringLiteral("color: rgb(60, 60, 60);"));
    titleLayout->addWidget(titleLabel, 1);
    file_widget = new QWidget(titleRow);
    file_widget->setObjectName(QStringLiteral("file_widget"));
    file_widget->setStyleSheet(QStringLiteral("color: rgb(60, 60, 60);\nfont: 13px \"微软雅黑\";"));
    auto *fileLayout = new QHBoxLayout(file_widget);
    fileLayout->setContentsMargins(0, 0, 10, 0);
    fileNameLabel = new QLabel(QStringLiteral("附件："), file_widget);
    fileNameLabel->setObjectName(QStringLiteral("fileNameLabel"));
    fileNameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fileNameLabel->setTextFormat(Qt::PlainText);
    fileLayout->addWidget(fileNameLabel);
    downloadFilePushButton = new QPushButton(QStringLiteral("点击下载"), file_widget);
    downloadFilePushButton->setObjectName(QStringLiteral("downloadFilePushButton"));
    downloadFilePushButton->setMaximumWidth(65);
    downloadFilePushButton->setCursor(Qt::PointingHandCursor);
    downloadFilePushButton->setStyleSheet(QStringLiteral("color: rgb(12, 145, 235);"));
    fileLayout->addWidget(downloadFilePushButton);
    titleLayout->addWidget(file_widget);
    layout->addWidget(titleRow);
    layout->addSpacing(10);

    auto *scrollArea = new QScrollArea(widget);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // Lets the contents follow the width of the viewport, which the word-wrapped label needs to
    // break its lines there. Long messages then scroll downwards.
    scrollArea->setWidgetResizable(true);
    scrollArea->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical{width:4px;background:rgb(255,255,255);}"
        "QScrollBar::handle:vertical{background:rgb(200,200,200);border-radius:2px;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"));
    // Made without a parent, since setWidget below hands it to the scroll area, which then owns
    // it. Its layout is in place before that call.
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contentLayout = new QVBoxLayout(contents);
    contentLayout->setContentsMargins(0, 0, 5, 0);
    contentLabel = new QLabel(contents);
    contentLabel->setObjectName(QStringLiteral("contentLabel"));
    contentLabel->setWordWrap(true);
    contentLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    contentLabel->setStyleSheet(QStringLiteral("color: rgb(60, 60, 60);"));
    // A system message may carry the server's markup, but it never follows links by itself.
    contentLabel->setOpenExternalLinks(false);
    contentLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    contentLayout->addWidget(contentLabel);
    scrollArea->setWidget(contents);
    // The one item of the column with a stretch, so the text gets the spare height, including what
    // is freed when the pictures are hidden.
    layout->addWidget(scrollArea, 1);
}

void MessageDetailLookWidegt::downloadData(RecordId id)
{
    // The page slides in before the reply: until it comes, and when it fails,
    // it shows no other message under this one's click.
    detailData.clear();
    showDetail();
    // The number is copied into the success handler. If one message takes 1 and the next takes 2,
    // a reply to the first finds 1 against 2 and is ignored, in whatever order the replies arrive.
    const int load = ++m_load;
    auto *request = new NetRequestObjecet(this);
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(this, false, QString());
    if (overlay)
        connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    tellLoadFailureOn(this, request);
    // Of two messages clicked in quick turn, the later one is shown.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, load](const QJsonValue &value) {
        if (load == m_load)
            dealMessageDetailData(value);
    });
    // deleteLater waits for the event loop, so the other slots of the same signal still find the
    // request alive. All connections are made before download starts, and the page as parent
    // removes a request left over when it is destroyed.
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::workcenter_infodetails, FormBody().add(QStringLiteral("id"), id));
}

void MessageDetailLookWidegt::dealMessageDetailData(QJsonValue resultValue)
{
    // A reply that is no object leaves a blank page and a notice, and ends here, so the invitation
    // check below is not reached.
    if (!resultValue.isObject()) {
        detailData.clear();
        showDetail();
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    detailData = jsonfields::record(resultValue).toVariantMap();
    showDetail();
    // A member of no company reads what he was sent to answer it: the
    // invitation his system messages tell of is offered again.
    if (jsonfields::text(detailData.value(QStringLiteral("type"))) == QStringLiteral("系统消息")
        && !UserMessage_DataSqlTable().getUserMessage().companyid.isValid()) {
        // window() is the top-level widget around this page. If that is not a MainWindow, the cast
        // gives null and no invitations are asked for.
        if (auto *main = qobject_cast<MainWindow *>(window()))
            main->askInvitations();
    }
}

// Runs with detailData empty as well as filled: before each reply and after one of the wrong
// shape. Anything added here must cope with missing keys and undo what the previous message left
// on the page.
void MessageDetailLookWidegt::showDetail()
{
    const auto text = [this](const char *key) { return jsonfields::text(detailData.value(QLatin1String(key))); };
    typeLabel->setText(QStringLiteral("类型：%1").arg(text("type")));
    publisherLabel->setText(QStringLiteral("发布人：%1").arg(text("author")));
    timeLabel->setText(QStringLiteral("发布时间：%1").arg(text("time")));
    titleLabel->setText(QStringLiteral("标题：%1").arg(text("title")));
    // Notices and board posts are typed as plain text in the editor and go out
    // as typed: a colleague's "<" is a character, never markup for every reader.
    contentLabel->setTextFormat(text("type") == QStringLiteral("系统消息") ? Qt::AutoText : Qt::PlainText);
    // Set after the format, so that the new text is not first interpreted under the previous
    // message's format.
    contentLabel->setText(text("content"));

    const QVariantMap attachment = jsonfields::record(detailData.value(QStringLiteral("attachment")));
    if (attachment.isEmpty()) {
        file_widget->hide();
    } else {
        file_widget->show();
        bool whole = false;
        // The size is read as text and parsed. "2048" is shown as "2KB"; text that is no whole
        // number, or a negative one, counts as 0 and is shown as "0B".
        qint64 size = jsonfields::text(attachment.value(QStringLiteral("size"))).toLongLong(&whole);
        if (!whole || size < 0)
            size = 0;
        // Both values go into one arg call, which fills the places in a single pass. With two
        // chained calls, a file name containing "%2" would have the size written into it.
        fileNameLabel->setText(QStringLiteral("附件：%1 (%2)")
                                   .arg(jsonfields::text(attachment.value(QStringLiteral("name"))), attachmentSizeText(size)));
    }

    const QStringList pictures = jsonfields::texts(detailData.value(QStringLiteral("picture")));
    if (pictures.isEmpty()) {
        widget_pic->hide();
    } else {
        widget_pic->show();
        QList<QWidget *> labels;
        // One label per picture, none skipped, in list order: clickPhoto uses the index it
        // receives on this same list.
        for (const QString &picture : pictures) {
            auto *label = new ImageShowLabel(this);
            label->setBackgroundImage(picture, false, 0);
            labels << label;
        }
        widget_pic->setAds(labels, 1, 1);
    }
}

void MessageDetailLookWidegt::downloadFile()
{
    // A copy, taken before the folder is picked, so the attachment saved is the one that was
    // clicked even if detailData changes meanwhile.
    const QVariantMap attachment = jsonfields::record(detailData.value(QStringLiteral("attachment")));
    const QString start = AppPaths::pickerStartDir();
    const QString folder = folderChooser()
                               ? folderChooser()(this, start)
                               : FileExport::askFolder(this, start);
    // No folder means the user gave up: nothing is claimed or requested, and attachmentSaved is
    // not emitted.
    if (folder.isEmpty())
        return;
    QString url = jsonfields::text(attachment.value(QStringLiteral("url")));
    // A nameless attachment takes the last part of the url's path, leaving out any query: a path
    // of /files/plan.pdf followed by ?v=2 gives "plan.pdf".
    QString name = jsonfields::text(attachment.value(QStringLiteral("name")));
    if (name.isEmpty())
        name = QFileInfo(QUrl(url).path()).fileName();
    // Never outside the chosen folder, never over a file already there or
    // one a download started before (a double click) is about to write.
    const QString target = claimFreeFilePathInside(folder, name);
    // Taken from the claimed path and not from name, since the claim may have settled on a
    // different file name.
    QString fileName = QFileInfo(target).fileName();
    // Has no parent, unlike the request in downloadData, so a save goes on if the page is
    // destroyed. It deletes itself after loadFinish.
    auto *request = new NetRequestObjecet;
    // Tied to the request's destruction, the claim is given up after success and failure alike.
    // The lambda has no receiver object and holds its own copy of target, so it works without the
    // page.
    connect(request, &QObject::destroyed, [target] { releaseFilePath(target); });
    connect(request, &NetRequestObjecet::downloadFileSuccess, this, &MessageDetailLookWidegt::attachmentSaved);
    connect(request, &NetRequestObjecet::loadFail, this, [this](int) { emit attachmentSaved(QString()); });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->downloadFile(folder, url, fileName);
}

// Reads the list from detailData anew, so the viewer gets all pictures of the message and starts
// from the index clicked.
void MessageDetailLookWidegt::clickPhoto(int index)
{
    PhotoShowWidget::showPhotos(jsonfields::texts(detailData.value(QStringLiteral("picture"))), index);
}
