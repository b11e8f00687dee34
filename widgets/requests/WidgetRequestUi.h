#pragma once

#include "core/RequestUi.h"

// What the request objects show, as alert boxes and the global busy
// indicator. Texts come from the server and are shown as plain text.
class WidgetRequestUi : public RequestUi
{
public:
    void showWarning(const QString &text) override;
    void showError(const QString &text) override;
    void showReloginPrompt(const QString &text) override;
    void hideBusyIndicator() override;

    // text escaped for a label that shows rich text, line breaks kept.
    static QString plainTextAsHtml(const QString &text);
};

// Installs the process-wide WidgetRequestUi (called once by main()).
void installWidgetRequestUi();
