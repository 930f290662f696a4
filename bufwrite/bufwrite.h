/* bufwrite: writes a text or a block of bytes to a file opened in a mode the caller names, and
 * copies 16-bit samples between buffers. Keeps no state that matters between calls. */
#ifndef BUFWRITE_BUFWRITE_H
#define BUFWRITE_BUFWRITE_H

#include <stdint.h>

#if defined(BUFWRITE_BUILDING)
#define BUFWRITE_API __attribute__((visibility("default")))
#else
#define BUFWRITE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Writes text (without its terminator) to path, opened with mode ("w", "a+b", ...). Returns the
 * number of bytes the file took, or -1 (after "Unable to open output file %s") when it cannot
 * be opened. */
BUFWRITE_API int32_t writestrfile(const char* text, const char* path, const char* mode);

/* Writes length bytes of buffer to path, opened with mode. Returns the number of bytes the file
 * took (length unless a write fails), or -1 (after "Unable to open output file %s"). */
BUFWRITE_API int32_t writebuffile(const void* buffer, const char* path, int32_t length,
                                  const char* mode);

/* Copies count samples from source to destination in increasing order; returns count, or 0
 * (copying nothing) when count is not positive or either buffer is null. */
BUFWRITE_API int32_t fillbuff(int16_t* destination, const int16_t* source, int32_t count);

/* The library's message ("Unable to open output file %s") goes to this handler with its text,
 * its title ("") and the context given here; without a handler it is written to standard
 * error. */
typedef void (*bufwrite_message_handler)(const char* text, const char* title, void* context);
BUFWRITE_API void bufwrite_set_message_handler(bufwrite_message_handler handler, void* context);

#ifdef __cplusplus
}
#endif

#endif
