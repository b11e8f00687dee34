/*
 * Shared building blocks give the form fields one look: a row of fixed height, a caption column,
 * style sheets, input rules and the button bar of pop-ups. A view first calls buildFrame, then
 * adds the caption label and its own inputs to the returned row, using the row's parent widget as
 * their parent. The caption text comes later, when the field's map is known, and showCaption fits
 * it to the label's width.
 */
#include "econtract/EleFieldFrame.h"

#include "widgets/controls/NumberInput.h"
#include "widgets/popups/CommonAddWidget.h"
#include "core/JsonFields.h"
#include "widgets/controls/LiteralText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QWidget>

namespace elefield {

namespace {

// The name is escaped, so markup in it shows as plain characters. A field that is not required
// keeps the second span, but empty.
QString captionOf(const QString &name, bool required)
{
    return QStringLiteral("<html><head/><body><p><span style=\" font-size:14px;\">%1:</span>"
                          "<span style=\" font-size:16px; color:#ff0000;\">%2</span></p></body></html>")
        .arg(name.toHtmlEscaped(), required ? QStringLiteral("*") : QString());
}

} // namespace

QString caption(const QVariantMap &item)
{
    return captionOf(jsonfields::text(item.value(QStringLiteral("name"))),
                     jsonfields::flag(item.value(QStringLiteral("required"))));
}

void showCaption(QLabel *label, const QVariantMap &item)
{
    const QString name = jsonfields::text(item.value(QStringLiteral("name")));
    const bool required = jsonfields::flag(item.value(QStringLiteral("required")));
    // A label without a width limit gets -1, meaning the name is never shortened. The caption
    // labels built here are limited to 100, so with no margin room is 100.
    const int room = label->maximumWidth() < QWIDGETSIZE_MAX ? label->maximumWidth() - 2 * label->margin() : -1;
    // A font from a style sheet reaches the label only when it is polished; without this the text
    // could be measured in another font.
    label->ensurePolished();
    // Measured as the label lays its rich text out.
    QTextDocument document;
    document.setDefaultFont(label->font());
    // The document's default margin would be counted in the width and shorten names that fit.
    document.setDocumentMargin(0);
    // Measures the whole caption with its colon and star, so a required field has less room for
    // its name.
    const auto fits = [&](const QString &shown) {
        document.setHtml(captionOf(shown, required));
        return document.idealWidth() <= room;
    };
    if (room < 0 || fits(name)) {
        label->setText(captionOf(name, required));
        // Removes the full name left over from an earlier call with a longer name.
        setLiteralToolTip(label, QString());
        return;
    }
    // The longest start of the name that fits with "…" after it.
    int low = 0;
    // The whole name has just failed to fit, so at least its last character goes. For an empty
    // name high is -1 and the loop does not run.
    int high = name.size() - 1;
    while (low < high) {
        // Rounds up so that low = middle always moves on: with low 3 and high 4, rounding down
        // would try 3 forever. For ten characters the first try is 5; if it fits, the next is 7.
        const int middle = (low + high + 1) / 2;
        if (fits(name.left(middle) + QStringLiteral("…")))
            low = middle;
        else
            high = middle - 1;
    }
    // A cut between the two halves of a surrogate pair would show a broken character, so the first
    // half is dropped as well.
    if (low > 0 && name.at(low - 1).isHighSurrogate())
        --low;
    label->setText(captionOf(name.left(low) + QStringLiteral("…"), required));
    setLiteralToolTip(label, name);
}

// Equal minimum and maximum fix the height and leave the width free. The view must not have a
// layout yet. Children made with the row's parent widget inherit the white background and font set
// on inner.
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
    // This also sets the maximum width, from which showCaption works out its room.
    label->setFixedWidth(100);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label);
    return label;
}

QString inputStyle()
{
    return QStringLiteral("border:1px solid rgb(221,221,221);");
}

