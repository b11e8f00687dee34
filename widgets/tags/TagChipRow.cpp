#include "TagChipRow.h"

#include "core/ReplyShape.h"
#include "widgets/controls/OmitLabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

TagChipRow::TagChipRow(QGridLayout *grid, QWidget *chipParent, QObject *parent)
    : QObject(parent)
    , m_grid(grid)
    , m_chipParent(chipParent)
{
}

QString TagChipRow::colour(int index)
{
    static const QStringList colours{"#00B1FF", "#49C8A6", "#A060BC", "#F9933F", "#F94283", "#FDB800"};
    return colours.at(((index % 6) + 6) % 6);
}

void TagChipRow::clear()
{
    for (QLabel *chip : qAsConst(m_chips)) {
        m_grid->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    if (m_spacer) {
        m_grid->removeItem(m_spacer);
        delete m_spacer;
        m_spacer = nullptr;
    }
}

void TagChipRow::setTags(const QStringList &given)
{
    clear();
    QStringList tags;
    for (const QString &tag : given) {
        if (!tag.isEmpty())
            tags << tag;
    }
    const int n = tags.size();
    for (int i = 0; i < n; ++i) {
        auto *chip = new OmitLabel(m_chipParent);
        chip->setFixedHeight(20);
        // A tag is text from outside: never read as markup. Six chips and
        // their gaps keep within a detail's row: a chip is at most 70 wide,
        // and where the page is narrower still it takes less and cuts its
        // text (the tip whole), rather than widening the page behind a scroll
        // bar and pushing the links beside the chips out of sight.
        constexpr int kChipRoom = 70;
        chip->setFitsText(true);
        chip->setMaximumWidth(kChipRoom);
        chip->setOmitText(QStringLiteral(" %1 ").arg(replyshape::shown(tags.at(i))));
        chip->setAlignment(Qt::AlignCenter);
        const QString c = colour(i);
        chip->setStyleSheet(QStringLiteral("color:%1;border-radius:3px;border:1px solid %2;").arg(c, c));
        m_chips << chip;
        m_grid->addWidget(chip, i / 6, i % 6);
        chip->show();
        if (i == 5 || (i == n - 1 && n <= 6)) {
            m_spacer = new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum);
            m_grid->addItem(m_spacer, 0, i + 1);
        }
    }
}
