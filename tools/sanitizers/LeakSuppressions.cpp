// What LeakSanitizer is not to report in the project's programs: tests and
// the demo's hosts (read by sanitizer builds only). fontconfig keeps a configuration's fonts through offsets
// rather than pointers, so the private configuration the text engine lives
// on, which stays for the whole process, reads as lost.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
