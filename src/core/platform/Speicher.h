#pragma once

/** The heap policy of the program. */
namespace Speicher {

/**
 * Lets the C library keep up to 8 MB of freed memory instead of giving it back at once. Writing a change
 * notification compresses every appearance stream, and each compressor takes and frees some 270 kB; handing
 * that memory back to the system and taking it again for the next stream made the batch export more than
 * twice as slow. Called once at start.
 */
void BehalteFreienSpeicher();

} // namespace Speicher
