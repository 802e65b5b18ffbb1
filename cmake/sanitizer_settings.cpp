// What the sanitizers read at start-up. Suppressions may name system libraries only.

extern "C" {

__attribute__((visibility("default"))) const char* __lsan_default_options() {
    return "print_suppressions=0";
}

__attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libLLVM\n";
}

// Mesa's software renderer synchronises its threads in ways that the thread sanitizer does not see.
__attribute__((visibility("default"))) const char* __tsan_default_suppressions() {
    return "called_from_lib:_dri.so\n";
}

__attribute__((visibility("default"))) const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
}
