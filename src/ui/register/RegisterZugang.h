#pragma once

/**
 * The register as a screen reader knows it: one table whose cells say their value, their column's
 * caption and whether they hold a box (checkable, ticked or not), whose caption cells carry the caption
 * row's boxes, and whose row header is the fixed first column. Qt's own table interface knows no
 * checkable cell and leaves the caption row's boxes out.
 *
 * The children are numbered as the register's view numbers them in its focus and selection events
 * (`RegisterAnsicht::Zugangsnummer`).
 */
namespace RegisterZugang {

/** Once per program, before the register is shown; calling it again does nothing. */
void Richte();

} // namespace RegisterZugang