// Up to six digits without leading zeros, an optional minus and one to four decimals, or else
// nothing or a single tab. "-0.5" and "123456.7891" match; "007", "1." and "1234567" do not.
QString amountPattern()
{
    return QStringLiteral("^(-?[0]|-?[1-9][0-9]{0,5})(?:\\.\\d{1,4})?$|(^\\t?$)");
}

// Ten digits exceed a 32-bit int, so toInt fails on a text such as 9999999999; read these amounts
// with a wider type.
void acceptWholeYuan(QLineEdit *edit)
{
    // The contract book, which a filled contract is turned into, keeps ten
    // digits of yuan.
    acceptDigits(edit, 10);
}

// Any other rule name, an empty one included, changes nothing: a new input then takes free text,
// and one used before keeps its earlier rule.
void applyInputRule(QLineEdit *edit, const QString &input)
{
    // A refused key is said at the field, as in every number field.
    if (input == QStringLiteral("int"))
        acceptWholeYuan(edit);
    else if (input == QStringLiteral("double"))
        acceptDecimals(edit);
    else if (input == QStringLiteral("phone"))
        acceptPhone(edit);
}

QString comboStyle(int leftPadding)
{
    return QStringLiteral(
               "QComboBox{color: rgb(60, 60, 60);border:1px solid rgb(221,221,221);padding-left:%1px;border-radius:0px;"
               "font: 13px \"微软雅黑\";}"
               "QComboBox::drop-down{width:15px;border:0px;}"
               "QComboBox::down-arrow{image:url(:/res/icon_payDown_1.png);}"
               "QComboBox QAbstractItemView{border:1px solid rgb(221,221,221);}"
               "QScrollBar:vertical{width:4px;background:white;border:0px;border-radius:2px;}"
               "QScrollBar::handle:vertical{background:rgb(181, 181, 181);min-height:20px;border-radius:2px;}")
        .arg(leftPadding);
}

QString checkBoxStyle()
{
    return QStringLiteral("QCheckBox{spacing:5px;}"
                          "QCheckBox::indicator{width:14px;height:14px;}"
                          "QCheckBox::indicator:unchecked{image:url(:/res/uncheck.png);}"
                          "QCheckBox::indicator:unchecked:hover{image:url(:/res/check_hover.png);}"
                          "QCheckBox::indicator:checked{image:url(:/res/check.png);}");
}

// Both pointers must be non-null, as the new buttons are handed out through them. The bar owns the
// buttons, and the caller connects their clicks.
QWidget *popupButtonBar(QWidget *parent, QPushButton **cancel, QPushButton **save)
{
    auto *bottom = new QWidget(parent);
    bottom->setObjectName(QStringLiteral("widget_bottom"));
    bottom->setFixedHeight(40);
    bottom->setStyleSheet(QStringLiteral("QWidget#widget_bottom{border-top:1px solid rgb(212,212,212);}"));
    auto *bar = new QHBoxLayout(bottom);
    bar->setContentsMargins(15, 1, 15, 1);
    bar->setSpacing(10);
    *cancel = new QPushButton(QStringLiteral("取消"), bottom);
    (*cancel)->setObjectName(QStringLiteral("pushButton_cancle"));
    markPopupCloseButton(*cancel);
    *save = new QPushButton(QStringLiteral("保存"), bottom);
    (*save)->setObjectName(QStringLiteral("pushButton_sure"));
    for (QPushButton *button : {*cancel, *save}) {
        button->setFixedSize(60, 30);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral(
            "QPushButton{font: 14px \"微软雅黑\";background-color:white;border-radius:3px;"
            "border:1px solid rgb(221,221,221);}"
            "QPushButton:hover{background-color:rgb(250, 250, 250);border:1px solid rgb(12,137,240);"
            "color:rgb(12,137,240);}"));
    }
    // The stretch comes first and takes the spare width, which pushes both buttons to the right.
    bar->addStretch();
    bar->addWidget(*cancel);
    bar->addWidget(*save);
    return bottom;
}

} // namespace elefield
