#include "widgets/controls/StoredChoice.h"

#include <QComboBox>
#include <QString>

void showStoredChoice(QComboBox *box, const QString &stored)
{
    if (!box)
        return;
    int at = box->findText(stored);
    if (at < 0 && !stored.isEmpty()) {
        box->addItem(stored);
        at = box->count() - 1;
    }
    if (at >= 0)
        box->setCurrentIndex(at);
}
