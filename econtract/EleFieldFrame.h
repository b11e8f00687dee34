#pragma once

#include <QString>
#include <QVariantMap>

class QHBoxLayout;
class QLabel;
class QWidget;

// What the e-contract field views share: the caption and the white frame.
namespace elefield {

// "name:" in 14 px and a red "*" in 16 px when the item is required. The
// name comes from a template and is shown as text, never as markup.
QString caption(const QVariantMap &item);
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

} // namespace elefield
