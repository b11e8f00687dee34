#pragma once

// A style sheet that sets a field's text colour ("color: rgb(51,51,51)") also
// gives Qt's placeholder that colour at full strength, so an empty field looks
// filled in. This process-wide filter draws every line and text box's
// placeholder in its text colour at half strength, as Qt does for a field no
// style sheet colours. Installed once by main().
void installPlaceholderTint();
