#pragma once

#include "shell/PublishSectionWidget.h"

// The notice section: write a notice, and the notices the user published.
class AnnounceWidget : public PublishSectionWidget
{
    Q_OBJECT

public:
    explicit AnnounceWidget(QWidget *parent = nullptr);
};
