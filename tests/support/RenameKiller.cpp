#include "support/RenameKiller.h"

#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <iterator>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace {

// Written before the filter is installed and then only by the handler,
// in the one thread of a forked child.
volatile sig_atomic_t RenamesLeft = 0;

#if defined(__x86_64__)
// The trapped call is not carried out by the kernel; the handler counts it
// and does it itself through renameat2, which the filter lets pass.
void OnTrappedRename(int, siginfo_t *info, void *context)
{
    RenamesLeft = RenamesLeft - 1;
    if (RenamesLeft <= 0)
        ::syscall(SYS_kill, ::getpid(), SIGKILL);
    auto *registers = static_cast<ucontext_t *>(context)->uc_mcontext.gregs;
    long result = -1;
    if (info->si_syscall == SYS_rename)
        result = ::syscall(SYS_renameat2, AT_FDCWD, registers[REG_RDI], AT_FDCWD, registers[REG_RSI], 0);
    else
        result = ::syscall(SYS_renameat2, registers[REG_RDI], registers[REG_RSI], registers[REG_RDX],
                           registers[REG_R10], 0);
    registers[REG_RAX] = result == 0 ? 0 : -errno;
}
#endif

} // namespace

bool KillAtRename(int n)
{
#if defined(__x86_64__)
    RenamesLeft = n;
    struct sigaction action {};
    action.sa_sigaction = OnTrappedRename;
    action.sa_flags = SA_SIGINFO;
    if (::sigaction(SIGSYS, &action, nullptr) != 0)
        return false;
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_rename, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
    };
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
           && ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0;
#else
    (void)n;
    return false;
#endif
}
