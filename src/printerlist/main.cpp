// zandivo-druckerliste: asks the printing system which printers there are
// and which of them is the default, for Zandivo's start. The printing
// library brings a TLS stack, Kerberos and service discovery along; asked
// from this small process, none of that is loaded into the program for a
// question it asks once, and the answer comes while its window is built.
//
// Writes the default printer's name (empty when there is none), then every
// printer's name, each followed by a NUL byte, which no name can hold.
// Names are those Qt's print support gives: the queue, "/" and the instance
// for an instance. Exits 0 when the whole answer was written, 1 when not.

#include <cups/cups.h>

#include <cstdio>
#include <string>

namespace {

// Nobody can be asked for a password here, and a list of printers needs none.
const char *NoPassword(const char *, http_t *, const char *, const char *, void *)
{
    return nullptr;
}

class TDestinations
{
public:
    TDestinations() : m_count(cupsGetDests(&m_dests)) {}
    ~TDestinations() { cupsFreeDests(m_count, m_dests); }
    TDestinations(const TDestinations &) = delete;
    TDestinations &operator=(const TDestinations &) = delete;

    const cups_dest_t *begin() const { return m_dests; }
    const cups_dest_t *end() const { return m_dests + (m_dests ? m_count : 0); }

private:
    cups_dest_t *m_dests = nullptr;
    int m_count = 0;
};

std::string PrinterName(const cups_dest_t &dest)
{
    std::string name = dest.name ? dest.name : "";
    if (dest.instance)
        name.append(1, '/').append(dest.instance);
    return name;
}

// The last default queue, unless an instance marked default comes first:
// the same choice Qt makes for QPrinterInfo::defaultPrinterName().
std::string DefaultName(const TDestinations &dests)
{
    std::string name;
    for (const cups_dest_t &dest : dests) {
        if (!dest.is_default)
            continue;
        name = PrinterName(dest);
        if (dest.instance)
            break;
    }
    return name;
}

} // namespace

int main()
{
    cupsSetPasswordCB2(NoPassword, nullptr);
    const TDestinations dests;

    std::string answer = DefaultName(dests);
    answer.push_back('\0');
    for (const cups_dest_t &dest : dests) {
        answer += PrinterName(dest);
        answer.push_back('\0');
    }
    const bool written = std::fwrite(answer.data(), 1, answer.size(), stdout) == answer.size();
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}
