/*
 * Shows the company's contract packages as cards in three groups and lets users with the right set
 * up or restore a package. downloadData asks for the packages, dealData checks the reply and keeps
 * it in modelList, and showListView rebuilds the cards from that list. The cards emit signals, and
 * the page answers them with the package captured in each connection. After a build the pictures
 * named in the documents are fetched, at most kPictureDownloads at a time. A stored setting or a
 * restore starts the path again from downloadData.
 */
#include "econtract/EleContractTemplateListWidget.h"
#include "econtract/EleContractList_Model.h"

#include "widgets/lists/RowPressHold.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/kit/ListCut.h"

#include "core/ReplyShape.h"
#include "core/JsonFields.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/FormSender.h"
#include "econtract/EleContractTemplateSetWidget.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/media/CustomTextEdit.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/keyboard/TileKeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Width of a card and upper limit of the fillers beside it, so both kinds of column can grow
// equally wide.
constexpr int kCardWidth = 235;

// Ties a package kind to its look and to the package that counts as the system's own in that
// group.
struct PackageGroup
{
    int type;        // package kind
    int style;       // card style
    qint64 systemPackage;   // the id of the system's own package of the group; 0: none
};

// Kind 0 is drawn in style 1 and its system package has id 1. Kind 2 has style 3 and no system
// package, which also rules out the restore button there.
const PackageGroup kPackageGroups[] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 0}};

// Style 1 takes the default branch, as would a number outside 1 to 3; setType turns those away
// before asking.
QColor groupColour(int style)
{
    switch (style) {
    case 2:
        return QColor(0, 170, 0);
    case 3:
        return QColor(230, 153, 0);
    default:
        return QColor(12, 147, 240);
    }
}

// The group's picture, drawn here: a contract sheet with lines and a seal.
class PackagePicture : public QWidget
{
public:
    explicit PackagePicture(QWidget *parent)
        : QWidget(parent)
    {
        setMaximumWidth(75);
        setMinimumSize(60, 60);
    }
    // update() asks for a repaint; without it the old colour could stay on screen until something
    // else causes one.
    void setColour(const QColor &c)
    {
        colour = c;
        update();
    }

protected:
    // Draws from the widget's current size: the sheet scales with it, while the line margins and
    // the seal keep their size in pixels.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF sheet(width() * 0.2, height() * 0.1, width() * 0.6, height() * 0.8);
        p.setPen(QPen(colour, 2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(sheet, 3, 3);
        for (int i = 1; i <= 4; ++i) {
            // The sheet is divided into sixths and the lines stand on the first four. At a widget
            // height of 60 the sheet starts at 6 and is 48 high, so the lines fall at 14, 22, 30
            // and 38. Odd lines end 14 pixels before the right edge, even ones 6, which gives the
            // ragged look of text.
            const qreal y = sheet.top() + sheet.height() * i / 6.0;
            p.drawLine(QPointF(sheet.left() + 6, y), QPointF(sheet.right() - 6 - (i % 2) * 8, y));
        }
        p.setBrush(Qt::NoBrush);
        // The seal is a circle of radius 7 centred 10 pixels in from the lower right corner. It
        // has no fill, so a line running behind it stays visible.
        p.drawEllipse(QPointF(sheet.right() - 10, sheet.bottom() - 10), 7, 7);
    }

private:
    QColor colour = QColor(12, 147, 240);
};

QPushButton *packageLink(const QString &text, QWidget *parent, const char *name)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    return button;
}

} // namespace

