#pragma once

/**
 * What screen readers need of every window and that Qt does not do by itself: a plain-text description
 * where a tooltip is rich text (else the markup is read aloud), a role for the size grip of the
 * resizable dialogs, and password fields that give away no typed character.
 */
class QLineEdit;
class QWidget;

namespace Zugaenglichkeit {

/** Once per program, before the first window; calling it again does nothing. */
void Richte();

/**
 * A line edit for a password, masked from its first moment: a screen reader that meets it (even before
 * the dialog sets it up) finds a password text without readable characters.
 */
QLineEdit* NeuesPasswortfeld(QWidget* eltern);

} // namespace Zugaenglichkeit
