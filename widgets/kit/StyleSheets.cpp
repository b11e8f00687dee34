#include "StyleSheets.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QScrollArea>

QString quotedStylePath(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    path.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + path + QLatin1Char('"');
}

void setPictureButton(QAbstractButton *button, const QString &picture, const QString &activePicture,
                      bool shadedWhenActive)
{
    const QSize size = QPixmap(picture).size();
    if (!size.isEmpty())
        button->setFixedSize(size);
    const QString type = QString::fromLatin1(button->metaObject()->className());
    const QString shade = shadedWhenActive ? QStringLiteral("background-color:rgb(230, 230, 230);") : QString();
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
    area->viewport()->setAutoFillBackground(false);
    if (QWidget *content = area->widget())
        content->setAutoFillBackground(false);
}
