#include "DataTongjiItemView.h"
#include "core/JsonFields.h"
#include "core/NumberText.h"
#include "ui_DataTongjiItemView.h"

#include "core/ReplyShape.h"

#include "widgets/controls/LiteralText.h"
#include "widgets/keyboard/TileKeys.h"

#include <QMouseEvent>
#include <QRegularExpression>

#include <cmath>

DataTongjiItemView::DataTongjiItemView(QWidget *parent) : QWidget(parent), ui(new Ui::DataTongjiItemView)
{
    ui->setupUi(this);
    pressTileByKeys(this, [this] { emit clickItem(m_item); });
}

DataTongjiItemView::~DataTongjiItemView() = default;

QString DataTongjiItemView::figureText(const QVariant &count)
{
    // A count of nothing is none counted.
    if (!count.isValid() || count.isNull())
        return QStringLiteral("0");
    switch (count.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return QString::number(count.toLongLong());
    case QMetaType::ULongLong:
        return QString::number(count.toULongLong());
    case QMetaType::Double: {
        // A whole JSON number that 64 bits hold comes as one of those above;
        // as a double past 2^53 it no longer holds every whole number: what
        // arrived is not the server's figure for sure.
        const double value = count.toDouble();
        constexpr double exact = 9007199254740992.0;
        if (!std::isfinite(value) || std::fabs(value) >= exact)
            return {};
        if (value == std::trunc(value))
            return QString::number(qint64(value));
        return std::fabs(value) < numbertext::maxMagnitude ? QString::number(value, 'f', 2) : QString();
    }
    case QMetaType::QString: {
        // Digits sent as text are shown as sent, however many there are up
        // to the limit; only a sign and leading zeros go.
        static const QRegularExpression whole(QStringLiteral("^\\s*([-+]?)0*([0-9]+)\\s*$"));
        const QRegularExpressionMatch digits = whole.match(count.toString());
        if (digits.hasMatch()) {
            if (digits.capturedLength(2) > kMaxDigits)
                return {};
            const bool negative = digits.captured(1) == QLatin1String("-") && digits.captured(2) != QLatin1String("0");
            const QString sign = negative ? QStringLiteral("-") : QString();
            return sign + digits.captured(2);
        }
        double value = 0;
        if (!numbertext::read(count.toString(), &value))
            return {};
        return QString::number(value, 'f', value == std::trunc(value) ? 0 : 2);
    }
    default:
        return {};
    }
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
        ui->label_count->setText(
            QStringLiteral("<html><head/><body><p><span style=\" font-size:%3px; font-weight:600;\">%1 </span><span "
                           "style=\" font-size:14px; color:#3c3c3c;\">%2</span></p></body></html>")
                .arg(figure, unit, QString::number(size)));
    }
    const QString title = replyshape::shown(jsonfields::text(item.value(QStringLiteral("title"))));
    ui->label_title->setText(title);
    setLiteralToolTip(this, title);
    setCursor(jsonfields::number(item.value(QStringLiteral("type"))) != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QString DataTongjiItemView::cannotShowText()
{
    return QStringLiteral("数字无法显示");
}

void DataTongjiItemView::mousePressEvent(QMouseEvent *event)
{
    emit clickItem(m_item);
    QWidget::mousePressEvent(event);
}
