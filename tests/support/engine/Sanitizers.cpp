// What the sanitizers must overlook in the system's graphics and desktop libraries.

#ifdef __SANITIZE_ADDRESS__
// Mesa's driver is unloaded before the leak check, which would then report all it still owned.
extern "C" int dlclose(void*) {
    return 0;
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1\n";
}
#endif

#ifdef __SANITIZE_THREAD__
// The sound library probes PulseAudio when there is no sound card; that client's own locking is invisible to the
// sanitizer.
extern "C" const char* __tsan_default_suppressions() {
    return "race:swrast_dri\n"
           "race:libpulsecommon\n";
}
#endif
