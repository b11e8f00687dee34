#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class ItemSelectSonView;
}

// One row of ItemSelectView: an arrow and a title, both shown only while the
// row is the current one.
class ItemSelectSonView : public QWidget
{
    Q_OBJECT

public:
    explicit ItemSelectSonView(QWidget *parent = nullptr);
    ~ItemSelectSonView() override;

    void setText(const QString &text, bool selected);
    void setSelected(bool selected);
    void setIndent(int left);

    bool isSelected() const { return selected; }
    QString text() const;

signals:
    void itemSelect();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<Ui::ItemSelectSonView> ui;
    bool selected = false;
};
