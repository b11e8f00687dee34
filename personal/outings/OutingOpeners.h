#pragma once

class QWidget;

namespace outings {

// "外出登记": the outing pages in a headless pop-up over home, on page 1
// ("写外出") for the agent's home page and 2 ("未审批") for the manager's.
void openOutings(QWidget *home, int firstPage);

} // namespace outings
