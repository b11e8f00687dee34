#include "econtract/EleFieldFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

namespace elefield {

QString caption(const QVariantMap &item)
{
    return QStringLiteral("<html><head/><body><p><span style=\" font-size:14px;\">%1:</span>"
                          "<span style=\" font-size:16px; color:#ff0000;\">%2</span></p></body></html>")
        .arg(item.value(QStringLiteral("name")).toString().toHtmlEscaped(),
             item.value(QStringLiteral("required")).toBool() ? QStringLiteral("*") : QString());
}

QHBoxLayout *buildFrame(QWidget *view, int height)
{
    auto *grid = new QGridLayout(view);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto *inner = new QWidget(view);
    inner->setObjectName(QStringLiteral("widget"));
    inner->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);\nfont: 14px \"微软雅黑\";"));
    grid->addWidget(inner, 0, 0);
    auto *row = new QHBoxLayout(inner);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(5);
    row->setContentsMargins(5, 1, 10, 1);
    view->setMinimumHeight(height);
    view->setMaximumHeight(height);
    return row;
}

QLabel *addCaptionLabel(QHBoxLayout *row, const QString &designText)
{
    auto *label = new QLabel(designText, row->parentWidget());
    label->setObjectName(QStringLiteral("titleLabel"));
    label->setFixedWidth(100);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label);
    return label;
}

QString inputStyle()
{
    return QStringLiteral("border:1px solid rgb(221,221,221);");
}

QString amountPattern()
{
    return QStringLiteral("^(-?[0]|-?[1-9][0-9]{0,5})(?:\\.\\d{1,4})?$|(^\\t?$)");
}

} // namespace elefield
