#pragma once

#include <QWidget>

class ImageShowLabel;
class QLabel;
class QPushButton;

// One comment row: the writer's photo, name and time above the text, and a
// delete button that stays hidden until the owner shows it. Texts are shown
// as plain text.
class DayWorkFollowItemView : public QWidget
{
    Q_OBJECT

public:
    explicit DayWorkFollowItemView(QWidget *parent = nullptr);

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
    ImageShowLabel *photoLabel = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *timeLabel = nullptr;
    QLabel *contentLabel = nullptr;
    QPushButton *deleteButton = nullptr;
};