// Builds the card with sample texts and style 1, then shows the buttons the user's rights allow.
// The page sets style, name and publisher afterwards.
EleContractTemplateListItemView::EleContractTemplateListItemView(QWidget *parent)
    : QWidget(parent)
{
    // Space or Return opens the template as a click does.
    pressTileByKeys(this, [this] { emit clickItem(); });
    setMaximumSize(kCardWidth, 345);
    resize(kCardWidth, 345);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    widget_back = new QWidget(this);
    // setType's style sheet selects the border by this name, so a rename has to be made in both
    // places.
    widget_back->setObjectName(QStringLiteral("widget_back"));
    widget_back->setAttribute(Qt::WA_StyledBackground);
    widget_back->setFixedHeight(300);
    widget_back->setCursor(Qt::PointingHandCursor);
    outer->addWidget(widget_back);
    outer->addStretch();
    auto *column = new QVBoxLayout(widget_back);
    column->setContentsMargins(8, 6, 8, 8);

    auto *top = new QWidget(widget_back);
    top->setObjectName(QStringLiteral("widget_2"));
    top->setMaximumHeight(25);
    auto *topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    pushButton_system = packageLink(QStringLiteral("还原系统模板"), top, "pushButton_system");
    pushButton_system->setStyleSheet(QStringLiteral("font:12px \"微软雅黑\";text-decoration:underline;border:0px;"));
    topRow->addWidget(pushButton_system);
    topRow->addStretch();
    pushButton_delete = packageLink(QString(), top, "pushButton_delete");
    pushButton_delete->setIcon(QIcon(QStringLiteral(":/res/delete_customer.png")));
    pushButton_delete->setToolTip(QStringLiteral("删除"));
    pushButton_delete->setStyleSheet(QStringLiteral("border:0px;"));
    topRow->addWidget(pushButton_delete);
    pushButton_set = packageLink(QStringLiteral("设置"), top, "pushButton_set");
    pushButton_set->setStyleSheet(QStringLiteral("font:12px \"微软雅黑\";border:0px;"));
    topRow->addWidget(pushButton_set);
    column->addWidget(top);

    label_title = new QLabel(QStringLiteral("二手房交易合同包"), widget_back);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setTextFormat(Qt::PlainText);
    label_title->setAlignment(Qt::AlignCenter);
    label_title->setWordWrap(true);
    label_title->setStyleSheet(QStringLiteral("font:bold 22px \"微软雅黑\";"));
    column->addWidget(label_title, 1);

    auto *bottom = new QWidget(widget_back);
    bottom->setObjectName(QStringLiteral("widget_3"));
    bottom->setMaximumHeight(75);
    auto *bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    auto *picture = new PackagePicture(bottom);
    picture->setObjectName(QStringLiteral("widget_img"));
    // setType casts this pointer back to PackagePicture without a check, so no other kind of
    // widget may be put here.
    widget_img = picture;
    bottomRow->addWidget(picture);
    auto *lines = new QVBoxLayout;
    // The publisher and the package's name are cut with "…" to the tile,
    // whole in their tips.
    label_publish = new OmitLabel(bottom);
    label_publish->setText(QStringLiteral("发布人：默认模板"));
    label_publish->setObjectName(QStringLiteral("label_publish"));
    label_publish->setTextFormat(Qt::PlainText);
    label_name = new OmitLabel(bottom);
    label_name->setText(QStringLiteral("二手房交易合同包"));
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setTextFormat(Qt::PlainText);
    for (QLabel *label : {label_publish, label_name})
        label->setStyleSheet(QStringLiteral("font:12px \"微软雅黑\";"));
    lines->addWidget(label_publish);
    lines->addWidget(label_name);
    bottomRow->addLayout(lines, 1);
    column->addWidget(bottom);
    // Uses widget_back and widget_img, so it cannot move above the lines that make them.
    setType(1);

    connect(pushButton_set, &QPushButton::clicked, this, &EleContractTemplateListItemView::openSet);
    connect(pushButton_delete, &QPushButton::clicked, this, &EleContractTemplateListItemView::deleteItem);
    connect(pushButton_system, &QPushButton::clicked, this, &EleContractTemplateListItemView::backSyetem);
    pushButton_system->hide();
    // The buttons start hidden and are shown again below by right. pushButton_system stays hidden
    // until the page calls showSystemButton.
    hideOperates();

    UserMessage_DataSqlTable users(this);
    const bool manager = users.getUserMessage().userinfo.ismanager;
    // Restoring a package is the same right as setting it up; the server
    // refuses it to anybody else, so it is not offered to them.
    mayManage = manager || users.getAuthSelected(91);
    // A user who has the right but is no manager gets 设置 alone; 删除 also needs a manager.
    if (mayManage)
        pushButton_set->show();
    if (manager)
        pushButton_delete->show();
}

