#pragma once

#include <QString>
#include <QWidget>

class ImageShowLabel;

// A picture that fits any layout: an ImageShowLabel filling the widget, with
// a pointing-hand cursor, an optional overlay (a video's play mark) and a
// recompression limit for large downloads.
//
//   auto *photo = new NetPhotoLoadWidget(this);
//   photo->setFixedSize(240, 180);
//   photo->setPhotoUrl(url, true, 0, "://res/video_shadow.png");
class NetPhotoLoadWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NetPhotoLoadWidget(QWidget *parent = nullptr);

    void setCompressLimit(qint64 bytes);
    void setPhotoSize(int width, int height);
    // An empty overlay shows the picture alone.
    void setPhotoUrl(const QString &url, bool needzip, int radius, const QString &overlay);

    ImageShowLabel *imageLabel() const { return label; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ImageShowLabel *label = nullptr;
    qint64 compressLimit = 153600;
};
