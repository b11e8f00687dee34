/*
 * Shows a project's sales introduction, as plain text or as a column of photos, and edits it in a
 * popup. One content string carries both forms: salesinfo::photoEntries reads the photos out of
 * it, and an empty result means text. The page downloads that string, hands it to the editor, and
 * downloads again once the editor emits setSuccess. In the editor a chosen picture passes through
 * the compression pool into m_photos; on submit the copies are uploaded, their addresses replace
 * the local paths, and the rebuilt string is posted. The page, the editor and the full-size viewer
 * share the column helpers at the top.
 */
#include "newhouse/sales/NewHouseSalesIntro.h"
#include "core/FieldRules.h"
#include "core/JsonFields.h"
#include "widgets/media/PictureChoice.h"
#include "platform/AppPaths.h"
#include "widgets/requests/FormSender.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "newhouse/NewHouseFormKit.h"
#include "newhouse/sales/SalesKit.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/keyboard/TileKeys.h"
#include "widgets/controls/KeptText.h"

#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Limits handed to the pool for the two copies made of each picture, normal and HD: 153600 is 150
// * 1024 and 1572864 is 1536 * 1024.
constexpr qint64 kIntroNormalLimit = 153600;
constexpr qint64 kIntroHdLimit = 1572864;

const char kIntroBlueTool[] = "QToolButton{color:white;background-color:rgb(14,145,235);border:0px;border-radius:3px;}";

// A column of photos in a scroll area: returns the layout that holds them,
// ending with a spacer.
QVBoxLayout *photoColumn(QScrollArea *area, const QMargins &margins)
{
    area->setFrameShape(QFrame::NoFrame);
    // Lets the content widget follow the width of the area; the labels inside are then sized by
    // hand in fitPhotoLabel.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(salesinfo::scrollAreaStyle());
    auto *content = new QWidget(area);
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    content->setStyleSheet(QStringLiteral("background:white;"));
    auto *layout = new QVBoxLayout(content);
    layout->setObjectName(QStringLiteral("verticalLayout_photos"));
    layout->setSpacing(0);
    layout->setContentsMargins(margins);
    // The spacer keeps a short column at the top of the area. It has to stay the last item,
    // because insertPhotoLabel places labels just before it.
    layout->addStretch();
    // The area takes ownership of content here. QScrollArea wants the layout to be set on the
    // widget before this call.
    area->setWidget(content);
    return layout;
}

// Fixes label at the width of area less margin and the picture's proportions.
// The property a photo label of the introduction page keeps its picture's size in.
const char kPictureSize[] = "domoraPictureSize";

// A picture without a positive width leaves the label as it is, for instance the invalid size
// QImageReader returns for a file it can't read, so no zero or negative width reaches
// fittedHeight. An area 422 wide with a margin of 25 gives a label 397 wide, its height following
// from the picture's proportions.
void fitPhotoLabel(ImageShowLabel *label, QScrollArea *area, int margin, const QSize &picture)
{
    if (picture.width() <= 0)
        return;
    const int w = area->width() - margin;
    const int h = salesinfo::fittedHeight(w, picture.width(), picture.height());
    label->setFixedSize(w, h);
}

// Adds a label after the photos already there and before the spacer. With only the spacer, count()
// is 1 and the label goes to 0; with two photos and the spacer, count() is 3 and it goes to 2. The
// layout then makes the label a child of the scrolled content, so owner is only its first parent.
ImageShowLabel *insertPhotoLabel(QWidget *owner, QVBoxLayout *layout)
{
    auto *label = new ImageShowLabel(owner);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->insertWidget(layout->count() - 1, label);
    return label;
}

} // namespace

// ---------------------------------------------------------------------------

