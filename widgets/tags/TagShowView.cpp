#include "TagShowView.h"
#include "ui_TagShowView.h"

#include "widgets/keyboard/TabChain.h"
#include "widgets/keyboard/TypedWork.h"
#include "widgets/pickers/ChoosePeople_Item.h"

namespace {

const int chipsPerRow = 4;
const int rowHeight = 25;

} // namespace

TagShowView::TagShowView(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TagShowView>())
{
    ui->setupUi(this);
}

TagShowView::~TagShowView() = default;

void TagShowView::setTags(QStringList newTags)
{
    newTags.removeAll(QString());
    tags = newTags;

    for (QWidget *chip : qAsConst(chips)) {
        ui->gridLayout->removeWidget(chip);
        // A chip may be the sender of the removal under way: it goes later,
        // and a second click on it can no longer reach a rebuilt position.
        chip->disconnect(this);
        chip->hide();
        chip->deleteLater();
    }
    chips.clear();

    for (int i = 0; i < tags.size(); ++i) {
        auto *chip = new ChoosePeople_Item(this);
        ui->gridLayout->addWidget(chip, i / chipsPerRow, i % chipsPerRow);
        chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        chip->setItem(tags.at(i));
        chip->setFixedWidth(chip->maximumWidth());
        chips.append(chip);
        connect(chip, &ChoosePeople_Item::deleteBtnClick, this, [this, i] { removeTag(i); });
    }
    // The chips are made after the form around them (its 编辑保存 too): their
    // × follow the control before the row, where they stand.
    chainWhereItStands(this);

    const int rows = (tags.size() + chipsPerRow - 1) / chipsPerRow;
    const int height = rowHeight * rows;
    setFixedHeight(height);
    // A tag removed by its × or added by the user is work of the form.
    noteListValue(this, tags.join(QLatin1Char('\n')));
    emit heightChange(height);
}

void TagShowView::removeTag(int position)
{
    if (position < 0 || position >= tags.size())
        return;
    QStringList remaining = tags;
    remaining.removeAt(position);
    setTags(remaining);
}
