#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QPropertyAnimation;
class QPushButton;

namespace Ui {
class CommonAddWidget;
}

// The frame of the program's secondary pages: a frameless tool window with a
// drop shadow, a 40-pixel title bar (title or combo box, optional maximise
// and a close button) and a content area for the caller's page. While open, a
// translucent shade over the surface beneath catches clicks: it closes the
// pop-up (click mode 0), shakes it (1) or only blocks (any other value).
// Its panel joins openPopupFrames() when a page is inserted, so pop-ups opened
// from it stack. It deletes itself, with its page, when it closes.
//
//   auto *popup = new CommonAddWidget(page);
//   popup->resize(912, 692);
//   popup->showWidget(QString());
//   popup->hideHeadWidget();
//   popup->insertContent(0, form);
//   popup->show();
class CommonAddWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CommonAddWidget(QWidget *parent = nullptr, bool translucent = true);
    ~CommonAddWidget() override;

    // The title "null" does nothing at all: the caller places the pop-up.
    // Without a parent the shade covers the newest open surface.
    void showWidget(const QString &title, QWidget *parent = nullptr,
                    const QColor &shadeColour = QColor(0, 0, 0, 30), int clickMode = 1,
                    bool centre = true);
    void insertContent(int index, QWidget *page);
    // A new title for a pop-up already shown (a detail that steps to the
    // next record names that one).
    void setTitle(const QString &title);
    void hideHeadWidget();
    void setMaximizable(int width, int height);
    // Items are shown by their "title", or their "name" when the title is
    // empty; a pick emits boxClick with the whole item.
    void setComboItems(const QList<QVariantMap> &items, int current);

    // The click-catching cover, while there is one.
    QPushButton *shadeButton() const;
    // The page the frame shows (one insertContent gave it); null while none shows.
    QWidget *contentPage() const;
    // The button that Escape presses now: visible, in this window; null
    // when there is none.
    QAbstractButton *closeButton() const;
    // The keyboard is still where the pop-up opened it (on its page, for a
    // pop-up without a field), or the pop-up has not opened yet: the user
    // has not moved it.
    bool keyboardWhereItOpened() const;

signals:
    void hasClose();
    void boxClick(QVariantMap map);

public slots:
    void closeWidget();
    void closeBackShadow();
    void animate();
    void changeSize(QSize size);
    void dealComboboxClick(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void toggleMaximized();
    void centreOverOpener();
    QWidget *shadeHost(QWidget *parent) const;
    // The first field of the Tab chain a form opens in; null when none shows.
    QWidget *firstField() const;

    std::unique_ptr<Ui::CommonAddWidget> ui;
    bool dragging = false;
    bool fieldFocused = false;   // the first activation has put the keyboard in a field
    // The page the first activation gave the keyboard to, for want of a field.
    QPointer<QWidget> openedOn;
    // A look for the first field is due from the event loop.
    bool fieldAwaited = false;
    // Without a compositor: a thin outline instead of the shadow margin.
    bool plainOutline = false;
    QPoint dragOffset;
    QPointer<QPushButton> shade;
    QSize normalSize{400, 300};
    QList<QVariantMap> comboItems;
    QPointer<QPropertyAnimation> shake;
    bool closing = false;
    bool closesOnOutsideClick = false;
};

// A page whose controls come with what it loads (the packages of 房币充值)
// gives the keyboard to control once it is there, when its pop-up still has
// the keyboard where it opened; a user who has moved it keeps it.
void openOnLoaded(QWidget *control);

// Names a page's button whose press dismisses the pop-up it sits in (a close
// or cancel button not called "closeBtn"), so Escape presses it; a × so
// named asks before it drops typed work, as the frame's own does.
void markPopupCloseButton(QAbstractButton *button);