NewHouseProductSalePointWidget::NewHouseProductSalePointWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseProductSalePointWidget"));
    resize(422, 596);
    QWidget *panel = newhousekit::whitePanel(this, QStringLiteral("*{font:14px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(10);
    textBrowser = new QTextBrowser(panel);
    textBrowser->setObjectName(QStringLiteral("textBrowser"));
    textBrowser->setFrameShape(QFrame::NoFrame);
    // A click on a link must not make the browser leave the introduction.
    textBrowser->setOpenLinks(false);
    column->addWidget(textBrowser, 1);
    scrollArea = new QScrollArea(panel);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    verticalLayout_photos = photoColumn(scrollArea, QMargins(10, 0, 10, 10));
    column->addWidget(scrollArea, 1);
    // The text browser and this area stand in for each other: deal_pointData shows one and hides
    // the other, by the form of the content.
    scrollArea->hide();
    // The area's own resizes are seen through eventFilter, which refits the photos.
    scrollArea->installEventFilter(this);
    auto *line = new QFrame(panel);
    line->setObjectName(QStringLiteral("line_1"));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color:rgb(212,212,212);border:0px;"));
    column->addWidget(line);
    auto *bottom = new QWidget(panel);
    bottom->setObjectName(QStringLiteral("widget_bottom"));
    bottom->setFixedHeight(45);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(10, 0, 10, 0);
    toolButton_edit = new QToolButton(bottom);
    toolButton_edit->setObjectName(QStringLiteral("toolButton_edit"));
    toolButton_edit->setText(QStringLiteral("  介绍编辑  "));
    toolButton_big = new QToolButton(bottom);
    toolButton_big->setObjectName(QStringLiteral("toolButton_big"));
    toolButton_big->setText(QStringLiteral("  大屏查看  "));
    for (QToolButton *button : {toolButton_edit, toolButton_big}) {
        button->setMaximumHeight(25);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QLatin1String(kIntroBlueTool));
        // Both start hidden until a reply is handled: editing depends on a right, and the large
        // view on there being photos.
        button->hide();
    }
    row->addWidget(toolButton_edit);
    row->addStretch();
    row->addWidget(toolButton_big);
    column->addWidget(bottom);
    connect(toolButton_edit, &QToolButton::clicked, this, &NewHouseProductSalePointWidget::setSalePoint);
    connect(toolButton_big, &QToolButton::clicked, this, &NewHouseProductSalePointWidget::bigWacth);
}

// An invalid id is ignored and the current project stays. A valid one starts a download even if it
// is the same as before, so this also serves as a reload.
void NewHouseProductSalePointWidget::setProductId(RecordId id)
{
    if (!id.isValid())
        return;
    m_id = id;
    downloadSalePoint();
}

// Also runs after a successful edit, so the page shows what the server returns rather than what
// the editor held.
void NewHouseProductSalePointWidget::downloadSalePoint()
{
    salesinfo::downloadLatest(this, m_generation, api::nhouse_nhmaidian,
                              FormBody().add(QStringLiteral("id"), m_id),
                              [this](const QJsonValue &value) { deal_pointData(value); });
}

void NewHouseProductSalePointWidget::deal_pointData(QJsonValue result_value)
{
    // Cleared before the reply is looked at: if it is not an object, neither the editor nor the
    // large view is handed content from an earlier reply.
    m_content.clear();
    m_entries.clear();
    bool first = false;
    if (result_value.isObject()) {
        const QVariantMap reply = result_value.toObject().toVariantMap();
        first = jsonfields::flag(reply.value(QStringLiteral("isfirst")));
        m_content = jsonfields::text(reply.value(QStringLiteral("content")));
        // This result chooses the form of the page: no entries means the content is shown as text,
        // otherwise as photos.
        m_entries = salesinfo::photoEntries(m_content);
        if (m_entries.isEmpty()) {
            textBrowser->show();
            // The introduction is text someone typed: shown as text, never
            // read as markup.
            textBrowser->setPlainText(m_content);
            scrollArea->hide();
            toolButton_big->hide();
        } else {
            textBrowser->hide();
            scrollArea->show();
            toolButton_big->show();
            loadPic();
        }
    }
    // The reply's isfirst flag chooses which right is asked for, 60 when set and 61 otherwise. A
    // reply that is not an object counts as not set.
    toolButton_edit->setVisible(salesinfo::sectionRight(this, first ? 60 : 61, QStringLiteral("楼盘介绍")));
}

