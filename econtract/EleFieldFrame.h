#pragma once

#include <QString>
#include <QVariantMap>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What the e-contract field views share: the caption and the white frame.
namespace elefield {

// "name:" in 14 px and a red "*" in 16 px when the item is required. The
// name comes from a template and is shown as text, never as markup.
QString caption(const QVariantMap &item);
// The caption shown on label: a name wider than the label's set width is
// cut with "…" and shows whole in the label's tip; a name that fits has no
// tip.
void showCaption(QLabel *label, const QVariantMap &item);
// The view's grid (no margins) holding "widget", white with the form font,
// whose row layout "horizontalLayout" (spacing 5; margins 5, 1, 10, 1) it
// returns. The view's height is fixed.
QHBoxLayout *buildFrame(QWidget *view, int height);
// The 100-pixel caption label of a frame, right-aligned.
QLabel *addCaptionLabel(QHBoxLayout *row, const QString &designText = QStringLiteral("TextLabel"));
// The style of every bordered input of the views.
QString inputStyle();
// The pattern inputs that take an amount carry.
QString amountPattern();
// A whole number of yuan (a rent, a deposit, a fee): digits only, at most ten;
// a decimal point and the digits after it are refused with a message.
void acceptWholeYuan(QLineEdit *edit);
// The item's "input" rule on a line input: "int" a whole number of yuan, "double" an
// amount, "phone" a mobile number, anything else free text.
void applyInputRule(QLineEdit *edit, const QString &input);
// The light drop-down style of the views (leftPadding: the text's inset).
QString comboStyle(int leftPadding = 15);
// The check box drawn with the program's pictures.
QString checkBoxStyle();
// The bottom bar of the views' small pop-ups: "取消" then "保存".
QWidget *popupButtonBar(QWidget *parent, QPushButton **cancel, QPushButton **save);

} // namespace elefield