// Colours border, texts and picture for one of the three styles. A number outside 1 to 3 is
// ignored and the former colour stays. Style 2, for example, gives rgb(0, 170, 0) in all three
// places.
void EleContractTemplateListItemView::setType(int type)
{
    if (type < 1 || type > 3)
        return;
    const QColor c = groupColour(type);
    const QString rgb = QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
    // The border rule names widget_back, so its children get no border from it, while the colour
    // rule reaches them too.
    widget_back->setStyleSheet(QStringLiteral("QWidget#widget_back{border: 3px solid %1;background:white;}"
                                              "QWidget{color: %1;}")
                                   .arg(rgb));
    static_cast<PackagePicture *>(widget_img)->setColour(c);
}

// The heading wraps a long name over several lines, while the line beside the picture is cut to
// fit, so the two need different setters.
void EleContractTemplateListItemView::setName(const QString &name)
{
    label_title->setText(name);
    label_name->setOmitText(name);
}

void EleContractTemplateListItemView::setPublisher(const QString &text)
{
    label_publish->setOmitText(text);
}

QString EleContractTemplateListItemView::publisherText() const
{
    // What the line says, whether the tile shows it whole or cut.
    return label_publish->fullText();
}

QString EleContractTemplateListItemView::titleText() const
{
    return label_title->text();
}

// The page decides by the package and the card by the user's right; both must agree before the
// button shows.
void EleContractTemplateListItemView::showSystemButton()
{
    if (mayManage)
        pushButton_system->show();
}

// Leaves pushButton_system alone, which has its own condition in showSystemButton.
void EleContractTemplateListItemView::hideOperates()
{
    pushButton_delete->hide();
    pushButton_set->hide();
}

// The template opens on the press, not the release, and with whichever mouse button. A left press
// on one of the card's own buttons is taken by that button and does not reach the card, so 设置 does
// not open the template as well.
void EleContractTemplateListItemView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit clickItem();
}

// Builds the scroll area with one section per group, each a head with an add button above an empty
// grid. The cards come with the first load.
EleContractTemplateListWidget::EleContractTemplateListWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleContractTemplateListWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setObjectName(QStringLiteral("templateScroll"));
    // No stop of its own: it shows no focus; Tab reaches the templates inside.
    scroll->setFocusPolicy(Qt::NoFocus);
    // A complete bar of its own: a partial rule inherited from the page
    // leaves the bar drawn without its handle.
    scroll->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical{width:8px;background:white;border:none;margin:0px;border-radius:4px;}"
        "QScrollBar::handle:vertical{background:rgb(181,181,181);min-height:30px;border-radius:4px;}"
        "QScrollBar::handle:vertical:hover{background:rgb(150,150,150);}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;border:none;}"
        "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:none;}"));
    outer->addWidget(scroll);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("templateContent"));
    content->setStyleSheet(QStringLiteral("#templateContent{background:white;}"));
    auto *centre = new QHBoxLayout(content);
    auto *columnWidget = new QWidget(content);
    columnWidget->setMaximumWidth(1200);
    // A template's 删除 has the page load every package anew: the presses on
    // the cards are held until the cards made anew are on screen.
    new RowPressHold(columnWidget);
    centre->addWidget(columnWidget);
    auto *column = new QVBoxLayout(columnWidget);
    column->setContentsMargins(20, 15, 20, 15);
    column->setSpacing(15);
    scroll->setWidget(content);

    // One group's texts, object names and kind. grid points at the page's member pointer, so the
    // loop below can create each layout and store it in the right member.
    struct Section {
        const char *label;
        QString labelName, buttonName, holderName, gridName;
        QGridLayout **grid;
        int type;
    };
    // The last number has to agree with kPackageGroups and groupViews: 0 for sale, 1 for rent, 2
    // for others.
    const Section sections[] = {{"出售合同包：", QStringLiteral("label_sale"), QStringLiteral("pushButton_add_sale"),
                                 QStringLiteral("widget_sale"), QStringLiteral("gridLayout_sale"), &gridLayout_sale, 0},
                                {"出租合同包：", QStringLiteral("label_rent"), QStringLiteral("pushButton_add_rent"),
                                 QStringLiteral("widget_rent"), QStringLiteral("gridLayout_rent"), &gridLayout_rent, 1},
                                {"其他合同包：", QStringLiteral("label_other"), QStringLiteral("pushButton_add_other"),
                                 QStringLiteral("widget_other"), QStringLiteral("gridLayout_other"), &gridLayout_other, 2}};
    for (const Section &section : sections) {
        auto *head = new QHBoxLayout;
        auto *label = new QLabel(QString::fromUtf8(section.label), columnWidget);
        label->setObjectName(section.labelName);
        label->setStyleSheet(QStringLiteral("font:bold 16px \"微软雅黑\";color:rgb(60,60,60);"));
        head->addWidget(label);
        auto *add = new QPushButton(QStringLiteral("添加新模板>"), columnWidget);
        add->setObjectName(section.buttonName);
        add->setFlat(true);
        add->setCursor(Qt::PointingHandCursor);
        add->setStyleSheet(QStringLiteral("border:0px;color:rgb(12,145,235);font:14px \"微软雅黑\";"));
        head->addWidget(add);
        head->addStretch();
        column->addLayout(head);
        auto *holder = new QWidget(columnWidget);
        holder->setObjectName(section.holderName);
        *section.grid = new QGridLayout(holder);
        (*section.grid)->setObjectName(section.gridName);
        (*section.grid)->setContentsMargins(0, 0, 0, 0);
        (*section.grid)->setSpacing(20);
        column->addWidget(holder);
        // Copied out because the lambda is called long after the sections array is gone.
        const int type = section.type;
        connect(add, &QPushButton::clicked, this, [this, type] { addContractModels(type); });
        addButtonList << add;
    }
    column->addStretch();

    UserMessage_DataSqlTable users(this);
    // The right that shows 设置 on a card is not asked here: adding is offered to managers alone.
    if (!users.getUserMessage().userinfo.ismanager) {
        for (QPushButton *add : qAsConst(addButtonList))
            add->hide();
    }
    // The first load starts from the event loop, after the constructor is done. With this as the
    // context, the call is dropped if the page is destroyed before then.
    QTimer::singleShot(50, this, &EleContractTemplateListWidget::downloadData);
}

