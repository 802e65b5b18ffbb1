// What the sanitizers read at start-up. Suppressions may name system libraries only.

extern "C" {

// The leak checker's record of a thread's dynamic TLS goes wrong when the loader takes the block from the checked
// heap (it does for Mesa's LLVM): it may then guess a block header from the heap's own bytes and read unmapped memory
// while it scans, which fails a run that leaked nothing. So thread-local storage is not scanned; no pointer of ours is
// held only there. The C library's loader blocks that only that scan reached are named among the suppressions instead.
__attribute__((visibility("default"))) const char* __lsan_default_options() {
    return "print_suppressions=0:use_tls=0";
}

__attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libLLVM\n"
           "leak:add_to_global_resize\n"
           "leak:_dl_exception_create\n"
           "leak:_dlerror_run\n";
}

// Mesa's software renderer synchronises its threads in ways that the thread sanitizer does not see.
__attribute__((visibility("default"))) const char* __tsan_default_suppressions() {
    return "called_from_lib:_dri.so\n";
}

__attribute__((visibility("default"))) const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
}
