#pragma once

#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class ChooseXiaoQuItemView;
}

// One estate row of a chooser list: name with other names and completeness,
// "district-area-address" and a listing count.
class ChooseXiaoQuItemView : public QWidget
{
    Q_OBJECT

public:
    explicit ChooseXiaoQuItemView(QWidget *parent = nullptr);
    ~ChooseXiaoQuItemView() override;

    void setName(const QString &text);
    void setAddressLine(const QString &text);
    // Plain lines of a row that shows no count: the name line and the second line.
    void setOtherName(const QString &text) { setAddressLine(text); }
    // The count from the local listing store (valid listings the user sees).
    void setItemData(const QVariantMap &map);
    // The count from the hit's "housecount"; a "手动添加" name draws the
    // manual-add row.
    void setSearchItemData(const QVariantMap &map);
    QVariantMap itemData() const { return m_item; }
    QString nameText() const;
    QString countText() const;
    // The row the keyboard is on: drawn as under the pointer.
    void setCurrent(bool current);

signals:
    void clickItem(QVariantMap map);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void fillLines(const QVariantMap &map);

    std::unique_ptr<Ui::ChooseXiaoQuItemView> ui;
    QVariantMap m_item;
};
