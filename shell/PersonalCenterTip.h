#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

class CommonAddWidget;
class QShowEvent;

namespace Ui {
class PersonalCenterTip;
}

// The personal-centre drop-down under the head photo of the main window: who
// is signed in (name, account, coin balance, company, store), the program
// version, and the three account actions quit, switch account and lock. The
// values are read once, when the panel is built; every show refreshes the
// stored user record for the next panel.
class PersonalCenterTip : public QWidget
{
    Q_OBJECT

public:
    explicit PersonalCenterTip(QWidget *parent = nullptr);
    ~PersonalCenterTip() override;

    // What the window does once the drop-down has closed for a button.
    struct Actions
    {
        std::function<void()> quit;
        std::function<void()> switchAccount;
        std::function<void()> lock;
        // The head photo and the edit button: the personal-information page.
        std::function<void()> personalInfo;
    };
    // Opens a new drop-down in a transparent-shaded container of window,
    // centred under pointer (screen position, not clamped), and returns its
    // panel. A click on the shade closes it.
    static PersonalCenterTip *popUp(QWidget *window, const QPoint &pointer, const Actions &actions);

    // The container the panel was opened in (null when built alone).
    CommonAddWidget *container() const;

signals:
    void exit();
    void excharge();
    void lock();
    void closeWidget();

public slots:
    void on_toolButton_clicked();
    void on_toolButton_3_clicked();
    void on_toolButton_2_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fill();

    Ui::PersonalCenterTip *ui;
    QPointer<CommonAddWidget> m_container;
};
