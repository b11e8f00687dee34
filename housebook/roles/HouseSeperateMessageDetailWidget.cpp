/*
 * Loads one role record and shows it as a strip of pictures above a text, with a link to the
 * contract tied to it. setRecord starts the path: download_msg asks for the record, deal_msgData
 * parses the reply into detail, and showContent renders detail according to the record type. A
 * click on the link comes back through linkClick, which decodes the payload linkPayload has built
 * and opens either the record's PDF files or the contract pager. The list photos backs the strip
 * and is read again when a picture is clicked.
 */
#include "housebook/roles/HouseSeperateMessageDetailWidget.h"
#include "core/JsonFields.h"

#include "apphost/ContractPager.h"
#include "core/ApiPaths.h"
#include "core/FileNames.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/LatestRequest.h"
#include "platform/AppPaths.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/controls/MoreTipChooseWidget.h"
#include "widgets/media/PDFFileToolWidget.h"
#include "widgets/media/PhotoShowWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/media/ShowAdsWidget.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// Used for record types 2 and 6. It ends in an empty paragraph, as kDetailT3 does; these two serve
// the types that can get a contract link at the end of the text.
const char kDetailT1[] = "<html><head/><body><p><span style=\" font-size:14px;\">操作人：%1   当前状态：%2   时间：%3</span></p>"
                         "<p><span style=\" font-size:14px;\">备注：%4</span></p><p></p></body></html>";
// Used for type 4, which gets neither pictures nor a link, so nothing follows the remark.
const char kDetailT2[] = "<html><head/><body><p><span style=\" font-size:14px;\">操作人：%1   当前状态：%2   时间：%3</span></p>"
                         "<p><span style=\" font-size:14px;\">%4</span></p></body></html>";
// Used for type 5. It takes five values, with the end date as %4, so the remark moves to %5; the
// arguments in showContent must keep that order.
const char kDetailT3[] = "<html><head/><body><p><span style=\" font-size:14px;\">操作人：%1   当前状态：%2   时间：%3</span></p>"
                         "<p><span style=\" font-size:14px;\">代理截止日期：%4</span></p>"
                         "<p><span style=\" font-size:14px;\">备注：%5</span></p><p></p></body></html>";

// Server texts go into markup escaped, so a remark shows as typed.
QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

// Copies the reply's fields into data once, at construction. A reply that is not an object leaves
// data as default-constructed, with empty texts and no files.
HouseBookSeperateDetail_Model::HouseBookSeperateDetail_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject o = value.toObject();
    data.id = RecordId::of(o.value(QStringLiteral("id")));
    data.author = jsonfields::text(o.value(QStringLiteral("author")));
    data.remark = jsonfields::text(o.value(QStringLiteral("remark")));
    // Kept as plain text here; showContent turns it into a map when it needs the picture
    // addresses.
    data.picturecontent = jsonfields::text(o.value(QStringLiteral("picturecontent")));
    data.endtime = jsonfields::text(o.value(QStringLiteral("endtime")));
    data.state = jsonfields::text(o.value(QStringLiteral("state")));
    data.time = jsonfields::text(o.value(QStringLiteral("time")));
    data.contractid = jsonfields::text(o.value(QStringLiteral("contractid")));
    for (const QJsonValue &element : jsonfields::list(o.value(QStringLiteral("pdf")))) {
        // Only objects are files; anything else would be a blank row.
        if (!element.isObject())
            continue;
        const QJsonObject pdf = element.toObject();
        // A file with an empty address still enters the list; lookPdfFile returns without a
        // download for it.
        data.pdf << Pdf{jsonfields::text(pdf.value(QStringLiteral("name"))), jsonfields::text(pdf.value(QStringLiteral("url")))};
    }
    data.contractNo = jsonfields::text(o.value(QStringLiteral("contractNo")));
}

