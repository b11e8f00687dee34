#include "NewHouse_ProductList_ItemView.h"

#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/keyboard/TileKeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

QLabel *rowBadge(QWidget *parent, const QString &name, const QString &text, const QString &style)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setMinimumSize(42, 21);
    label->setMaximumHeight(21);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(style);
    // Badges carry the server's words (sale state, type): never markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *centredRowLabel(QWidget *parent, const QString &name, const QString &text, const QString &style)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(style);
    return label;
}

// A text line of the row: its icon at the left, then the eliding label.
QWidget *iconLine(QWidget *parent, const QString &name, const QString &iconName, const QString &icon, QWidget *label)
{
    auto *line = new QWidget(parent);
    line->setObjectName(name);
    auto *row = new QHBoxLayout(line);
    row->setSpacing(10);
    row->setContentsMargins(0, 0, 0, 0);
    auto *mark = new QWidget(line);
    mark->setObjectName(iconName);
    mark->setMaximumSize(15, 15);
    mark->setMinimumSize(15, 15);
    mark->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(icon));
    row->addWidget(mark);
    label->setParent(line);
    row->addWidget(label, 1);
    return line;
}

} // namespace

NewHouse_ProductList_ItemView::NewHouse_ProductList_ItemView(QWidget *parent, bool site)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouse_ProductList_ItemView"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1076, 160);
    setFixedHeight(160);
    setAttribute(Qt::WA_StyledBackground, true);
    // A keyboard user opens the project as a click on the row does.
    pressTileByKeys(this, [this] { emit clickItem(); });
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 1);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setStyleSheet(QStringLiteral("#widget{border-bottom:1px solid rgb(221,221,221);}"));
    outer->addWidget(widget);
    auto *row = new QHBoxLayout(widget);
    row->setSpacing(0);
    row->setContentsMargins(10, 20, 5, 20);

    auto *photoBox = new QWidget(widget);
    photoBox->setObjectName(QStringLiteral("widget_7"));
    photoBox->setFixedWidth(160);
    auto *photoLayout = new QHBoxLayout(photoBox);
    photoLayout->setContentsMargins(0, 4, 0, 4);
    photoShowLabel = new ImageShowLabel(photoBox);
    photoShowLabel->setObjectName(QStringLiteral("photoShowLabel"));
    photoShowLabel->setStyleSheet(QStringLiteral("border-image: url(:/res/moren.png);"));
    photoShowLabel->setScaledSize(160, 110);
    photoLayout->addWidget(photoShowLabel);
    row->addWidget(photoBox);
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Maximum, QSizePolicy::Minimum));

    auto *texts = new QWidget(widget);
    texts->setObjectName(QStringLiteral("widget_2"));
    auto *textColumn = new QVBoxLayout(texts);
    textColumn->setSpacing(0);
    textColumn->setContentsMargins(0, 5, 0, 10);
    auto *top = new QWidget(texts);
    top->setObjectName(QStringLiteral("widget_3"));
    auto *topRow = new QHBoxLayout(top);
    topRow->setSpacing(5);
    topRow->setContentsMargins(0, 0, 10, 0);
    nameLabel = new QLabel(QStringLiteral("Domora"), top);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setStyleSheet(QStringLiteral("font: bold 18px \"微软雅黑\";"));
    statusStyle = QStringLiteral("padding:0 5px;background-color: rgb(12, 147, 240);color:white;"
                                 "font: bold 12px \"微软雅黑\";border-radius:3px;");
    label_status = rowBadge(top, QStringLiteral("label_status"), QStringLiteral("在售"), statusStyle);
    // The project's kind is the server's text: as long as it asks where the
    // row has room, cut with "…" where it has not, whole in its tip.
    label_type = new OmitLabel(top);
    label_type->setObjectName(QStringLiteral("label_type"));
    label_type->setText(QStringLiteral("住宅"));
    label_type->setMinimumSize(42, 21);
    label_type->setMaximumHeight(21);
    label_type->setAlignment(Qt::AlignCenter);
    label_type->setStyleSheet(QStringLiteral("padding:0 5px;color: rgb(12, 147, 240);font: bold 12px \"微软雅黑\";"
                                             "border:1px solid rgb(12, 147, 240);border-radius:3px;"));
    label_type->setFitsText(true);
    label_top = rowBadge(top, QStringLiteral("label_top"), QStringLiteral("置顶"),
                         QStringLiteral("padding:0 5px;color:red;font: bold 12px \"微软雅黑\";border:1px solid red;"
                                        "border-radius:3px;"));
    comboBox_operate = new CustomComboBox(top);
    comboBox_operate->setObjectName(QStringLiteral("comboBox_operate"));
    comboBox_operate->setMinimumWidth(60);
    comboBox_operate->setMaximumHeight(26);
    comboBox_operate->setCursor(Qt::PointingHandCursor);
    comboBox_operate->setStyleSheet(QStringLiteral(
        "QComboBox{color:rgb(60,60,60);border:1px solid rgb(221,221,221);padding-left:5px;border-radius:0px;"
        "font:13px \"微软雅黑\";}QComboBox::drop-down{width:15px;border:none;}"
        "QComboBox::down-arrow{image:url(:/res/icon_payDown_1.png);}"
        "QComboBox QAbstractItemView{border:1px solid rgb(221,221,221);}"
        "QComboBox QAbstractItemView QScrollBar:vertical{width:4px;background:white;}"
        "QComboBox QAbstractItemView QScrollBar::handle:vertical{background:rgb(181,181,181);border-radius:2px;"
        "min-height:20px;}"));
    comboBox_operate->addItems({QStringLiteral("操作"), QStringLiteral("上架"), QStringLiteral("置顶"),
                                QStringLiteral("上移"), QStringLiteral("下移"), QStringLiteral("删除")});
    for (QWidget *w : std::initializer_list<QWidget *>{nameLabel, label_status, label_type, label_top, comboBox_operate})
        topRow->addWidget(w);
    topRow->addStretch(1);
    textColumn->addWidget(top);
    middleLabel = new OmitLabel(texts);
    middleLabel->setObjectName(QStringLiteral("middleLabel"));
    middleLabel->setStyleSheet(QStringLiteral("font:14px \"微软雅黑\";color:rgb(60,60,60);"));
    bottomLabel = new OmitLabel(texts);
    bottomLabel->setObjectName(QStringLiteral("bottomLabel"));
    bottomLabel->setStyleSheet(middleLabel->styleSheet());
    textColumn->addWidget(iconLine(texts, QStringLiteral("widget_4"), QStringLiteral("widget_8"),
                                   QStringLiteral(":/res/c_one_icon.png"), middleLabel));
    textColumn->addWidget(iconLine(texts, QStringLiteral("widget_9"), QStringLiteral("widget_10"),
                                   QStringLiteral(":/res/c_two_icon.png"), bottomLabel));
    row->addWidget(texts, 1);

    auto *priceBox = new QWidget(widget);
    priceBox->setObjectName(QStringLiteral("widget_price"));
    priceBox->setMaximumWidth(180);
    auto *priceColumn = new QVBoxLayout(priceBox);
    priceColumn->setSpacing(0);
    priceColumn->setContentsMargins(0, 10, 0, 20);
    priceLabel = centredRowLabel(priceBox, QStringLiteral("priceLabel"), QString(),
                                 QStringLiteral("font:14px \"微软雅黑\";color:rgb(219, 74, 66);"));
    setPrice(QStringLiteral("0"));
    monthLabel = centredRowLabel(priceBox, QStringLiteral("monthLabel"), QStringLiteral("一房一价"),
                                 QStringLiteral("font:12px \"微软雅黑\";color:rgb(120,120,120);"));
    priceColumn->addWidget(centredRowLabel(priceBox, QStringLiteral("label_7"), QString(), QString()));
    priceColumn->addWidget(priceLabel);
    priceColumn->addWidget(monthLabel);
    row->addWidget(priceBox, 1);

    auto *saleBox = new QWidget(widget);
    saleBox->setObjectName(QStringLiteral("widget_sale"));
    saleBox->setMaximumWidth(180);
    auto *saleColumn = new QVBoxLayout(saleBox);
    saleColumn->setSpacing(0);
    saleColumn->setContentsMargins(0, 10, 0, 20);
    yongJinLabel = new OmitLabel(saleBox);
    yongJinLabel->setObjectName(QStringLiteral("yongJinLabel"));
    yongJinLabel->setAlignment(Qt::AlignCenter);
    yongJinLabel->setStyleSheet(QStringLiteral("font:27px \"微软雅黑\";font-weight:600;"));
    yongJinLabel->setOmitText(QStringLiteral("0"));
    saleColumn->addWidget(centredRowLabel(saleBox, QStringLiteral("label_4"), QString(), QString()));
    saleColumn->addWidget(yongJinLabel);
    saleColumn->addWidget(centredRowLabel(saleBox, QStringLiteral("label_6"), QStringLiteral("佣金政策"),
                                          QStringLiteral("font:13px \"微软雅黑\";color:rgb(80,80,80);")));
    row->addWidget(saleBox, 1);

    label_top->hide();

    // The entries the user may use, in the order the box offers them.
    QStringList entries{QStringLiteral("操作")};
    UserMessage_DataSqlTable user;
    const bool manager = user.getUserMessage().userinfo.ismanager;
    auto offer = [&entries](const QString &entry) {
        if (!entries.contains(entry))
            entries << entry;
    };
    if (!site) {
        if (manager || user.getAuthSelected(72))
            offer(QStringLiteral("删除"));
        if (manager || user.getAuthSelected(71)) {
            offer(QStringLiteral("置顶"));
            offer(QStringLiteral("上移"));
            offer(QStringLiteral("下移"));
        }
    } else {
        if (manager || user.getAuthSelected(70))
            offer(QStringLiteral("已上架"));
        if (manager || user.getAuthSelected(97))
            offer(QStringLiteral("已推荐"));
        if (manager || user.getAuthSelected(73)) {
            offer(QStringLiteral("置顶"));
            offer(QStringLiteral("上移"));
            offer(QStringLiteral("下移"));
        }
    }
    if (entries.size() == 1) {
        comboBox_operate->hide();
    } else {
        comboBox_operate->clear();
        comboBox_operate->addItems(entries);
        comboBox_operate->setComboItemHeight(26);
        comboBox_operate->makeComboEditable();
        connect(comboBox_operate, QOverload<const QString &>::of(&QComboBox::activated), this,
                &NewHouse_ProductList_ItemView::operateActiveIndex);
    }
}

