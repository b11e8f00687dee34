#pragma once

#include "core/RecordId.h"

#include "widgets/popups/WindowDrag.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class QCheckBox;
class QPushButton;

namespace Ui {
class AddTagWidget;
}

// A pop-up in which the user ticks any number of options of a fixed list. It
// shades its host, lies over it as a frameless panel that can be dragged by
// its title strip, and on OK hands back the chosen options in the order they
// were chosen, then deletes itself; cancel and the close button delete it
// without a result. An option is a map with "id" and "title" (other keys
// travel along); two maps are the same option when both are equal.
//
//   auto *picker = new AddTagWidget(page);
//   picker->setTitle(QStringLiteral("选择房源标签"));
//   picker->setTagList(allTags, chosenTags, 5);
//   picker->show();
//   connect(picker, &AddTagWidget::backChooseValue, page, &Page::takeTags);
class AddTagWidget : public QWidget
{
    Q_OBJECT

public:
    // host: the page the pop-up shades and lies over.
    explicit AddTagWidget(QWidget *host);
    // Takes the shade off the host, however the pop-up ends.
    ~AddTagWidget() override;

    void setTitle(const QString &title);
    // columns: 1 to 10, anything else means 5. Chosen options without a box
    // stay chosen.
    void setChooseList(const QList<QVariantMap> &options, const QList<QVariantMap> &chosen, int columns);
    // The same with options that carry only a title.
    void setTagList(const QStringList &tags, const QStringList &chosen, int columns);

    QList<QVariantMap> chosenList() const { return m_chooseList; }
    QList<QCheckBox *> optionBoxes() const;
    QPushButton *shade() const { return m_shade; }

signals:
    void backChooseValue(QStringList choooseList);
    void backChooseMapListValue(QList<QVariantMap> choooseList);

public slots:
    void closeWidget();
    bool haveMap(RecordId id, const QString &title, const QList<QVariantMap> &list);
    void removeID(RecordId id, const QString &title);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    struct OptionBox
    {
        QPointer<QCheckBox> box;
        RecordId id;
        QString title;
    };

    void tick(const QVariantMap &option, RecordId id, const QString &title, bool checked);
    void confirm();

    std::unique_ptr<Ui::AddTagWidget> ui;
    WindowDrag m_drag;
    QPointer<QPushButton> m_shade;
    QList<QVariantMap> m_chooseList;
    QList<OptionBox> m_boxes;
};
