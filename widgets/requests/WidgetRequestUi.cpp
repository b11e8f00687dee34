#include "WidgetRequestUi.h"

#include "widgets/popups/AlertWidget.h"
#include "QProgressIndicator.h"

QString WidgetRequestUi::plainTextAsHtml(const QString &text)
{
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    // The span makes the label take the text as rich text even when it has
    // no line break, so the entities are shown as the characters they stand for.
    return QLatin1String("<span>") + html + QLatin1String("</span>");
}

void WidgetRequestUi::showWarning(const QString &text)
{
    ::showWarning(plainTextAsHtml(text));
}

void WidgetRequestUi::showError(const QString &text)
{
    ::showError(plainTextAsHtml(text));
}

void WidgetRequestUi::showReloginPrompt(const QString &text)
{
    // Parentless: the windows behind it go away when the user signs in again.
    auto *box = new AlertWidget;
    box->setKnowText(QStringLiteral("重新登录"));
    QObject::connect(box, &AlertWidget::hasClosed, box, [] { runReloginAction(); });
    box->showMessage(plainTextAsHtml(text), 0, 0);
}

void WidgetRequestUi::hideBusyIndicator()
{
    ::hideBusyIndicator();
}

void installWidgetRequestUi()
{
    static WidgetRequestUi ui;
    setRequestUi(&ui);
}
