#pragma once

/**
 * What screen readers need of every window and that Qt does not do by itself: a plain-text description
 * where a tooltip is rich text (else the markup is read aloud), a role for the size grip of the
 * resizable dialogs, and password fields that give away no typed character.
 */
class QLineEdit;
class QString;
class QWidget;

namespace Zugaenglichkeit {

/** Once per program, before the first window; calling it again does nothing. */
void Richte();

/**
 * A line edit for a password, masked from its first moment: a screen reader that meets it (even before
 * the dialog sets it up) finds a password text without readable characters.
 */
QLineEdit* NeuesPasswortfeld(QWidget* eltern);

/**
 * Says a result to a screen reader as it happens, in the window of `wer` (for instance "Export nach …",
 * "2 von 5"): the window's notification, which a screen reader reads when it appears. Nothing is shown.
 */
void Sage(QWidget* wer, const QString& text);

/**
 * As `Sage`, for what the user's last step set off a moment later (the check of a changed row): what
 * was said within the last second is said again before it, so that neither is cut short.
 */
void SageDazu(QWidget* wer, const QString& text);

} // namespace Zugaenglichkeit