void NewHouse_ProductList_ItemView::setThumbnail(const QString &url)
{
    if (!url.isEmpty())
        photoShowLabel->setBackgroundImage(url, false, 0);
}

void NewHouse_ProductList_ItemView::setName(const QString &name)
{
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setText(name);
}

void NewHouse_ProductList_ItemView::setSaleState(const QString &state)
{
    label_status->setText(state);
    if (state == QStringLiteral("待售"))
        label_status->setStyleSheet(statusStyle + QStringLiteral("background-color: rgb(224, 165, 22);"));
    else if (state == QStringLiteral("售罄"))
        label_status->setStyleSheet(statusStyle + QStringLiteral("background-color: rgb(255, 0, 0);"));
}

void NewHouse_ProductList_ItemView::setDynamic(const QString &text)
{
    middleLabel->setOmitText(text, QString());
}

void NewHouse_ProductList_ItemView::setRegion(const QString &text)
{
    bottomLabel->setOmitText(text, QString());
}

void NewHouse_ProductList_ItemView::setPrice(const QString &price)
{
    // The price is the server's text: escaped, so it stays text.
    priceLabel->setText(QStringLiteral("<html><head/><body><p><span style=\" font-size:27px; font-weight:600;\">%1 "
                                       "</span><span style=\" font-weight:600;\">元/m²</span></p></body></html>")
                            .arg(price.toHtmlEscaped()));
}