HouseSeperateMessageDetailWidget::HouseSeperateMessageDetailWidget(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HouseSeperateMessageDetailWidget"));
    resize(750, 650);
    setWindowTitle(QStringLiteral("Form"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    // The first rule names the container, so the white background stays with it; the second has no
    // name and its font reaches the child widgets too.
    widget->setStyleSheet(QStringLiteral("QWidget#widget{background-color: white;}QWidget{font: 14px \"微软雅黑\";}"));
    auto *verticalLayout_2 = new QVBoxLayout(widget);
    verticalLayout_2->setSpacing(10);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    widget_photos = new ShowAdsWidget(widget);
    widget_photos->setObjectName(QStringLiteral("widget_photos"));
    widget_photos->setMinimumHeight(200);
    // Stays hidden until showContent finds at least one picture, so a record without pictures
    // leaves the whole height to the text.
    widget_photos->hide();
    textEdit = new QTextBrowser(widget);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setReadOnly(true);
    // The href holds an encoded payload, not an address the browser could load. With link opening
    // off the browser stays on its text, while anchorClicked is still emitted and linkClick does
    // the work.
    textEdit->setOpenLinks(false);
    textEdit->setOpenExternalLinks(false);
    textEdit->setStyleSheet(QStringLiteral("border:0px;padding:10px;"));
    verticalLayout_2->addWidget(widget_photos);
    verticalLayout_2->addWidget(textEdit, 1);
    verticalLayout->addWidget(widget);
    connect(textEdit, &QTextBrowser::anchorClicked, this, &HouseSeperateMessageDetailWidget::linkClick);
    connect(widget_photos, QOverload<int>::of(&ShowAdsWidget::click), this, &HouseSeperateMessageDetailWidget::photoClick);
}

void HouseSeperateMessageDetailWidget::setRecord(RecordId id, int type)
{
    recordId = id;
    // The type has to be stored before the request goes out, because showContent chooses its
    // layout by it and does not take it from the reply.
    recordType = type;
    download_msg();
}

void HouseSeperateMessageDetailWidget::download_msg()
{
    auto *request = new NetRequestObjecet(this);
    // The request itself is captured because the failure text is made from both the code and the
    // last message it holds.
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()));
    });
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(this, true, QStringLiteral("获取详情内容中..."));
    connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    connect(request, &NetRequestObjecet::loadSuccess, this, &HouseSeperateMessageDetailWidget::deal_msgData);
    request->downloadForm(api::fd_hbfendandetail, {{QStringLiteral("id"), recordId.toString()}});
}

void HouseSeperateMessageDetailWidget::deal_msgData(QJsonValue value)
{
    // The model serves only as a parser: its data is copied into detail, which is replaced as a
    // whole, so no field of an earlier record survives. The model can then go.
    auto *model = new HouseBookSeperateDetail_Model(value, this);
    detail = model->data;
    model->deleteLater();
    showContent();
}

// Packs the contract id and the link type as JSON in Base64 and drops the padding. JSON of 19
// bytes encodes to 28 characters ending in two equals signs, so 26 remain. linkClick can still
// read this, as Qt's decoder does not need the padding.
QString HouseSeperateMessageDetailWidget::linkPayload(const QString &contractId, int type)
{
    QVariantMap payload;
    payload.insert(QStringLiteral("id"), contractId);
    payload.insert(QStringLiteral("type"), type);
    QString text = QString::fromLatin1(BaseSqlObject().mapToJson(payload).toUtf8().toBase64());
    while (text.endsWith(QLatin1Char('=')))
        text.chop(1);
    return text;
}

