// Linked into the web test binaries of a sanitizer build only. The web engine library frees some of its
// own objects with a delete that does not match their allocation, inside its own allocator; that one
// AddressSanitizer check is turned off for these binaries, every other check stays on.
extern "C" const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
