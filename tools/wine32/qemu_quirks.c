/* Preloaded into 32-bit Wine when it runs under qemu-i386 7.2, to mend four differences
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
typedef unsigned long pthread_t;

#define RTLD_NEXT ((void*)-1)
#define MAP_FAILED ((void*)-1)
enum { ESRCH = 3, EAGAIN = 11, EEXIST = 17, ENOSYS = 38 };
enum { SIGSEGV = 11, SA_SIGINFO = 4, MAP_FIXED_NOREPLACE = 0x100000 };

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

/* A thread finds its thread-local data through a segment register: the C library's through %gs, Wine's
 * thread block through %fs. Each names an entry of the global descriptor table that the kernel keeps once for
 * every thread, but the emulator keeps once for the whole process: the last thread to set the entry owns it,
 * and any other thread that reloads the register, as every return from a signal or from an exception does,
 * then runs on that thread's data. Entries of the local descriptor table belong to the process on both, so
 * here every thread gets an entry of its own there: the C library's threads from this library, below entry
 * 512, and Wine's from Wine itself, which keeps above 512 when %gs is in that table and falls back to it when
 * the kernel has no thread area. */

enum { SYS_getpid = 20, SYS_modify_ldt = 123, SYS_rt_sigprocmask = 175, SYS_sched_yield = 158 };
enum { SYS_gettid = 224, SYS_set_thread_area = 243, SYS_tgkill = 270 };
enum { SIG_BLOCK = 0, SIG_SETMASK = 2, SIGNAL_SET_SIZE = 8 };
enum { LOCAL_TABLE = 4, USER_LEVEL = 3, OWN_ENTRIES = 512, RESERVED = -1 };

struct segment {
    unsigned entry, base, limit;
    unsigned flags; /* bit 0: 32-bit, bit 4: limit in pages, bit 6: usable */
};

static long call_kernel(long number, long a, long b, long c, long d) {
    long result;
    __asm__ volatile("int $0x80" : "=a"(result) : "a"(number), "b"(a), "c"(b), "d"(c), "S"(d) : "memory");
    return result;
}

static unsigned short current_gs(void) {
    unsigned short selector;
    __asm__ volatile("movw %%gs, %0" : "=r"(selector));
    return selector;
}

static void load_gs(unsigned short selector) { __asm__ volatile("movw %w0, %%gs" : : "q"(selector) : "memory"); }

/* The first word of the C library's thread block points at the block itself. */
static unsigned own_thread_block(void) {
    unsigned block;
    __asm__ volatile("movl %%gs:0, %0" : "=r"(block));
    return block;
}

static struct segment data_segment(unsigned entry, unsigned base) {
    struct segment segment = {entry, base, 0xfffff, 0x51};
    return segment;
}

/* The thread that holds each local entry below OWN_ENTRIES, 0 for none, RESERVED for one that is starting. */
static int entry_holder[OWN_ENTRIES];
/* The C library's entry in the global table, through which a new thread gets its first segment; 0 when the
 * threads keep to that table (the library could not move them). */
static unsigned library_entry;

static void use_local_entry(int entry) {
    struct segment segment = data_segment(entry, own_thread_block());
    if (call_kernel(SYS_modify_ldt, 1, (long)&segment, sizeof segment, 0) != 0) {
        entry_holder[entry] = 0;
        return;
    }
    load_gs(entry << 3 | LOCAL_TABLE | USER_LEVEL);
    entry_holder[entry] = call_kernel(SYS_gettid, 0, 0, 0, 0);
}

/* An entry is free once the thread that held it has ended. */
static int claim_entry(void) {
    long process = call_kernel(SYS_getpid, 0, 0, 0, 0);
    for (int entry = 1; entry < OWN_ENTRIES; ++entry) {
        int holder = entry_holder[entry];
        if (holder == RESERVED) continue;
        if (holder != 0 && call_kernel(SYS_tgkill, process, holder, 0, 0) != -ESRCH) continue;
        entry_holder[entry] = RESERVED;
        return entry;
    }
    return -1;
}