void HouseSeperateMessageDetailWidget::showContent()
{
    const int type = recordType;
    // Other types show nothing, and that includes the initial -1 before setRecord has been called.
    if (type != 2 && type != 4 && type != 5 && type != 6)
        return;
    if (type != 4) {
        const QString caption = type == 2 ? QStringLiteral("委托代理合同")
                                : type == 5 ? QStringLiteral("独家代理合同")
                                            : QStringLiteral("成交合同");
        const QVariantMap pictures = jsonfields::record(QVariant(detail.picturecontent));
        QList<QVariantMap> list;
        const QString contract = jsonfields::text(pictures.value(QStringLiteral("contract")));
        if (!contract.isEmpty()) {
            // The contract pages come as one text joined by commas. Empty parts are skipped:
            // "a,,b" splits into three parts and gives two pictures.
            for (const QString &part : contract.split(QLatin1Char(','))) {
                if (!part.isEmpty())
                    list << QVariantMap{{QStringLiteral("url"), part}, {QStringLiteral("title"), caption}};
            }
        }
        // Only type 5 carries these two certificates. Each is taken as one address, without
        // splitting, and they follow the contract pages, so the strip runs contract, identity
        // card, property certificate.
        if (type == 5) {
            const QString host = jsonfields::text(pictures.value(QStringLiteral("hostcernum")));
            if (!host.isEmpty())
                list << QVariantMap{{QStringLiteral("url"), host}, {QStringLiteral("title"), QStringLiteral("身份证")}};
            const QString house = jsonfields::text(pictures.value(QStringLiteral("housecernum")));
            if (!house.isEmpty())
                list << QVariantMap{{QStringLiteral("url"), house}, {QStringLiteral("title"), QStringLiteral("房产证")}};
        }
        if (!list.isEmpty()) {
            widget_photos->show();
            showPhotosWidget(list);
        }
    }
    if (type == 4) {
        // The arguments go in through one arg call, which replaces all places in a single pass.
        // Chained calls would search the inserted texts again, and a remark containing "%1" would
        // be altered.
        textEdit->setHtml(QString::fromUtf8(kDetailT2).arg(esc(detail.author), esc(detail.state), esc(detail.time),
                                                          esc(detail.remark)));
    } else if (type == 5) {
        textEdit->setHtml(QString::fromUtf8(kDetailT3).arg(esc(detail.author), esc(detail.state), esc(detail.time),
                                                          esc(detail.endtime), esc(detail.remark)));
    } else {
        textEdit->setHtml(QString::fromUtf8(kDetailT1).arg(esc(detail.author), esc(detail.state), esc(detail.time),
                                                          esc(detail.remark)));
    }
    // The link type is not the record type: record type 6 becomes 2, while record types 2 and 5
    // become 1. linkClick branches on this number, where 2 opens the contract pager and 1 the PDF
    // files held in detail.
    if (type != 4 && !detail.contractid.isEmpty()) {
        const QString payload = linkPayload(detail.contractid, type == 6 ? 2 : 1);
        const QString link = type == 6 ? QStringLiteral("<a href=\"%1\">已关联的合同(合同编号：%2)</a>")
                                       : QStringLiteral("<a href=\"%1\">已关联的Inkvale(Inkvale编号：%2)</a>");
        // This has to come after setHtml, which replaces the whole document. The cursor is moved
        // to the end so that the link is inserted behind the remark.
        QTextCursor cursor = textEdit->textCursor();
        cursor.movePosition(QTextCursor::End);
        textEdit->setTextCursor(cursor);
        // The payload can go in unescaped, since the Base64 alphabet has no character with a
        // meaning in markup; the contract number is server text and is escaped.
        textEdit->insertHtml(link.arg(payload, esc(detail.contractNo)));
    }
}

void HouseSeperateMessageDetailWidget::showPhotosWidget(QList<QVariantMap> list)
{
    // photoClick finds the picture by the index of its tile, so photos and tiles must keep the
    // same order and length. The loop below adds exactly one tile for each entry.
    photos = list;
    QList<QWidget *> tiles;
    for (const QVariantMap &photo : qAsConst(list)) {
        auto *tile = new QWidget(widget_photos);
        auto *column = new QVBoxLayout(tile);
        column->setSpacing(0);
        // The carousel draws its page dots over the bottom 20 pixels of its
        // items: the caption stands above them, never under a dot.
        constexpr int kDotRowHeight = 20;
        column->setContentsMargins(0, 0, 0, kDotRowHeight);
        auto *picture = new ImageShowLabel(tile);
        picture->setBackgroundImage(photo.value(QStringLiteral("url")).toString(), true, 0);
        auto *title = new QLabel(photo.value(QStringLiteral("title")).toString(), tile);
        // Without this the label would guess the format, and a title that looks like markup would
        // be rendered as such.
        title->setTextFormat(Qt::PlainText);
        title->setMaximumHeight(30);
        title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        column->addWidget(picture, 1);
        column->addWidget(title);
        tiles << tile;
    }
    widget_photos->setItemSpacing(5);
    widget_photos->setAds(tiles, 3, 1);
}

void HouseSeperateMessageDetailWidget::photoClick(int index)
{
    // Covers a click that matches no entry, for example while photos is still empty.
    if (index < 0 || index >= photos.size())
        return;
    QList<PhotoShowWidget::PhotoItem> items;
    // The whole set is handed over, not just the clicked picture; index then tells where to start.
    for (const QVariantMap &photo : qAsConst(photos))
        items << PhotoShowWidget::PhotoItem{0, photo.value(QStringLiteral("url")).toString(),
                                            photo.value(QStringLiteral("title")).toString()};
    // Modal, so the record stays as it is while its pictures are looked at.
    PhotoShowWidget::showPhotos(items, index);
}

