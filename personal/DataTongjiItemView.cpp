/*
 * Draws one statistic as a tile and reports its activation with the whole item map. setData keeps
 * the map in m_item and builds the texts from it; a mouse press and the tile keys both emit that
 * map. Items of type 0 are emitted too, and DataTongjiListView::openItem drops them.
 */
#include "DataTongjiItemView.h"
#include "core/JsonFields.h"
#include "core/FigureText.h"
#include "ui_DataTongjiItemView.h"

#include "core/ReplyShape.h"

#include "widgets/controls/LiteralText.h"
#include "widgets/keyboard/TileKeys.h"

#include <QMouseEvent>

DataTongjiItemView::DataTongjiItemView(QWidget *parent) : QWidget(parent), ui(new Ui::DataTongjiItemView)
{
    ui->setupUi(this);
    // m_item is read when the key is pressed, so the signal carries the data of the latest
    // setData.
    pressTileByKeys(this, [this] { emit clickItem(m_item); });
}

DataTongjiItemView::~DataTongjiItemView() = default;

QString DataTongjiItemView::figureText(const QVariant &count)
{
    return figuretext::of(count);
}

void DataTongjiItemView::setData(const QVariantMap &item)
{
    m_item = item;
    const QString figure = figureText(item.value(QStringLiteral("count")));
    // The unit and the caption are the server's words: shown as they are, never as markup.
    const QString unit = replyshape::shown(jsonfields::text(item.value(QStringLiteral("unit")))).toHtmlEscaped();
    if (figure.isEmpty()) {
        ui->label_count->setText(QStringLiteral("<html><head/><body><p><span style=\" font-size:14px; color:#3c3c3c;\">"
                                                "%1</span></p></body></html>")
                                     .arg(cannotShowText()));
    } else {
        // A long figure is set smaller rather than cut: every digit is the server's.
        const int size = figure.size() <= kFullSizeDigits ? 30 : qMax(12, 30 * kFullSizeDigits / int(figure.size()));
        // Up to 7 characters are set at 30 pixels; 10 give 30 * 7 / 10 = 21, and from 18 on the
        // minimum of 12 holds. The three texts go into a single arg call, so a "%3" inside the
        // unit is not replaced in turn.
        ui->label_count->setText(
            QStringLiteral("<html><head/><body><p><span style=\" font-size:%3px; font-weight:600;\">%1 </span><span "
                           "style=\" font-size:14px; color:#3c3c3c;\">%2</span></p></body></html>")
                .arg(figure, unit, QString::number(size)));
    }
    const QString title = replyshape::shown(jsonfields::text(item.value(QStringLiteral("title"))));
    ui->label_title->setText(title);
    setLiteralToolTip(this, title);
    // The hand appears on the same condition under which the list passes a click on: a type other
    // than 0.
    setCursor(jsonfields::number(item.value(QStringLiteral("type"))) != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QString DataTongjiItemView::cannotShowText()
{
    return figuretext::cannotShowText();
}

void DataTongjiItemView::mousePressEvent(QMouseEvent *event)
{
    emit clickItem(m_item);
    QWidget::mousePressEvent(event);
}
