#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class ImageShowLabel;
class QVBoxLayout;

// The foldable role section of a settings dialog's left menu: a head with a
// title and a fold arrow and, unfolded, one line per role. A click on a line
// marks it and reports its index; the marked index survives folding and new
// role lists. The tree is exactly 40 pixels per line plus 40 for the head.
//
//   auto *tree = new CustomTreeWidget(menu);
//   tree->setSonTrees(jobNames);
//   connect(tree, &CustomTreeWidget::clickIndex, dialog, &Dialog::showJobPage);
class CustomTreeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CustomTreeWidget(QWidget *parent = nullptr);
    ~CustomTreeWidget() override;

    QString title() const { return m_title; }
    QStringList roleNames() const { return m_list; }
    bool isUnfolded() const { return m_unfolded; }
    int chosenIndex() const { return m_chosenIndex; }
    ImageShowLabel *headLabel() const { return label_title; }
    // The role lines now shown, in order.
    QList<QWidget *> roleLines() const;

signals:
    void clickIndex(int index);

public slots:
    void setTitle(const QString &title);
    void setSonTrees(const QStringList &list, bool exp);
    void setSonTrees(const QStringList &list);
    // Marks the line at index without reporting it; -1 marks none.
    void chooseIndex(int index);
    void updateUI();
    void updataChooseUI();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Each line's name cut at the right to the column's width, the whole
    // name in its tooltip: a long job name never widens the column.
    void fitLines();
    void headClicked();
    void lineClicked(int index);

    QVBoxLayout *verticalLayout = nullptr;
    ImageShowLabel *label_title = nullptr;
    bool m_unfolded = false;
    int m_chosenIndex = -1;
    QList<QPointer<QWidget>> m_lines;
    QString m_title;
    QStringList m_list;
};
