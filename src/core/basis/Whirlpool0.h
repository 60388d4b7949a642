#pragma once

#include <QByteArray>

/**
 * Whirlpool-0, the first version of the Whirlpool hash (its own S-box, circulant row 1,1,3,1,5,8,9,5).
 * The central environment derives the key of the encrypted start argument with it; the later ISO
 * Whirlpool of common libraries gives other digests and cannot stand in for it.
 */
namespace Whirlpool0 {

/** The 64-byte digest of the data. */
QByteArray Hash(const QByteArray& daten);

} // namespace Whirlpool0
