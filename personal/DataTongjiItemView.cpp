#include "DataTongjiItemView.h"
#include "core/JsonFields.h"
#include "core/NumberText.h"
#include "ui_DataTongjiItemView.h"

#include "core/ReplyShape.h"

#include "widgets/keyboard/TileKeys.h"

#include <QMouseEvent>

DataTongjiItemView::DataTongjiItemView(QWidget *parent) : QWidget(parent), ui(new Ui::DataTongjiItemView)
{
    ui->setupUi(this);
    pressTileByKeys(this, [this] { emit clickItem(m_item); });
}

DataTongjiItemView::~DataTongjiItemView() = default;

QString DataTongjiItemView::figureText(const QVariant &count)
{
    double value = 0;
    if (!numbertext::read(count, &value))
        return QStringLiteral("0");
    return QString::number(value, 'f', value == qint64(value) ? 0 : 2);
}

void DataTongjiItemView::setData(const QVariantMap &item)
{
    m_item = item;
    // The unit and the caption are the server's words: shown as they are, never as markup.
    ui->label_count->setText(
        QStringLiteral("<html><head/><body><p><span style=\" font-size:30px; font-weight:600;\">%1 </span><span "
                       "style=\" font-size:14px; color:#3c3c3c;\">%2</span></p></body></html>")
            .arg(figureText(item.value(QStringLiteral("count"))),
                 replyshape::shown(jsonfields::text(item.value(QStringLiteral("unit")))).toHtmlEscaped()));
    const QString title = replyshape::shown(jsonfields::text(item.value(QStringLiteral("title"))));
    ui->label_title->setText(title);
    // Rich text, so the escaped caption shows as typed.
    setToolTip(QStringLiteral("<p>%1</p>").arg(title.toHtmlEscaped()));
    setCursor(jsonfields::number(item.value(QStringLiteral("type"))) != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void DataTongjiItemView::mousePressEvent(QMouseEvent *event)
{
    emit clickItem(m_item);
    QWidget::mousePressEvent(event);
}
