/*
 * Builds style sheet texts and applies them to buttons, scroll areas and disabled controls.
 * setPictureButton() replaces a button's whole sheet, while giveDisabledLook() appends to the
 * sheet it finds, and does so once per control. A button that needs both must therefore get its
 * picture first, or the disabled look is lost and not added again.
 */
#include "StyleSheets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>

namespace {
const char kDisabledLookProperty[] = "domoraHeldLook";
const char kGreyText[] = "color:rgb(187,187,187);";
const char kGreyGround[] = "background-color:rgb(242,242,242);border-color:rgb(221,221,221);";
} // namespace

QString quotedStylePath(QString path)
{
    // Backslashes are doubled first; after the quotes, this step would also double the backslashes
    // that escape them.
    path.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    path.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + path + QLatin1Char('"');
}

void setPictureButton(QAbstractButton *button, const QString &picture, const QString &activePicture,
                      bool shadedWhenActive)
{
    // A picture that cannot be loaded has an empty size, and the button then keeps its own size.
    const QSize size = QPixmap(picture).size();
    if (!size.isEmpty())
        button->setFixedSize(size);
    // A subclass without Q_OBJECT reports its base's name, which still works, as a type selector
    // also matches derived classes.
    const QString type = QString::fromLatin1(button->metaObject()->className());
    const QString shade = shadedWhenActive ? QStringLiteral("background-color:rgb(230, 230, 230);") : QString();
    // One arg() call fills in all the texts, so a "%1" inside a path is not replaced in turn.
    button->setStyleSheet(QStringLiteral("%1{border:0px;border-image:url(%2);}"
                                         "%1:hover,%1:pressed{border-image:url(%3);%4}")
                              .arg(type, quotedStylePath(picture), quotedStylePath(activePicture), shade));
}

QString chipRadioStyle()
{
    // A zero-sized indicator without an image: a 1 px one still draws a dot.
    return QStringLiteral("QRadioButton{padding:0px 11px 0px 10px;spacing:0px;}"
                          "QRadioButton::indicator{width:0px;height:0px;border:0px;image:none;}"
                          "QRadioButton:checked,QRadioButton:!checked:hover{background-color:rgb(12, 147, 240);"
                          "color:white;font-weight:bold;}");
}

void showPageThrough(QScrollArea *area)
{
    // The viewport and the content each fill their own ground, so both must stop for the page to
    // show.
    area->viewport()->setAutoFillBackground(false);
    if (QWidget *content = area->widget())
        content->setAutoFillBackground(false);
}

void giveDisabledLook(QWidget *control)
{
    // The property marks a control already done, so a repeated call does not append the rules
    // again.
    if (!control || control->property(kDisabledLookProperty).toBool())
        return;
    control->setProperty(kDisabledLookProperty, true);
    QString sheet = control->styleSheet().trimmed();
    // Bare declarations are read as a rule for every widget; keep them so
    // beside a rule of our own.
    if (!sheet.isEmpty() && !sheet.contains(QLatin1Char('{')))
        sheet = QStringLiteral("*{%1}").arg(sheet);
    // A tick box or radio button gets grey text only, without the grey ground.
    const bool tick = qobject_cast<QCheckBox *>(control) || qobject_cast<QRadioButton *>(control);
    const bool box = qobject_cast<QComboBox *>(control);
    const QString type = box ? QStringLiteral("QComboBox")
                             : qobject_cast<QAbstractButton *>(control) ? QStringLiteral("QAbstractButton")
                                                                         : QStringLiteral("QWidget");
    const QString name = control->objectName();
    // A name joins the selector only if it is a plain identifier: saveButton gives
    // QAbstractButton#saveButton, while an empty name or one with a space leaves the type alone.
    // The rule then also reaches disabled children of that type.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // As specific as any rule of the control's own sheet may be.
    const QString selector = plainName.match(name).hasMatch() ? QStringLiteral("%1#%2").arg(type, name) : type;
    const QString look = QString::fromLatin1(kGreyText) + (tick ? QString() : QString::fromLatin1(kGreyGround));
    // Appended last, because of two equally specific rules the later one wins.
    sheet += QStringLiteral("\n%1:disabled{%2}").arg(selector, look);
    // The caption field of a drop-down box draws its text itself.
    if (box)
        sheet += QStringLiteral("\n%1 QLineEdit:disabled{%2background-color:transparent;}")
                     .arg(selector, QString::fromLatin1(kGreyText));
    control->setStyleSheet(sheet);
}