// Rebuilds the column from m_entries. The old labels go first, otherwise a second download would
// add its photos below the earlier ones.
void NewHouseProductSalePointWidget::loadPic()
{
    for (ImageShowLabel *label : qAsConst(m_labels)) {
        verticalLayout_photos->removeWidget(label);
        label->deleteLater();
    }
    m_labels.clear();
    for (const QVariantMap &entry : qAsConst(m_entries)) {
        ImageShowLabel *label = insertPhotoLabel(this, verticalLayout_photos);
        // Connected before the picture is set, so that a size reported during setBackgroundImage
        // is not missed.
        connect(label, &ImageShowLabel::backImgSize, this, [this, label](const QSize &size) {
            // Kept on the label because a later resize needs the picture's own size again; the
            // label's fixed size only reflects the old width.
            label->setProperty(kPictureSize, size);
            fitPhotoLabel(label, scrollArea, 25, size);
        });
        label->setBackgroundImage(jsonfields::text(entry.value(QStringLiteral("photo"))), false, 0);
        m_labels.append(label);
    }
}

bool NewHouseProductSalePointWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Pictures may arrive while the tab is hidden and the column has no
    // width yet: the photos follow the column's width whenever it changes.
    if (watched == scrollArea && event->type() == QEvent::Resize)
        refitPhotos();
    // The resize is only observed and still goes on to the scroll area, which needs it for its own
    // layout.
    return QWidget::eventFilter(watched, event);
}

void NewHouseProductSalePointWidget::refitPhotos()
{
    for (ImageShowLabel *label : qAsConst(m_labels)) {
        // A label whose picture has not arrived has no such property; toSize then gives an invalid
        // size and the label is left alone until backImgSize comes.
        const QSize picture = label->property(kPictureSize).toSize();
        if (picture.isValid())
            fitPhotoLabel(label, scrollArea, 25, picture);
    }
}

// The editor works on its own copy of the content, so giving up an edit changes nothing on the
// page. A successful submit both closes the popup and starts a new download, through the two
// connections below.
void NewHouseProductSalePointWidget::setSalePoint()
{
    auto *editor = new NewHouseProductAddSalePointWidget(m_id, m_content, this);
    CommonAddWidget *popup = newhousekit::openShadedPopup(this, QSize(512, 762), QStringLiteral("楼盘介绍编辑"), editor);
    connect(editor, &NewHouseProductAddSalePointWidget::setSuccess, popup, &CommonAddWidget::closeWidget);
    connect(editor, &NewHouseProductAddSalePointWidget::setSuccess, this, &NewHouseProductSalePointWidget::downloadSalePoint);
}

void NewHouseProductSalePointWidget::bigWacth()
{
    // The viewer gets the normal copies in entry order; the hdphoto addresses are not used here.
    QStringList photos;
    for (const QVariantMap &entry : qAsConst(m_entries))
        photos << jsonfields::text(entry.value(QStringLiteral("photo")));
    // A window of its own; it goes when it is closed.
    auto *viewer = new LongPhotosWatchWidget(photos);
    // The viewer has no parent, so nothing else would free it.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(QStringLiteral("楼盘介绍"));
    viewer->resize(600, 800);
    viewer->show();
}

// ---------------------------------------------------------------------------

