/*
 * Shows one house type as a card and turns presses on it into signals. The constructor builds the
 * widget tree once, with sample texts, and setData() then fills it from a row and keeps that row.
 * A left press and the menu entries emit the kept row whole, so a listener gets the fields just as
 * they came, while an empty row makes them emit nothing. The photo's height depends on its width,
 * so it is worked out when the card is shown.
 */
#include "newhouse/album/NewHouseAlbumHuTypePhotoView.h"
#include "core/JsonFields.h"

#include "widgets/controls/OmitLabel.h"
#include "widgets/keyboard/TileKeys.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/NewHouseAlbumBasePhotoView.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// Ends in a semicolon so that setData() can append a second background-color: the later
// declaration wins in a style sheet, so the appended colour replaces this blue.
const char kBadgeStyle[] = "color:white;font:bold 12px \"微软雅黑\";background-color:rgb(12, 147, 240);"
                           "padding:0px 5px 0px 5px;border-radius:3px;";

} // namespace

NewHouseAlbumHuTypePhotoView::NewHouseAlbumHuTypePhotoView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseAlbumHuTypePhotoView"));
    resize(309, 293);
    // With this policy Qt turns a context menu event into a signal instead of passing it on to the
    // parent; the menu itself is opened by mousePressEvent() or by the key handler below.
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The keyboard opens the house type as a left click does, and the menu
    // key opens its 修改/删除 menu as a right click does.
    pressTileByKeys(
        this,
        [this] {
            if (!m_row.isEmpty())
                emit clickItem(m_row);
        },
        [this](const QPoint &at) { showMenu(at); });
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("widget"));
    panel->setAttribute(Qt::WA_StyledBackground);
    // The rule selects by object name, so the white applies to the panel alone; changing the name
    // set above without this selector would lose the background.
    panel->setStyleSheet(QStringLiteral("#widget{background:white;}"));
    outer->addWidget(panel);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_photo = new ImageShowLabel(panel);
    m_photo->setObjectName(QStringLiteral("photoLabel"));
    m_photo->setBackgroundImage(QString());
    column->addWidget(m_photo);
    auto *facts = new QWidget(panel);
    facts->setObjectName(QStringLiteral("widget_2"));
    facts->setFixedHeight(60);
    auto *factRows = new QVBoxLayout(facts);
    factRows->setContentsMargins(0, 0, 0, 0);
    factRows->setSpacing(0);
    // Adds one line to the facts block and returns its layout for the caller to fill. Labels
    // created with facts as parent move to the line when they are added to that layout.
    auto row = [facts, factRows](const QString &name) {
        auto *line = new QWidget(facts);
        line->setObjectName(name);
        auto *layout = new QHBoxLayout(line);
        layout->setContentsMargins(10, 0, 10, 0);
        layout->setSpacing(0);
        factRows->addWidget(line);
        return layout;
    };
    QHBoxLayout *first = row(QStringLiteral("widget_3"));
    m_rooms = new QLabel(QStringLiteral("居室：4室2厅2卫"), facts);
    m_rooms->setObjectName(QStringLiteral("label_huType"));
    m_rooms->setTextFormat(Qt::PlainText);
    m_rooms->setStyleSheet(QStringLiteral("font:bold 15px \"微软雅黑\";color:rgb(60,60,60);"));
    m_price = new QLabel(facts);
    m_price->setObjectName(QStringLiteral("label_price"));
    // Rich text, because setData() mixes three font styles in this one label. The rooms, area and
    // state labels are plain text, so markup in a server value shows there literally.
    m_price->setTextFormat(Qt::RichText);
    first->addWidget(m_rooms);
    first->addStretch();
    first->addWidget(m_price);
    QHBoxLayout *second = row(QStringLiteral("widget_4"));
    m_size = new QLabel(QStringLiteral("建筑面积：155m²"), facts);
    m_size->setObjectName(QStringLiteral("label_size"));
    m_size->setTextFormat(Qt::PlainText);
    m_size->setStyleSheet(QStringLiteral("font:bold 15px \"微软雅黑\";color:rgb(60,60,60);"));
    m_state = new QLabel(QStringLiteral("在售"), facts);
    m_state->setObjectName(QStringLiteral("label_statu"));
    m_state->setTextFormat(Qt::PlainText);
    m_state->setMaximumHeight(24);
    m_state->setStyleSheet(QLatin1String(kBadgeStyle));
    second->addWidget(m_size);
    second->addStretch();
    second->addWidget(m_state);
    column->addWidget(facts);

    // A long title is cut at its end, whole in the tooltip: centred in the
    // fixed badge it would lose both ends.
    m_title = new OmitLabel(this);
    m_title->setObjectName(QStringLiteral("titleOverlay"));
    m_title->setOmitText(QStringLiteral("标题"));
    m_title->setGeometry(0, 0, 80, 26);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("padding:0px 5px 0px 5px;color: white;background-color: rgba(0, 0, 0, 140);"
                                          "font-weight:bold;"));
    // The title belongs to no layout: its fixed geometry puts it over the card's top left corner,
    // and it must stay above its sibling, the panel, to be seen.
    m_title->raise();
    m_menu = new QMenu(this);
    m_menu->setStyleSheet(NewHouseAlbumBasePhotoView::itemMenuStyle());
}