EleContractTemplateListWidget::~EleContractTemplateListWidget() = default;

// A type other than 0 and 1 gives the third group. The returned list holds the fillers as well as
// the cards.
QList<QWidget *> EleContractTemplateListWidget::groupViews(int type) const
{
    return type == 0 ? saleViewList : type == 1 ? rentViewList : otherViewList;
}

// The cast fails on the plain widgets showListView adds as fillers. A group of two packages has
// four views, two of them fillers, and gives two cards.
QList<EleContractTemplateListItemView *> EleContractTemplateListWidget::groupCards(int type) const
{
    QList<EleContractTemplateListItemView *> cards;
    for (QWidget *view : groupViews(type)) {
        if (auto *card = qobject_cast<EleContractTemplateListItemView *>(view))
            cards << card;
    }
    return cards;
}

QList<QPushButton *> EleContractTemplateListWidget::addButtons() const
{
    return addButtonList;
}

void EleContractTemplateListWidget::refresh()
{
    downloadData();
}

// The first load, refresh, a stored setting and a restore all come through here. The cards on
// screen stay until dealData has accepted the reply.
void EleContractTemplateListWidget::downloadData()
{
    auto *request = FormSender(this)
                        .clearCover()
                        .waitWord(QStringLiteral("获取模板中..."))
                        .keepRequest()
                        .post(api::itcontract_getmodelposts, QByteArray());
    connect(request, &NetRequestObjecet::loadSuccess, this, &EleContractTemplateListWidget::dealData);
}

