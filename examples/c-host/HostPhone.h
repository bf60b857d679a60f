#pragma once

/* What the phone does around the C host, which on a device the system would
 * do: a fresh device folder for the run, a network that never leaves the
 * machine, a browser that keeps the URL an application opens, and the main
 * loop that delivers it. Plain C; main thread only. */

#ifdef __cplusplus
extern "C" {
#endif

/* Zero when no device folder could be made. Call before any SDK function. */
int hostPhoneStart(void);
/* Runs the main loop until the browser is given a URL or `seconds` pass; the
 * URL, valid until the next call, or NULL. */
const char* hostPhoneWaitForBrowserURL(int seconds);
/* Removes the device folder. */
void hostPhoneStop(void);

#ifdef __cplusplus
}
#endif
