#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class HouseFollowHistoryWidget;
}

// One follow-up record of a listing, customer or contract: the author's round
// head picture, name and time, the content, an optional reminder line and the
// record's tags as chips. It shows and reports the delete click; the list
// that made it deletes it.
//
//   auto *entry = new HouseFollowHistoryWidget(list);
//   entry->setFollowData(face, author, time, content, {"加急", "回访"});
//   if (mayDelete) { entry->showDeleteButton(); connect(entry, ...deleteFollow, ...); }
class HouseFollowHistoryWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseFollowHistoryWidget(QWidget *parent = nullptr);
    ~HouseFollowHistoryWidget() override;

    // Meant to be called once; the texts are shown literally, never as markup.
    void setFollowData(const QString &headImage, const QString &name, const QString &time,
                       const QString &content, const QStringList &tags);
    void showDeleteButton();
    // Amber when the text says "已过期", red otherwise.
    void setRemind(const QString &text);

signals:
    void deleteFollow();

private:
    std::unique_ptr<Ui::HouseFollowHistoryWidget> ui;
};