void EleContractTemplateListWidget::dealData(QJsonValue value)
{
    // Packages of documents, each a list (or its JSON text): anything else
    // is told and the packages shown stay. More than a page shows are cut,
    // and the page says how many were left out.
    constexpr int maxPackages = 500;
    constexpr int maxDocuments = 500;
    // The shape is checked before partsHaveIds walks the rows, and both before modelList is
    // touched: a refused reply must leave the list and its cards as they are.
    if (!replyshape::isRowListWithParts(value, listcut::maxRowsRead, {QStringLiteral("list")}, listcut::maxRowsRead,
                                        {replyshape::recordKey(), QStringLiteral("type")})
        || !EleContractList_Model::partsHaveIds(value.toArray(), QStringLiteral("list"))) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    EleContractTemplateList_Model model(value);
    int leftOut = 0;
    // modelList now holds the cut list, so the cards and the picture search below work on the same
    // packages.
    modelList = listcut::firstOf(model.listData, maxPackages, &leftOut);
    // Taken by reference, so the cut of the documents lands in modelList itself and not in a copy.
    for (EleContractTemplateList_Model::ListData &package : modelList)
        package.list = listcut::firstOf(package.list, maxDocuments, &leftOut);
    showListView();
    listcut::tellLeftOut(this, leftOut);
    checkIsHaveUrlPhoto();
}

// Rebuilds each group from modelList: the old widgets go, each package of the kind gets a card,
// and a short first row is topped up with fillers.
void EleContractTemplateListWidget::showListView()
{
    for (const PackageGroup &group : kPackageGroups) {
        QGridLayout *grid = group.type == 0 ? gridLayout_sale : group.type == 1 ? gridLayout_rent : gridLayout_other;
        QList<QWidget *> &views = group.type == 0 ? saleViewList : group.type == 1 ? rentViewList : otherViewList;
        // Taking a widget out of a layout does not delete it, so both are done here. The widget is
        // hidden at once because deleteLater keeps it alive until the event loop runs, and it
        // would otherwise still show over the new cards. Deleting it directly could destroy a card
        // whose signal is still being handled.
        for (QWidget *view : qAsConst(views)) {
            grid->removeWidget(view);
            view->hide();
            view->deleteLater();
        }
        views.clear();
        const QList<EleContractTemplateList_Model::ListData> packages =
            EleContractTemplateList_Model::getTypeList(group.type, modelList);
        for (int i = 0; i < packages.size(); ++i) {
            // A copy, since the lambdas below need their package after the loop has moved on and
            // after a later load has replaced modelList.
            const EleContractTemplateList_Model::ListData package = packages.at(i);
            auto *card = new EleContractTemplateListItemView(this);
            card->setType(group.style);
            card->setName(package.name);
            // In the group of kind 0, package 1 is the system's own and is labelled as the default
            // template. Package 7 there would be labelled as a custom one and, if issys is set,
            // offered the restore button.
            if (group.systemPackage != 0 && package.id.value() == group.systemPackage) {
                card->setPublisher(QStringLiteral("发布人：默认模板"));
            } else {
                card->setPublisher(QStringLiteral("发布人：自定义模板"));
                if (group.systemPackage != 0 && package.issys)
                    card->showSystemButton();
            }
            // Four cards to a row: the sixth card, i = 5, lands in row 1, column 1.
            grid->addWidget(card, i / 4, i % 4);
            grid->setColumnStretch(i % 4, 1);
            views << card;
            connect(card, &EleContractTemplateListItemView::clickItem, this, [this, package] { editContractModels(package); });
            connect(card, &EleContractTemplateListItemView::deleteItem, this, [this, package] { deleteItem(package); });
            connect(card, &EleContractTemplateListItemView::openSet, this, [this, package] { openSetWidget(package); });
            connect(card, &EleContractTemplateListItemView::backSyetem, this,
                    [this, package] { backDefaultModels(package.id); });
            // On the last card of a group of one to three, the rest of row 0 gets fillers; with
            // two cards these are columns 2 and 3. Four or more cards already fill that row, and
            // an empty group does not enter the loop at all.
            if (i == packages.size() - 1 && i <= 2) {
                for (int c = i + 1; c < 4; ++c) {
                    auto *filler = new QWidget(this);
                    filler->setMaximumWidth(kCardWidth);
                    grid->addWidget(filler, 0, c);
                    grid->setColumnStretch(c, 1);
                    // Kept in the same list as the cards, so the next rebuild removes the fillers
                    // too.
                    views << filler;
                }
            }
        }
        // The cards come with the packages, after the page's 添加新模板> are
        // made: Tab reaches them under their own group's head.
        chainWhereItStands(grid->parentWidget());
    }
}

