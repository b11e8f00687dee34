#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

class QListWidget;
class CustomComboBoxLineEdit;

// A combo box whose list holds one check box per option. The read-only field
// shows the checked options joined by "," in option order; only the check
// boxes decide its text. A click on the field opens the list, the next one
// closes it.
//
//   auto *box = new MultiComboBox(this);
//   box->setItemList({"一室", "二室", "三室", "四室"});
//   box->setTitleTxt("户型");
//   connect(box, &MultiComboBox::valueChange, this, &Panel::search);
class MultiComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit MultiComboBox(QWidget *parent = nullptr);
    ~MultiComboBox() override;

    // Unchecks every option.
    void clearChoose();

    QString summaryText() const { return summary; }
    QListWidget *listWidget() const { return list; }

public slots:
    // Appends options; the items' Qt::UserRole counts from 0 on each call.
    void setItemList(const QStringList &items);
    void setTitleTxt(const QString &title);
    // Checks exactly the options named in the ","-separated text.
    void setDefaultChooseText(const QString &txt);
    void stateChanged();
    void textChanged();

signals:
    void valueChange(QString choose);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QListWidget *list = nullptr;
    CustomComboBoxLineEdit *field = nullptr;
    bool selecting = false;
    QString summary;
    bool joined = false;
    // Watches the open list's window (and, between a press beside the list
    // and its release, the whole program); it goes first when the box goes.
    QObject *pressPasser = nullptr;
};
