#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class DayWorkFollowItemView;
}

// One comment row: the writer's photo, name and time above the text, and a
// delete button that stays hidden until the owner shows it. Texts are shown
// as plain text.
class DayWorkFollowItemView : public QWidget
{
    Q_OBJECT

public:
    explicit DayWorkFollowItemView(QWidget *parent = nullptr);
    ~DayWorkFollowItemView() override;

    void showDeleteButton();
    bool deleteButtonShown() const;
    void setHeaderPhoto(const QString &url);
    void setName(const QString &name);
    void setTime(const QString &time);
    void setContent(const QString &content);
    QString content() const;

signals:
    void deleteItemClick();

private:
    std::unique_ptr<Ui::DayWorkFollowItemView> ui;
};
