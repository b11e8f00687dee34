#pragma once

#include "shell/PublishSectionWidget.h"

// The message-board section: write a board post, and the posts the user published.
class MessageBoardWidget : public PublishSectionWidget
{
    Q_OBJECT

public:
    explicit MessageBoardWidget(QWidget *parent = nullptr);
};
