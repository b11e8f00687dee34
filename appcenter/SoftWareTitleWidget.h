#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class ImageShowLabel;

namespace Ui {
class SoftWareTitleWidget;
}

// The software branding of the company: the name, the start picture, the
// two software icons and the desktop icon. Each is saved on the server the
// moment it is set and stored here only once the server accepted it;
// managers alone change them.
class SoftWareTitleWidget : public QWidget
{
    Q_OBJECT

public:
    // Picks one file; tests put a scripted choice here. An empty function
    // restores the file dialog.
    using FileChooser =
        std::function<QString(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)>;
    static void setFileChooser(FileChooser chooser);

    // Pictures of up to this many bytes are uploaded as chosen.
    static constexpr qint64 pictureLimit = 153600;

    explicit SoftWareTitleWidget(QWidget *parent = nullptr);
    ~SoftWareTitleWidget() override;

    // Picture 1 the start picture, 2 the icon, 3 the icon on white, 4 the
    // desktop icon.
    void choosePicture(int picture);

public slots:
    void nameReturnSure();

private:
    ImageShowLabel *labelOf(int picture) const;
    void upload(int picture, const QString &file);
    void save(int picture, const QString &address);

    std::unique_ptr<Ui::SoftWareTitleWidget> ui;
    bool busy = false;
};
