#pragma once

/**
 * What screen readers need of every window and that Qt does not do by itself: a plain-text description
 * where a tooltip is rich text (else the markup is read aloud), and a role for the size grip of the
 * resizable dialogs.
 */
namespace Zugaenglichkeit {

/** Once per program, before the first window; calling it again does nothing. */
void Richte();

} // namespace Zugaenglichkeit
