#pragma once

#include <QList>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;

namespace Ui {
class CustomPhoneInputWidget;
}

// An 11-digit mobile number of which only the leading `before` and trailing
// `after` digits are typed: one-digit boxes around fixed "*" labels. Typing a
// digit moves on to the next box; Backspace in an empty box goes back one.
//
//   phone->setBeforeAfter(3, 4);
//   QString number = phone->getPhone();   // "138****5678" when complete
class CustomPhoneInputWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CustomPhoneInputWidget(QWidget *parent = nullptr);
    ~CustomPhoneInputWidget() override;

    // Keeps the old counts when before + after exceeds 11; rebuilds (and
    // empties) the boxes either way.
    void setBeforeAfter(int before, int after);
    // The boxes' texts left to right; empty boxes add nothing.
    QString getPhone() const;
    // The eleven boxes, each a QLineEdit or a QLabel.
    QList<QWidget *> segmentWidgets() const { return segments; }

public slots:
    void setDefaultPhone(QString txt);
    int getBefore();
    int getAfter();
    void loadLineEdits();
    void lineEditChange();
    QLineEdit *getLineEdit();
    QLabel *getLabel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::CustomPhoneInputWidget> ui;
    int before = 3;
    int after = 4;
    QList<QWidget *> segments;
};