// Searches the HTML of the documents in modelList for picture addresses, queues the new ones and
// starts the downloads. Documents cut off in dealData are not searched.
void EleContractTemplateListWidget::checkIsHaveUrlPhoto()
{
    CustomTextEdit scanner;
    for (const EleContractTemplateList_Model::ListData &package : qAsConst(modelList)) {
        for (const EleContractTemplateList_Model::ItemData &document : package.list) {
            for (const QString &address : scanner.getHtmlPhotos(document.html)) {
                // Each address once for the page's life.
                if (fetched.contains(address))
                    continue;
                // Marked when queued, not when finished: a reload that comes while the address
                // still waits does not queue it twice, and a download that ends without a picture
                // is not repeated by this page.
                fetched.insert(address);
                pictureQueue << address;
            }
        }
    }
    startPictures();
}

// Tops up the running downloads from the queue, first in, first out. It is called after each
// search and again by each download that finishes, so the queue works itself off without a timer.
void EleContractTemplateListWidget::startPictures()
{
    while (running < kPictureDownloads && !pictureQueue.isEmpty()) {
        const QString address = pictureQueue.takeFirst();
        auto *label = new ImageShowLabel(this);
        // The label serves the download alone and takes no place in a layout.
        label->hide();
        // Counted before downloadPic is called, so a finish reported at once would still find the
        // count right.
        ++running;
        // The lambda runs inside the label's own signal, so the label is deleted later and not at
        // once. The count goes down before startPictures is called again; the other way round the
        // freed place would not be seen.
        connect(label, &ImageShowLabel::downloadPicFinish, this, [this, label] {
            label->deleteLater();
            --running;
            startPictures();
        });
        label->downloadPic(address, QString());
    }
}

// The shared answer to opening, adding and deleting a template: a tip with the stored telephone
// number, and no change to the packages.
void EleContractTemplateListWidget::showNotSupported()
{
    UserMessage_DataSqlTable users(this);
    showTip(QStringLiteral("暂不支持自定义模板，如有需要请联系客服。\n客服电话 %1！")
                .arg(users.getUserMessage().serviceinfo.companytel));
}

void EleContractTemplateListWidget::editContractModels(EleContractTemplateList_Model::ListData)
{
    showNotSupported();
}

void EleContractTemplateListWidget::addContractModels(int)
{
    showNotSupported();
}

void EleContractTemplateListWidget::deleteItem(EleContractTemplateList_Model::ListData)
{
    showNotSupported();
}

// Opens the setup pop-up for one package. The dialog gets the package's id alone; the name goes
// into the title.
void EleContractTemplateListWidget::openSetWidget(EleContractTemplateList_Model::ListData model)
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(612, 487);
    popup->showWidget(QStringLiteral("合同包设置<") + model.name + QStringLiteral(">"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *dialog = new EleContractTemplateSetWidget(model.id, popup);
    popup->insertContent(0, dialog);
    popup->show();
    connect(dialog, &EleContractTemplateSetWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    // A stored setting both reloads the packages and closes the pop-up, while the dialog's
    // closeWidget closes it without a reload.
    connect(dialog, &EleContractTemplateSetWidget::setSuccess, this, &EleContractTemplateListWidget::downloadData);
    connect(dialog, &EleContractTemplateSetWidget::setSuccess, popup, &CommonAddWidget::closeWidget);
}

// Asks first and restores afterwards: the request is sent from the alert's sureClick, so a
// question that is not confirmed sends nothing.
void EleContractTemplateListWidget::backDefaultModels(RecordId id)
{
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("还原"));
    connect(alert, &AlertWidget::sureClick, this, [this, id] {
        // The package's id travels under the key boxid.
        auto *request = FormSender(this).once().keepRequest().post(api::itcontract_updatetodefault,
                                                                   FormBody().add(QStringLiteral("boxid"), id));
        if (!request)
            return;
        // The packages are loaded again on success alone, since a restore changes them on the
        // server and the cards still show the former ones.
        connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
            downloadData();
            showTip(QStringLiteral("还原合同包成功！"));
        });
    });
    // Shown last, when the button's text and the connection are in place.
    alert->showMessage(QStringLiteral("您确定要还原该合同包成系统默认的吗?"), 2, 1);
}
