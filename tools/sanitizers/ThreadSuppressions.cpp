// What ThreadSanitizer is not to report in the project's programs: tests and
// the demo's hosts (read by sanitizer builds only). Pango runs fontconfig's
// start-up and its font matching on threads of its own and takes the results
// back through glib's locks, which wait on futexes ThreadSanitizer does not
// see; HarfBuzz counts its faces' references with atomics of its own, which
// it does not see either. So each call these libraries make into the C
// library (strdup, strcmp, free) on what another of their threads made reads
// as a race. Their own code is not instrumented: only those calls are left
// out, and the project's code, the text engine's calls into Pango included,
// is checked in full.
extern "C" const char* __tsan_default_suppressions();

extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libfontconfig.so\n"
         "called_from_lib:libpangoft2-1.0.so\n"
         "called_from_lib:libglib-2.0.so\n"
         "called_from_lib:libharfbuzz.so\n";
}
