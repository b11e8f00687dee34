/*
 * Shows one prompt and joins mouse press, button and keys into the single signal clickItem().
 * setData() fills the labels and passes the tag's colour through tagStyleSheet(), while the enter
 * and leave handlers just change the row's background.
 */
#include "NoticeTipListItemView.h"
#include "core/JsonFields.h"
#include "ui_NoticeTipListItemView.h"
#include "widgets/keyboard/TileKeys.h"

#include <QColor>
#include <QRegularExpression>

NoticeTipListItemView::NoticeTipListItemView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::NoticeTipListItemView)
{
    ui->setupUi(this);
    // Space or Return reads the message as a click does.
    pressTileByKeys(this, [this] { emit clickItem(); });
    // A QWidget subclass paints no style sheet background without this attribute, and the hover
    // colours would not show.
    setAttribute(Qt::WA_StyledBackground);
    connect(ui->toolButton, &QToolButton::clicked, this, &NoticeTipListItemView::clickItem);
}

NoticeTipListItemView::~NoticeTipListItemView()
{
    delete ui;
}

QString NoticeTipListItemView::tagStyleSheet(const QString &colour)
{
    // Qt's colour check knows names and # forms but not rgb() or rgba(), so those are matched
    // here. The pattern is anchored at both ends: "rgb(255, 87, 34)" passes, while
    // "red;border:9px" fails both tests and would otherwise add a rule of its own to the sheet.
    static const QRegularExpression functional(QStringLiteral(
        R"(^rgba?\(\s*\d{1,3}\s*,\s*\d{1,3}\s*,\s*\d{1,3}\s*(,\s*\d{1,3}(\.\d+)?\s*)?\)$)"));
    const QString value = colour.trimmed();
    const bool safe = QColor::isValidColor(value) || functional.match(value).hasMatch();
    return QStringLiteral("background-color: %1;border-radius:4px;color: rgb(255, 255, 255);border:0px;")
        .arg(safe ? value : QString());
}

void NoticeTipListItemView::setData(const QVariantMap &map)
{
    m_map = map;
    ui->label_tag->setText(QStringLiteral(" %1 ").arg(jsonfields::text(map.value(QStringLiteral("tag")))));
    ui->label_tag->setStyleSheet(tagStyleSheet(jsonfields::text(map.value(QStringLiteral("bgcolor")))));
    ui->label_content->setOmitText(jsonfields::text(map.value(QStringLiteral("des"))), QString());
}

void NoticeTipListItemView::enterEvent(QEvent *event)
{
    // The sheet has no selector, so it reaches the child widgets too; the tag keeps its colour
    // because its own sheet comes first.
    setStyleSheet(QStringLiteral("background-color:rgb(225,225,225);"));
    QWidget::enterEvent(event);
}

void NoticeTipListItemView::leaveEvent(QEvent *event)
{
    setStyleSheet(QStringLiteral("background-color:rgb(255,255,255);"));
    QWidget::leaveEvent(event);
}

// Acts on the press, not the release. The button accepts a left press itself, so that press does
// not arrive here and clickItem() is not emitted twice.
void NoticeTipListItemView::mousePressEvent(QMouseEvent *event)
{
    emit clickItem();
    QWidget::mousePressEvent(event);
}