static int starting;

/* A child process holds only the thread that forked, under a number of its own, and none that was starting. */
static void keep_entry_after_fork(void) {
    for (int entry = 1; entry < OWN_ENTRIES; ++entry) {
        if (entry_holder[entry] == RESERVED) entry_holder[entry] = 0;
    }
    if (current_gs() & LOCAL_TABLE) entry_holder[current_gs() >> 3] = call_kernel(SYS_gettid, 0, 0, 0, 0);
    starting = 0;
}

int __register_atfork(void (*prepare)(void), void (*parent)(void), void (*child)(void), void* library);

__attribute__((constructor)) static void move_to_local_table(void) {
    unsigned short selector = current_gs();
    if (selector == 0 || (selector & LOCAL_TABLE)) return;
    int entry = claim_entry();
    if (entry > 0) use_local_entry(entry);
    if (!(current_gs() & LOCAL_TABLE)) return;
    library_entry = selector >> 3;
    __register_atfork(0, 0, keep_entry_after_fork, 0);
}

/* Wine takes the thread area when the kernel offers it, and a local entry for each thread when not. */
long syscall(long number, long a, long b, long c, long d, long e, long f) {
    static __typeof__(syscall)* next;
    if (!next) next = dlsym(RTLD_NEXT, "syscall");
    if (number == SYS_set_thread_area && library_entry) {
        *__errno_location() = ENOSYS;
        return -1;
    }
    return next(number, a, b, c, d, e, f);
}

/* One thread starts at a time (while `starting` is set), from the moment its creator lends it the global entry
 * until it has moved to a local one, so that nobody else can take that entry from it meanwhile. Signals wait:
 * one that returned into the creator or the new thread on the lent entry would reload it. */

struct start {
    void* (*routine)(void*);
    void* argument;
    int entry;
    unsigned signal_mask[2];
};
static struct start next_start;

static void* start_on_local_entry(void* unused) {
    (void)unused;
    struct start start = next_start;
    use_local_entry(start.entry);
    __atomic_store_n(&starting, 0, __ATOMIC_RELEASE);
    call_kernel(SYS_rt_sigprocmask, SIG_SETMASK, (long)start.signal_mask, 0, SIGNAL_SET_SIZE);
    return start.routine(start.argument);
}

int pthread_create(pthread_t* thread, const void* attributes, void* (*routine)(void*), void* argument) {
    static __typeof__(pthread_create)* next;
    if (!next) next = dlsym(RTLD_NEXT, "pthread_create");
    if (!library_entry) return next(thread, attributes, routine, argument);

    unsigned all_signals[2] = {~0u, ~0u};
    struct start start = {routine, argument, 0, {0, 0}};
    call_kernel(SYS_rt_sigprocmask, SIG_BLOCK, (long)all_signals, (long)start.signal_mask, SIGNAL_SET_SIZE);
    while (__atomic_exchange_n(&starting, 1, __ATOMIC_ACQUIRE)) call_kernel(SYS_sched_yield, 0, 0, 0, 0);

    int error = EAGAIN;
    start.entry = claim_entry();
    if (start.entry > 0) {
        next_start = start;
        /* The C library gives the new thread the entry that %gs names, which has to be a global one. */
        unsigned short own = current_gs();
        struct segment lent = data_segment(library_entry, own_thread_block());
        call_kernel(SYS_set_thread_area, (long)&lent, 0, 0, 0);
        load_gs(library_entry << 3 | USER_LEVEL);
        error = next(thread, attributes, start_on_local_entry, 0);
        load_gs(own);
        if (error) entry_holder[start.entry] = 0;
    }
    if (error) __atomic_store_n(&starting, 0, __ATOMIC_RELEASE);
    call_kernel(SYS_rt_sigprocmask, SIG_SETMASK, (long)start.signal_mask, 0, SIGNAL_SET_SIZE);
    return error;
}
