#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

class CommonAddWidget;
class QWidget;

// The chooser that fills the pop-up, made as a child of parent: text is the
// preset search text, showManualAdd offers the typed name as a new estate,
// chosen gets the picked estate. The estate family installs it
// (estateOpeners().chooser); it is empty while that family is absent.
using EstateChooserContent = std::function<QWidget *(QWidget *parent, const QString &text, bool showManualAdd,
                                                     std::function<void(const QVariantMap &)> chosen)>;

// The "选择小区" pop-up of the listing forms: a 400 x 600 frame over form
// with a light shade, holding the chooser. chosen gets the picked estate
// once the pop-up has closed. Without a chooser it warns and returns null.
CommonAddWidget *openEstateChooserPopup(QWidget *form, const EstateChooserContent &content, const QString &text,
                                        bool showManualAdd, std::function<void(const QVariantMap &)> chosen);
