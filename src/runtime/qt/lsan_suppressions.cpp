// LeakSanitizer asks for these at exit, in the sanitizer build only. System libraries only:
// anything our code leaks is still reported.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_options();

extern "C" const char* __lsan_default_suppressions() {
  // libdbus keeps the read buffer of the accessibility bus connection Qt never closes; Qt's
  // Wayland plugin leaves the proxies of a connection that ends with the process.
  return "leak:libdbus-1.so\nleak:libwayland-client.so\n";
}

// The list of suppressions used would land on standard error, which must stay clean.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