void HouseSeperateMessageDetailWidget::linkClick(QUrl url)
{
    QByteArray decoded = QByteArray::fromBase64(url.toString().toUtf8());
    // Whatever follows the first zero byte is cut off, so the JSON parser gets only the text
    // before it.
    const int zero = decoded.indexOf('\0');
    if (zero >= 0)
        decoded.truncate(zero);
    const QVariantMap payload = BaseSqlObject().jsonToVariantMap(QString::fromLatin1(decoded));
    if (payload.isEmpty())
        return;
    const int type = jsonfields::number(payload.value(QStringLiteral("type")));
    if (type == 1) {
        // For this link type the id in the payload is not used; the files come from detail. None
        // means nothing opens, one opens at once, and two or more lead to a chooser listing their
        // names.
        if (detail.pdf.isEmpty())
            return;
        if (detail.pdf.size() == 1) {
            lookPdfFile(detail.pdf.first());
            return;
        }
        auto *popup = new CommonAddWidget(this, true);
        popup->setObjectName(QStringLiteral("pdfChooserPopup"));
        popup->resize(350, 350);
        popup->showWidget(QStringLiteral("选择要查看的Inkvale合同"), nullptr, QColor(0, 0, 0, 30), 1, true);
        auto *chooser = new MoreTipChooseWidget(this);
        chooser->setObjectName(QStringLiteral("pdfChooser"));
        QStringList names;
        for (const HouseBookSeperateDetail_Model::Pdf &pdf : qAsConst(detail.pdf))
            names << pdf.name;
        chooser->setAllChooseList(names, QString());
        popup->insertContent(0, chooser);
        popup->show();
        // The chooser's index refers to the names it was given. The copy keeps that match even if
        // a reload replaces detail while the popup is open.
        const QList<HouseBookSeperateDetail_Model::Pdf> list = detail.pdf;
        connect(chooser, &MoreTipChooseWidget::clickItem, this, [this, popup, list](int index, const QString &) {
            popup->closeWidget();
            if (index >= 0 && index < list.size())
                lookPdfFile(list.at(index));
        });
    } else if (type == 2) {
        // The pager is reached through a factory that can be unset, so the user is told instead of
        // an empty function being called.
        const ContractPagerFactory factory = contractPagerFactory();
        if (!factory) {
            showTip(QStringLiteral("合同模块尚未安装，暂时无法查看该合同。"));
            return;
        }
        // A link naming no contract is told, never opened as contract 0.
        const RecordId contract = RecordId::of(payload.value(QStringLiteral("id")));
        if (!contract.isValid()) {
            showWarning(QStringLiteral("该合同暂时无法查看！"));
            return;
        }
        auto *popup = new CommonAddWidget(this, true);
        popup->resize(862, 650);
        popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
        popup->hideHeadWidget();
        QWidget *pager = factory(this, true, {contract}, 0, {});
        // The popup already exists at this point, so it has to be closed again when the factory
        // returns no widget.
        if (!pager) {
            popup->closeWidget();
            return;
        }
        popup->insertContent(0, pager);
        popup->show();
        // The factory returns a plain QWidget, so the signal can only be connected by name.
        // Looking it up first skips the connection for a pager that has no such signal, which Qt
        // would otherwise report as a failed connect.
        if (pager->metaObject()->indexOfSignal("closeWidget()") >= 0)
            connect(pager, SIGNAL(closeWidget()), popup, SLOT(closeWidget()));
    }
}

// Downloads one file into the temporary cache folder and opens it in a maximized viewer once it
// has arrived.
void HouseSeperateMessageDetailWidget::lookPdfFile(HouseBookSeperateDetail_Model::Pdf pdf)
{
    if (pdf.url.isEmpty())
        return;
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    // The page is both the parent of the request and the context of this handler, so if the page
    // is destroyed during the download, no viewer opens afterwards.
    connect(request, &NetRequestObjecet::downloadFileSuccess, this, [](const QString &filename) {
        auto *viewer = new PDFFileToolWidget(filename, false);
        viewer->setObjectName(QStringLiteral("pdfViewer"));
        viewer->showMaximized();
    });
    const QString folder = AppPaths::cacheTemporaryDir();
    // mkpath also succeeds when the folder already exists, so it can run before each download.
    QDir().mkpath(folder);
    // One file for one address inside the data folder: the same contract
    // viewed again replaces its earlier file (a viewer still showing it keeps
    // what it read), and two addresses that end alike never share a file.
    // The server's name is only a suffix, cleaned of separators and dots.
    QString url = pdf.url;
    // For "x/y/a.pdf" this gives "a.pdf". Without a slash lastIndexOf returns -1, the start
    // becomes 0, and the whole address is taken.
    const QString last = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
    // The key is the first 16 of the 40 hex digits of the SHA-1 of the full address, so the same
    // address gives the same name each time.
    const QString key = QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    QString name = safeFileName(QStringLiteral("%1_%2").arg(key, last));
    // The check ignores case, so a name ending in "A.PDF" stays as it is, while one ending in
    // "scan" gets the suffix added.
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    request->downloadFile(folder, url, name);
}
