#include "support/ScriptFiber.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#if defined(__SANITIZE_ADDRESS__)
#define TOLVANE_ASAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVANE_ASAN_FIBERS 1
#endif
#endif

#ifdef TOLVANE_ASAN_FIBERS
#include <dlfcn.h>
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace tolvane {
namespace {

thread_local ScriptFiber *currentFiber = nullptr;

// AddressSanitizer must learn of every stack switch, or it takes the fiber's
// frames for a stack overflow and reports false errors on the way back.
void StartSwitch(void **fakeStack, const void *bottom, std::size_t size) {
#ifdef TOLVANE_ASAN_FIBERS
    __sanitizer_start_switch_fiber(fakeStack, bottom, size);
#else
    (void)fakeStack, (void)bottom, (void)size;
#endif
}

void FinishSwitch(void *fakeStack, const void **oldBottom, std::size_t *oldSize) {
#ifdef TOLVANE_ASAN_FIBERS
    __sanitizer_finish_switch_fiber(fakeStack, oldBottom, oldSize);
#else
    (void)fakeStack, (void)oldBottom, (void)oldSize;
#endif
}

// A fiber's stack memory starts and ends clean in the sanitizer's shadow: a
// fiber dropped while suspended leaves its frames' red zones poisoned, and the
// next mapping at that address would inherit them.
void UnpoisonStack(void *bottom, std::size_t size) {
#ifdef TOLVANE_ASAN_FIBERS
    __asan_unpoison_memory_region(bottom, size);
#else
    (void)bottom, (void)size;
#endif
}

// The sanitizer's swapcontext wrapper only clears stacks of up to 4 MiB and
// prints a warning on standard error that the game's output must not carry;
// the annotations above do its work, so the C library's own is called.
int SwitchContext(ucontext_t *from, const ucontext_t *to) {
#ifdef TOLVANE_ASAN_FIBERS
    using Swap = int (*)(ucontext_t *, const ucontext_t *);
    static const Swap real = [] {
        void *libc = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
        void *symbol = libc ? dlsym(libc, "swapcontext") : nullptr;
        return symbol ? reinterpret_cast<Swap>(symbol) : &swapcontext;
    }();
    return real(from, to);
#else
    return swapcontext(from, to);
#endif
}

}  // namespace

// makecontext passes int arguments only: the pointer travels in halves.
static void StartFromHalves(unsigned high, unsigned low) {
    StartScriptFiber(reinterpret_cast<ScriptFiber *>((static_cast<std::uintptr_t>(high) << 32) | low));
}

void StartScriptFiber(ScriptFiber *fiber) { fiber->Run(); }

ScriptFiber::ScriptFiber(Entry entry, std::size_t stackSize) : entry_(entry) {
    ScriptFiberContext &c = context_;
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    c.stackSize = (stackSize + page - 1) / page * page;
    c.mappingSize = c.stackSize + page;
    // Reserved, not committed: only the pages that the fiber touches count.
    c.mapping = mmap(nullptr, c.mappingSize, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (c.mapping == MAP_FAILED) {
        c.mapping = nullptr;
        throw std::system_error(errno, std::generic_category(), "cannot map a script stack");
    }
    // The lowest page stays inaccessible, so an overflow faults at once
    // instead of writing into whatever lies below the stack.
    if (mprotect(c.mapping, page, PROT_NONE) != 0) {
        int error = errno;
        munmap(c.mapping, c.mappingSize);
        throw std::system_error(error, std::generic_category(), "cannot protect a script stack");
    }
    c.stackBottom = static_cast<char *>(c.mapping) + page;
    UnpoisonStack(c.stackBottom, c.stackSize);

    getcontext(&c.fiber);
    c.fiber.uc_stack.ss_sp = c.stackBottom;
    c.fiber.uc_stack.ss_size = c.stackSize;
    c.fiber.uc_link = nullptr;
    auto address = reinterpret_cast<std::uintptr_t>(this);
    makecontext(&c.fiber, reinterpret_cast<void (*)()>(&StartFromHalves), 2,
                static_cast<unsigned>(address >> 32), static_cast<unsigned>(address & 0xFFFFFFFFu));
}

ScriptFiber::~ScriptFiber() {
    if (context_.mapping == nullptr)
        return;
    UnpoisonStack(context_.stackBottom, context_.stackSize);
    munmap(context_.mapping, context_.mappingSize);
}

ScriptFiber *ScriptFiber::Current() { return currentFiber; }

void ScriptFiber::Resume() {
    if (running_ || finished_)
        return;
    ScriptFiber *outer = currentFiber;
    currentFiber = this;
    running_ = true;
    void *fake = nullptr;
    StartSwitch(&fake, context_.stackBottom, context_.stackSize);
    SwitchContext(&context_.caller, &context_.fiber);
    FinishSwitch(fake, nullptr, nullptr);
    running_ = false;
    currentFiber = outer;
}

void ScriptFiber::Yield() {
    if (currentFiber == this)
        SwitchOut(false);
}

void ScriptFiber::SwitchOut(bool forGood) {
    ScriptFiberContext &c = context_;
    // A null fake-stack slot tells the sanitizer that this stack is done.
    StartSwitch(forGood ? nullptr : &c.fakeStack, c.callerStackBottom, c.callerStackSize);
    SwitchContext(&c.fiber, &c.caller);
    FinishSwitch(c.fakeStack, &c.callerStackBottom, &c.callerStackSize);
}

void ScriptFiber::Run() {
    FinishSwitch(nullptr, &context_.callerStackBottom, &context_.callerStackSize);
    entry_();
    finished_ = true;
    SwitchOut(true);
    // Never resumed after finishing.
    __builtin_unreachable();
}

}  // namespace tolvane