void NewHouseAlbumHuTypePhotoView::setData(const QVariantMap &row)
{
    m_row = row;
    auto text = [&row](const char *key) { return jsonfields::text(row.value(QLatin1String(key))); };
    m_title->setOmitText(text("title"));
    m_photo->setScaledSize(245, 185);
    // Without a photo the label keeps the background it has, which on a new card is the empty one
    // from the constructor.
    if (!text("photos").isEmpty())
        m_photo->setBackgroundImage(text("photos"), false, 0);
    m_rooms->setText(QStringLiteral("居室：%1").arg(text("jushi")));
    // The price comes from the server: escaped before it goes into markup.
    m_price->setText(QStringLiteral("<span style=\"font-size:13px;color:#3c3c3c;\">均价 </span>"
                                    "<span style=\"font-size:14px;font-weight:600;color:#ff5500;\">%1</span>"
                                    "<span style=\"font-size:13px;color:#3c3c3c;\"> 万/套</span>")
                         .arg(text("ckjia").toHtmlEscaped()));
    m_size->setText(QStringLiteral("建筑面积：%1m²").arg(text("mianji")));
    const QString state = text("state");
    m_state->setText(state);
    QString style = QLatin1String(kBadgeStyle);
    // Any other state, an empty one included, keeps the blue of kBadgeStyle. The style starts from
    // that base on each call, so a card given a new row carries over no earlier colour.
    if (state == QStringLiteral("待售"))
        style += QStringLiteral("background-color: rgb(224, 165, 22);");
    else if (state == QStringLiteral("售罄"))
        style += QStringLiteral("background-color: rgb(255, 0, 0);");
    m_state->setStyleSheet(style);
}

void NewHouseAlbumHuTypePhotoView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Four to three, rounded down: a width of 309 gives a height of 231. Equal minimum and maximum
    // then fix the height, whatever the layout would give.
    const int height = int(m_photo->width() * 0.75);
    m_photo->setMinimumHeight(height);
    m_photo->setMaximumHeight(height);
}

void NewHouseAlbumHuTypePhotoView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // buttons() reports every button held at this moment, not just the one pressed, so the right
    // button is tested first and wins when both are down.
    if (event->buttons() & Qt::RightButton)
        showMenu(QCursor::pos());
    else if ((event->buttons() & Qt::LeftButton) && !m_row.isEmpty())
        emit clickItem(m_row);
}

void NewHouseAlbumHuTypePhotoView::showMenu(const QPoint &at)
{
    // The one menu is reused, so its old actions go first; otherwise each opening would add
    // another pair of entries.
    m_menu->clear();
    m_menu->addAction(QStringLiteral("修改"), this, [this] {
        if (!m_row.isEmpty())
            emit editItem(m_row);
    });
    m_menu->addAction(QStringLiteral("删除"), this, [this] {
        if (!m_row.isEmpty())
            emit deleteItem(m_row);
    });
    // The point is in global coordinates, as exec() expects, and the call returns only once the
    // menu has closed.
    m_menu->exec(at);
}
