#pragma once

#include <QString>

class CommonAddWidget;
class QWidget;

namespace pushportal {

// The push app's pop-ups: a shaded CommonAddWidget of size over the newest
// open surface, titled, with page inserted and shown. The pop-up is a child
// of parent and deletes itself with page when it closes.
CommonAddWidget *openPopup(QWidget *parent, int width, int height, const QString &title, QWidget *page);

// Whether the signed-in user is a manager, from the stored user record.
bool storedUserIsManager();

} // namespace pushportal