void NewHouse_ProductList_ItemView::setCommission(const QString &text)
{
    yongJinLabel->setOmitText(text, QString());
}

void NewHouse_ProductList_ItemView::setType(const QString &type)
{
    label_type->setOmitText(type);
}

void NewHouse_ProductList_ItemView::renameEntry(const QString &from, const QString &to)
{
    const int index = comboBox_operate->findText(from, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        comboBox_operate->setItemText(index, to);
}

void NewHouse_ProductList_ItemView::setTopState(bool top)
{
    label_top->setVisible(top);
    if (top)
        renameEntry(QStringLiteral("置顶"), QStringLiteral("取消置顶"));
    else
        renameEntry(QStringLiteral("取消置顶"), QStringLiteral("置顶"));
}

void NewHouse_ProductList_ItemView::setShelfState(bool onShelf)
{
    if (onShelf)
        renameEntry(QStringLiteral("已下架"), QStringLiteral("已上架"));
    else
        renameEntry(QStringLiteral("已上架"), QStringLiteral("已下架"));
}

void NewHouse_ProductList_ItemView::setRecommendState(bool recommended)
{
    if (recommended)
        renameEntry(QStringLiteral("待推荐"), QStringLiteral("已推荐"));
    else
        renameEntry(QStringLiteral("已推荐"), QStringLiteral("待推荐"));
}

void NewHouse_ProductList_ItemView::hideOperations()
{
    comboBox_operate->hide();
    comboBox_operate->setEnabled(false);
}

QStringList NewHouse_ProductList_ItemView::operations() const
{
    QStringList list;
    if (comboBox_operate->isHidden())
        return list;
    for (int i = 0; i < comboBox_operate->count(); ++i)
        list << comboBox_operate->itemText(i);
    return list;
}

void NewHouse_ProductList_ItemView::operateActiveIndex(const QString &txt)
{
    comboBox_operate->setCurrentIndex(0);
    if (!comboBox_operate->isEnabled())
        return;
    if (txt == QStringLiteral("已上架") || txt == QStringLiteral("已下架"))
        emit statusChange();
    else if (txt == QStringLiteral("置顶"))
        emit moveTop();
    else if (txt == QStringLiteral("取消置顶"))
        emit cancleTop();
    else if (txt == QStringLiteral("上移"))
        emit moveUp();
    else if (txt == QStringLiteral("下移"))
        emit moveDown();
    else if (txt == QStringLiteral("删除"))
        emit deleteItem();
    else if (txt == QStringLiteral("已推荐") || txt == QStringLiteral("待推荐"))
        emit tuiJianStatuChange();
}

void NewHouse_ProductList_ItemView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (comboBox_operate->isVisible()) {
        const QPoint corner = comboBox_operate->mapTo(this, QPoint(0, 0));
        const QPoint at = event->pos();
        if (at.x() > corner.x() && at.x() < corner.x() + comboBox_operate->width() && at.y() > corner.y()
            && at.y() < corner.y() + comboBox_operate->height())
            return;
    }
    emit clickItem();
}

void NewHouse_ProductList_ItemView::enterEvent(QEvent *event)
{
    setStyleSheet(QStringLiteral("background-color:rgb(245,245,245);"));
    QWidget::enterEvent(event);
}

void NewHouse_ProductList_ItemView::leaveEvent(QEvent *event)
{
    setStyleSheet(QStringLiteral("background-color:rgb(255,255,255);"));
    QWidget::leaveEvent(event);
}
