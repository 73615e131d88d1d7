#include "support/ProcessFence.h"

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

int Membarrier(int command) { return static_cast<int>(syscall(SYS_membarrier, command, 0, 0)); }

// The expedited barrier needs the process registered first; kernels before
// 4.14, and sandboxes that filter the call, have none.
bool Register() {
    int commands = Membarrier(MEMBARRIER_CMD_QUERY);
    return commands >= 0 && (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED) != 0 &&
           Membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0;
}

}  // namespace

bool ProcessFenceAvailable() {
    static const bool available = Register();
    return available;
}

void ProcessFence() { Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED); }
