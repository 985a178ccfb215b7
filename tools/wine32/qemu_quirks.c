/* Preloaded into 32-bit Wine when it runs under qemu-i386 7.2, to mend three differences
 * between that emulator and a real kernel. It declares what it needs of libc, so that it
 * builds without 32-bit development packages:
 *
 *     gcc -m32 -shared -fPIC -nostdlib -O1 -fno-builtin qemu_quirks.c -o qemu_quirks.so
 */
typedef unsigned int size_t;

extern char** environ;
int* __errno_location(void);
void* dlsym(void* library, const char* name);
int execve(const char* path, char* const argv[], char* const envp[]);
char* getenv(const char* name);
int munmap(void* address, size_t length);
int strcmp(const char* a, const char* b);
int unsetenv(const char* name);

#define RTLD_NEXT ((void*)-1)
#define MAP_FAILED ((void*)-1)
enum { EEXIST = 17, SIGSEGV = 11, SA_SIGINFO = 4, MAP_FIXED_NOREPLACE = 0x100000 };

/* Wine also starts 64-bit helpers, which cannot load this library. */
__attribute__((constructor)) static void keep_from_children(void) { unsetenv("LD_PRELOAD"); }

/* The emulator takes MAP_FIXED_NOREPLACE as a hint; Wine then spends 45 s reserving memory. */
void* mmap64(void* address, size_t length, int protection, int flags, int fd, long long offset) {
    static __typeof__(mmap64)* next;
    if (!next) next = dlsym(RTLD_NEXT, "mmap64");
    void* mapped = next(address, length, protection, flags, fd, offset);
    if (!(flags & MAP_FIXED_NOREPLACE) || mapped == MAP_FAILED || mapped == address) return mapped;
    munmap(mapped, length);
    *__errno_location() = EEXIST;
    return MAP_FAILED;
}

/* Child processes have to go through the launcher, and so through the emulator, too. */
int execv(const char* path, char* const argv[]) {
    int is_loader = strcmp(path, getenv("WINE32_LOADER")) == 0;
    return execve(is_loader ? getenv("WINE32_LAUNCHER") : path, argv, environ);
}

/* The emulator reports no trap number with SIGSEGV; Wine needs it to raise an access violation. */
struct sigaction {
    void (*handler)(int, void*, void*);
    unsigned mask[32];
    int flags;
    void (*restorer)(void);
};
enum { CONTEXT_TRAP_NUMBER = 17, NO_TRAP = -1, PAGE_FAULT = 14 };

static void (*wine_segv_handler)(int, void*, void*);

static void report_page_fault(int signal, void* info, void* context) {
    int* trap = (int*)context + CONTEXT_TRAP_NUMBER;
    if (*trap == NO_TRAP) *trap = PAGE_FAULT;
    wine_segv_handler(signal, info, context);
}

int sigaction(int signal, const struct sigaction* action, struct sigaction* previous) {
    static __typeof__(sigaction)* next;
    if (!next) next = dlsym(RTLD_NEXT, "sigaction");
    if (signal != SIGSEGV || !action || !(action->flags & SA_SIGINFO)) return next(signal, action, previous);
    struct sigaction wrapped = *action;
    wine_segv_handler = action->handler;
    wrapped.handler = report_page_fault;
    return next(signal, &wrapped, previous);
}
