#include "microsite/settings/AppIconPicker.h"
#include "widgets/media/PictureChoice.h"

#include "microsite/MicroSiteKit.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoCompressionPool.h"

#include <QFileDialog>


AppIconPicker::AppIconPicker(ImageShowLabel *label, QWidget *dialogParent)
    : QObject(dialogParent)
    , label(label)
    , dialogParent(dialogParent)
    , pool(new PhotoCompressionPool(this))
{
    // Chosen by Tab and Space or Return as by a click, like the other pictures
    // a form asks for.
    label->setPressableByKeyboard();
    // An icon that is not square is shown whole and centred, as on the
    // site's grid, not stretched over the square.
    label->setKeepsAspect(true);
    connect(label, &ImageShowLabel::clickLabel, this, &AppIconPicker::chooseIconPhoto);
    connect(pool, &PhotoCompressionPool::compressed, this, [this](const QString &address, const QVariant &) {
        busy = false;
        if (overlay)
            overlay->stopAnimation();
        overlay.clear();
        if (address.isEmpty()) {
            showWarning(QStringLiteral("图片处理失败，请重新选择图片！"));
            return;
        }
        iconPath = address;
        this->label->setStyleSheet(QString());
        this->label->setBackgroundImage(address, false, 0);
    });
}

void AppIconPicker::showStored(const QString &address, const QString &path)
{
    iconPath = path;
    label->setStyleSheet(QString());
    label->setBackgroundImage(address, false, 0);
}

void AppIconPicker::chooseIconPhoto()
{
    if (busy)
        return;
    pick(chosenPicture(QFileDialog::getOpenFileName(dialogParent, QStringLiteral("选取应用图标"), microsite::pictureFolder(),
                                      QStringLiteral("图片文件(*.jpg *.png)"))));
}

void AppIconPicker::pick(const QString &file)
{
    if (file.isEmpty() || busy)
        return;
    busy = true;
    overlay = QProgressIndicator::showWaitOverlay(label, true, QString());
    pool->compress(file, QVariant(), microsite::kPictureLimit, 1.0);
}