NewHouseProductAddSalePointWidget::NewHouseProductAddSalePointWidget(RecordId projectId, const QString &content,
                                                                     QWidget *parent)
    : QWidget(parent)
    , m_id(projectId)
{
    setObjectName(QStringLiteral("NewHouseProductAddSalePointWidget"));
    resize(500, 750);
    m_pool = new PhotoCompressionPool(this, 2);
    connect(m_pool, &PhotoCompressionPool::compressed, this, &NewHouseProductAddSalePointWidget::compressed);
    QWidget *panel = newhousekit::whitePanel(this, QStringLiteral("*{font:14px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(10, 5, 10, 10);
    stackedWidget = new QStackedWidget(panel);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    const QString blue = QStringLiteral("QPushButton{color:white;background-color:rgb(12,145,235);border:0px;}");
    // Takes the style by reference, which holds only because the lambda is used within this
    // constructor.
    auto makeButton = [&blue](QWidget *parent, const char *name, const QString &text) {
        auto *button = new QPushButton(text, parent);
        button->setObjectName(QLatin1String(name));
        button->setMinimumSize(60, 30);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(blue);
        return button;
    };
    // Page 0: photos.
    auto *photoPage = new QWidget(stackedWidget);
    auto *photoColumnLayout = new QVBoxLayout(photoPage);
    photoColumnLayout->setContentsMargins(0, 0, 0, 0);
    auto *photoHeaderRow = new QWidget(photoPage);
    photoHeaderRow->setObjectName(QStringLiteral("widget_27"));
    photoHeaderRow->setFixedHeight(40);
    auto *photoHeader = new QHBoxLayout(photoHeaderRow);
    photoHeader->setContentsMargins(0, 0, 0, 0);
    auto *photoCaption = new QLabel(QStringLiteral("图片模式（双击移除）"), photoHeaderRow);
    photoCaption->setObjectName(QStringLiteral("label_2"));
    photoHeader->addWidget(photoCaption);
    photoHeader->addStretch();
    QPushButton *toWord = makeButton(photoHeaderRow, "pushButton_changeToWord", QStringLiteral("切换 "));
    // uploadPhotos looks this button up by its object name to place a warning at it, so the name
    // has to match there.
    QPushButton *choose = makeButton(photoHeaderRow, "choosePicButton", QStringLiteral("选择 "));
    m_choose = choose;
    photoHeader->addWidget(toWord);
    photoHeader->addWidget(choose);
    photoColumnLayout->addWidget(photoHeaderRow);
    scrollArea = new QScrollArea(photoPage);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    verticalLayout_photos = photoColumn(scrollArea, QMargins(0, 0, 0, 0));
    photoColumnLayout->addWidget(scrollArea, 1);
    // The order of the two addWidget calls fixes the page numbers, 0 for photos and 1 for text,
    // that the switching, the default data and submitData rely on.
    stackedWidget->addWidget(photoPage);
    // Page 1: text.
    auto *wordPage = new QWidget(stackedWidget);
    auto *wordColumn = new QVBoxLayout(wordPage);
    wordColumn->setContentsMargins(0, 0, 0, 0);
    auto *wordHeaderRow = new QWidget(wordPage);
    wordHeaderRow->setObjectName(QStringLiteral("widget_3"));
    auto *wordHeader = new QHBoxLayout(wordHeaderRow);
    wordHeader->setContentsMargins(0, 0, 0, 0);
    auto *wordCaption = new QLabel(QStringLiteral("文字模式："), wordHeaderRow);
    wordCaption->setObjectName(QStringLiteral("label_1"));
    wordHeader->addWidget(wordCaption);
    wordHeader->addStretch();
    QPushButton *toPhoto = makeButton(wordHeaderRow, "pushButton_changeToPhoto", QStringLiteral("切换 "));
    wordHeader->addWidget(toPhoto);
    wordColumn->addWidget(wordHeaderRow);
    textEdit = new QTextEdit(wordPage);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    // Pasted text loses its formatting, in line with the page, which shows the introduction as
    // plain text.
    textEdit->setAcceptRichText(false);
    textEdit->setPlaceholderText(QStringLiteral("请输入楼栋介绍"));
    textEdit->setStyleSheet(QStringLiteral("QTextEdit{border:1px solid rgb(221,221,221);padding:10px;}"));
    wordColumn->addWidget(textEdit, 1);
    stackedWidget->addWidget(wordPage);
    column->addWidget(stackedWidget, 1);
    auto *footer = new QWidget(panel);
    footer->setObjectName(QStringLiteral("widget_53"));
    footer->setFixedHeight(40);
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(0, 0, 0, 0);
    auto *submit = new QPushButton(QStringLiteral("提交"), footer);
    m_submit = submit;
    submit->setObjectName(QStringLiteral("submitButton"));
    submit->setFixedSize(210, 40);
    submit->setCursor(Qt::PointingHandCursor);
    submit->setStyleSheet(QStringLiteral("QPushButton{color:white;font-size:16px;background-color:rgb(12,145,235);"
                                         "border:0px;border-radius:20px;}"));
    footerRow->addWidget(submit, 0, Qt::AlignHCenter);
    column->addWidget(footer);
    connect(choose, &QPushButton::clicked, this, &NewHouseProductAddSalePointWidget::choosePhotos);
    connect(toWord, &QPushButton::clicked, this, &NewHouseProductAddSalePointWidget::changeToWordModel);
    connect(toPhoto, &QPushButton::clicked, this, &NewHouseProductAddSalePointWidget::changeToPhotosModel);
    connect(submit, &QPushButton::clicked, this, &NewHouseProductAddSalePointWidget::submitData);
    // Comes last because it fills the pages, the text field and the photo list made above.
    showDefaultData(content);
}

// The pool stops its workers and drops their results when the editor goes.
NewHouseProductAddSalePointWidget::~NewHouseProductAddSalePointWidget() = default;

void NewHouseProductAddSalePointWidget::changeToWordModel()
{
    // Switching pages keeps what the other one holds. Only the page in front at submit is sent.
    stackedWidget->setCurrentIndex(1);
}

void NewHouseProductAddSalePointWidget::changeToPhotosModel()
{
    stackedWidget->setCurrentIndex(0);
}

// Content with photo entries opens the photo page and becomes the starting list; anything else
// opens the text page with the content in the field.
void NewHouseProductAddSalePointWidget::showDefaultData(QString content)
{
    const QList<QVariantMap> entries = salesinfo::photoEntries(content);
    if (entries.isEmpty()) {
        stackedWidget->setCurrentIndex(1);
        keepText(textEdit, content);
        return;
    }
    stackedWidget->setCurrentIndex(0);
    m_photos = entries;
    // This runs inside the constructor, before the popup has given the editor its size, while
    // loadPic measures the width of the scroll area. The timer is bound to the editor, so nothing
    // runs if it is gone by then.
    QTimer::singleShot(100, this, &NewHouseProductAddSalePointWidget::loadPic);
}

void NewHouseProductAddSalePointWidget::choosePhotos()
{
    const QStringList files = choosePictures(QFileDialog::getOpenFileNames(this, QStringLiteral("选取图片"),
                                                            AppPaths::pickerStartDir(),
                                                            QStringLiteral("图片文件(*.jpg *.png)")));
    addPictures(files);
}

void NewHouseProductAddSalePointWidget::addPictures(const QStringList &files)
{
    if (files.isEmpty())
        return;
    // A further batch chosen while an overlay is still held shares it instead of laying another on
    // top.
    if (!m_compressBusy)
        m_compressBusy = QProgressIndicator::showWaitOverlay(scrollArea, true, QString());
    // Every file gets its normal and HD copy on the pool's workers; the
    // window stays responsive and closing it stops the work.
    for (const QString &file : files) {
        // The key counts picks, not paths: the same file chosen twice gets two keys and becomes
        // two photos, with their copies kept apart.
        const QString key = QString::number(++m_pick);
        m_picked.insert(key, QVariantMap{{QStringLiteral("source"), file}});
        // Two results are awaited per file, so three files add 6 and the count is back at 0 after
        // the sixth.
        m_pending += 2;
        // The key and the HD flag travel with the job and come back in compressed, which can
        // therefore pair the copies in whichever order they finish.
        m_pool->compress(file, QVariantList{key, false}, kIntroNormalLimit, 1.0);
        m_pool->compress(file, QVariantList{key, true}, kIntroHdLimit, 1.0);
    }
}

// Collects the copies of each pick until both are there, then moves the pair into m_photos. An
// empty address is the mark of a copy that failed.
void NewHouseProductAddSalePointWidget::compressed(const QString &address, const QVariant &value)
{
    const QVariantList tag = value.toList();
    if (tag.size() != 2)
        return;
    const QString key = tag.at(0).toString();
    // value() returns a copy of the map, so it has to be put back after the change below.
    QVariantMap pick = m_picked.value(key).toMap();
    pick.insert(tag.at(1).toBool() ? QStringLiteral("hdphoto") : QStringLiteral("photo"), address);
    m_picked.insert(key, pick);
    --m_pending;
    // Asks whether both results have come, not whether they succeeded. A failed copy is stored
    // with an empty address, so the pair still completes and is dropped with a warning instead of
    // waiting forever.
    if (pick.contains(QStringLiteral("photo")) && pick.contains(QStringLiteral("hdphoto"))) {
        m_picked.remove(key);
        if (jsonfields::text(pick.value(QStringLiteral("photo"))).isEmpty()
            || jsonfields::text(pick.value(QStringLiteral("hdphoto"))).isEmpty()) {
            showWarning(QStringLiteral("图片处理失败，请重新选择图片！"));
        } else {
            pick.remove(QStringLiteral("source"));
            m_photos.append(pick);
        }
    }
    // The previews are rebuilt once, when the last awaited copy is in. With two files the count
    // goes from 4 to 0, and only the fourth result gets here.
    if (m_pending <= 0) {
        m_pending = 0;
        if (m_compressBusy)
            m_compressBusy->stopAnimation();
        loadPic();
    }
}

// Rebuilds the previews from m_photos, one label per entry in the same order.
// deletePhotoAgainLayout depends on this match of positions.
void NewHouseProductAddSalePointWidget::loadPic()
{
    for (ImageShowLabel *label : qAsConst(m_previews)) {
        verticalLayout_photos->removeWidget(label);
        // Out of the Tab chain at once: 提交 is placed after the new photos.
        label->setFocusPolicy(Qt::NoFocus);
        // Not deleted at once: a removal gets here from the double click of one of these labels,
        // which must outlive its own signal.
        label->deleteLater();
    }
    m_previews.clear();
    for (const QVariantMap &entry : qAsConst(m_photos)) {
        ImageShowLabel *label = insertPhotoLabel(this, verticalLayout_photos);
        connect(label, &ImageShowLabel::doubleClick, this, [this, label] {
            // After a removal the next photo moves up to where the pointer is. Double clicks are
            // ignored for 1000 ms, so a quick repeat does not remove that one too.
            if (m_removalGuard)
                return;
            m_removalGuard = true;
            deletePhotoAgainLayout(label);
            QTimer::singleShot(1000, this, [this] { m_removalGuard = false; });
        });
        // The keyboard goes on as the shared rule has it: to the photo that
        // moved up, or to 选择 once none is left.
        removeTileByKeys(label, [this, label] { deletePhotoAgainLayout(label); });
        m_previews.append(label);
        const QString photo = jsonfields::text(entry.value(QStringLiteral("photo")));
        // A stored photo reports its size through backImgSize once it has come in. A local copy
        // can be measured right away from its file, so it needs no connection.
        if (label->isNetWorkPhotoAddress(photo)) {
            connect(label, &ImageShowLabel::backImgSize, this,
                    [this, label](const QSize &size) { fitPhotoLabel(label, scrollArea, 25, size); });
            label->setBackgroundImage(photo, false, 0);
        } else {
            label->setBackgroundImage(photo, false, 0);
            fitPhotoLabel(label, scrollArea, 25, QImageReader(photo).size());
        }
    }
    // The photos are made after 提交: they come before it, in their order.
    confirmLastInTabChain(this, m_submit);
}

// Takes out the entry at the position of its preview and rebuilds the column. The cast only serves
// to compare pointers; a widget that is no current preview, such as a label already replaced, is
// not found and nothing happens.
void NewHouseProductAddSalePointWidget::deletePhotoAgainLayout(QWidget *w)
{
    const int position = m_previews.indexOf(static_cast<ImageShowLabel *>(w));
    if (position < 0)
        return;
    // While a batch is being compressed, m_photos can already be longer than m_previews. New
    // entries are appended, so the positions of the shown previews still match.
    if (position < m_photos.size())
        m_photos.removeAt(position);
    loadPic();
}

void NewHouseProductAddSalePointWidget::submitData()
{
    if (stackedWidget->currentIndex() == 1)
        uploadText();
    else
        uploadPhotos();
}

void NewHouseProductAddSalePointWidget::uploadText()
{
    const QString text = keptText(textEdit);
    // Text that is blank is refused here with a warning at the field, and no request is made.
    if (fieldrules::isBlank(text)) {
        warnAt(textEdit, QStringLiteral("请填写楼盘介绍"));
        return;
    }
    submitToService(text);
}

void NewHouseProductAddSalePointWidget::uploadPhotos()
{
    // Pictures still being compressed are not in the list yet: say so
    // rather than asking for pictures.
    if (m_pending > 0) {
        showWarning(QStringLiteral("正在处理图片，请稍等！"));
        return;
    }
    if (m_photos.isEmpty()) {
        warnAt(findChild<QPushButton *>(QStringLiteral("choosePicButton")), QStringLiteral("请至少选择一张图片"));
        return;
    }
    // Each photo adds two models with the same index, the normal copy first: three photos give six
    // models with the indexes 0, 0, 1, 1, 2, 2. dealUrlData uses the index and the hd flag to
    // bring the addresses back to their entry.
    QList<PhotosUploadObject::PhotosModel> batch;
    int index = 0;
    for (const QVariantMap &entry : qAsConst(m_photos)) {
        PhotosUploadObject::PhotosModel normal;
        normal.index = index;
        normal.title = jsonfields::text(entry.value(QStringLiteral("title")));
        normal.path = jsonfields::text(entry.value(QStringLiteral("photo")));
        PhotosUploadObject::PhotosModel hd = normal;
        hd.path = jsonfields::text(entry.value(QStringLiteral("hdphoto")));
        hd.hd = true;
        batch << normal << hd;
        ++index;
    }
    // Stays up beyond the upload: submitToService finds it in m_overlay and keeps it for the post.
    m_overlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    auto *upload = new PhotosUploadObject(this);
    connect(upload, &PhotosUploadObject::photosUpFinish, this, [this, upload](const QList<PhotosUploadObject::PhotosModel> &list) {
        // The upload is still emitting its signal here, so it may only be deleted later.
        upload->deleteLater();
        if (!upload->failedPositions().isEmpty()) {
            // Nothing is posted: the server would keep empty addresses. The
            // local copies stay for another try.
            if (m_overlay)
                m_overlay->stopAnimation();
            showWarning(QStringLiteral("图片上传失败，请检查网络后重新提交！"));
            return;
        }
        dealUrlData(list);
    });
    upload->uploadPhotos(api::app_upphoto, batch, {{QStringLiteral("type"), QStringLiteral("10")}});
}

// Puts the uploaded addresses in place of the local paths, then builds the content from the list
// and posts it. It is reached only if no position of the upload failed.
void NewHouseProductAddSalePointWidget::dealUrlData(QList<PhotosUploadObject::PhotosModel> list)
{
    // The batch holds two copies per photo, in photo-list order.
    for (const PhotosUploadObject::PhotosModel &model : list) {
        // An index outside the list is skipped, as at() and the assignment below need a valid
        // position.
        if (model.index < 0 || model.index >= m_photos.size())
            continue;
        // Works on a copy that is written back, so the title and the other copy's address stay in
        // the entry.
        QVariantMap entry = m_photos.at(model.index);
        entry.insert(model.hd ? QStringLiteral("hdphoto") : QStringLiteral("photo"), model.url);
        entry.insert(QStringLiteral("sort"), model.index);
        m_photos[model.index] = entry;
    }
    m_photos = sortList(m_photos);
    submitToService(salesinfo::photoContent(m_photos));
}

// Orders by sort compared as a number, so 10 comes after 9 and not before it as it would as text.
// The sort is stable: entries with equal values keep their order.
QList<QVariantMap> NewHouseProductAddSalePointWidget::sortList(QList<QVariantMap> list)
{
    std::stable_sort(list.begin(), list.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return jsonfields::number(a.value(QStringLiteral("sort"))) < jsonfields::number(b.value(QStringLiteral("sort")));
    });
    return list;
}

void NewHouseProductAddSalePointWidget::submitToService(QString content)
{
    // One submit at a time: a second press while one is out sends nothing.
    auto *request = FormSender(this).once().coverOn(nullptr).post(
        api::nhouse_updatemaidian, FormBody().add(QStringLiteral("id"), m_id).add(QStringLiteral("content"), content));
    // No request was started, so there is nothing to connect to.
    if (!request)
        return;
    // A photo submit arrives with the overlay from uploadPhotos still held; a text submit usually
    // gets its own here.
    if (!m_overlay)
        m_overlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    // The handler stops the overlay of this submit, whatever m_overlay refers to by then. The
    // QPointer turns null if the overlay is destroyed first.
    QPointer<QProgressIndicator> overlay = m_overlay;
    connect(request, &NetRequestObjecet::loadFinish, this, [this, overlay] {
        if (overlay)
            overlay->stopAnimation();
        // Cleared only if the member still means the same overlay, so that one put up in the
        // meantime is not forgotten.
        if (m_overlay == overlay)
            m_overlay.clear();
    });
    // Only success passes on setSuccess, which closes the popup and reloads the page. After a
    // failure the editor stays open with its text or photos.
    connect(request, &NetRequestObjecet::loadSuccess, this, &NewHouseProductAddSalePointWidget::setSuccess);
}

// ---------------------------------------------------------------------------

LongPhotosWatchWidget::LongPhotosWatchWidget(const QStringList &photos, QWidget *parent)
    : QWidget(parent)
    , m_photos(photos)
{
    setObjectName(QStringLiteral("LongPhotosWatchWidget"));
    resize(576, 605);
    setWindowTitle(tr("图片浏览"));
    setStyleSheet(QStringLiteral("background:white;"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    verticalLayout_photos = photoColumn(scrollArea, QMargins(10, 0, 10, 10));
    layout->addWidget(scrollArea);
}

// The column is built when the window is shown, not in the constructor, so no picture is requested
// for a viewer that never appears.
void LongPhotosWatchWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    buildColumn();
}

void LongPhotosWatchWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize before the first show finds no labels and does nothing.
    againSetSize();
}

// Runs on every show event, so the labels of the previous one are removed first; otherwise each
// photo would appear twice after a second show.
void LongPhotosWatchWidget::buildColumn()
{
    for (ImageShowLabel *label : qAsConst(m_labels)) {
        verticalLayout_photos->removeWidget(label);
        label->deleteLater();
    }
    m_labels.clear();
    for (const QString &photo : qAsConst(m_photos)) {
        ImageShowLabel *label = insertPhotoLabel(this, verticalLayout_photos);
        // The first fit comes with the picture's size and uses the width the area has at that
        // moment; later changes of width go through againSetSize.
        connect(label, &ImageShowLabel::backImgSize, this,
                [this, label](const QSize &size) { fitPhotoLabel(label, scrollArea, 25, size); });
        label->setBackgroundImage(photo, false, 0);
        m_labels.append(label);
    }
}

void LongPhotosWatchWidget::againSetSize()
{
    for (ImageShowLabel *label : qAsConst(m_labels)) {
        // Without a positive ratio the height would come out as zero or less, so such a label
        // keeps its size.
        if (label->imageRatio <= 0)
            continue;
        // imageRatio is used as height per width: an area 605 wide gives labels 600 wide, and a
        // ratio of 1.5 makes them 900 high. Fractions are cut off.
        const int w = scrollArea->width() - 5;
        label->setFixedSize(w, int(label->imageRatio * w));
    }
}
