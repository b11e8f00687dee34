#pragma once

#include <QWidget>

class QPushButton;

// A tag chip: clicking its text toggles the selected state (blue outline when
// selected, grey otherwise) and emits chooseClick(); while unselected and
// hovered a small delete corner shows, whose click emits clickDelete().
class TagButton : public QWidget
{
    Q_OBJECT
public:
    explicit TagButton(QWidget *parent = nullptr);

    // Resizes the chip to width + (height - 2) / 2 by height + (height - 2) / 2
    // (64 x 26 for 56 and 18), rounds its ends and sets the state.
    void setTagSize(int width, int height, bool selected);
    void setText(const QString &text);
    QString text() const;
    bool isSelected() const { return selected; }
    void setSelected(bool on);

signals:
    void chooseClick();
    void clickDelete();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyStyle();

    QPushButton *textButton = nullptr;
    QPushButton *deleteButton = nullptr;
    bool selected = false;
    int radius = 13;
};
