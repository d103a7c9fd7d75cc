/*
 * Decides from a file's own ELF headers whether it may be handed to dlopen, and words the first
 * fault found. sharedObjectFault opens and measures the file, reads the ELF header, then passes
 * descriptor and size on to the checks of the program headers and of the section headers. The
 * order matters: the table offsets and counts mean something only once class, byte order and
 * version have passed. Ranges taken from the file are held against its size before anything is
 * read through them.
 */
#include "runtime/loader_elf_check.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/posix_file.h"

namespace rt {
namespace {

// The structures below are the Elf64_ ones, so a 32-bit build would refuse its own libraries; it
// is stopped here instead.
static_assert(sizeof(void*) == 8, "the loader checks 64-bit ELF files");

#if defined(__x86_64__)
// A library runs inside this process, so its machine must be the one this build targets.
constexpr Elf64_Half kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr Elf64_Half kMachine = EM_AARCH64;
#elif defined(__riscv)
constexpr Elf64_Half kMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr Elf64_Half kMachine = EM_PPC64;
#elif defined(__s390x__)
constexpr Elf64_Half kMachine = EM_S390;
#else
#error "name this machine's ELF machine number"
#endif
// The machine number alone does not settle this: EM_PPC64, for one, is used with both byte orders.
constexpr unsigned char kByteOrder =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;



std::string typeOf(Elf64_Half type)
{
    switch (type) {
    case ET_REL: return "a relocatable object";
    case ET_EXEC: return "an executable";
    case ET_CORE: return "a core dump";
    default: return "ELF type " + std::to_string(type);
    }
}

// Whether bytes [offset, offset + length) lie inside a file of size bytes, without overflow.
bool inside(std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    // Subtracting avoids offset + length, which could wrap round to a small number. With size
    // 40960, offset 8192 leaves 32768 bytes, so a length of 40000 is refused; an offset beyond the
    // end fails the first test, before the subtraction could wrap.
    return offset <= size && length <= size - offset;
}

// Reads exactly bytes at offset; false when the file is shorter or the read fails.
bool readAt(int fd, void* into, std::size_t bytes, std::uint64_t offset)
{
    auto* at = static_cast<char*>(into);
    while (bytes > 0) {
        ssize_t n = ::pread(fd, at, bytes, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        // Zero means the end of the file, which may have shrunk since fstat measured it; without
        // this test the loop would never end.
        if (n <= 0) return false;
        at += n;
        bytes -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

std::string truncated(const std::string& part, std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    return "truncated: " + part + " reaches byte " + std::to_string(offset + length) + " (offset " +
           std::to_string(offset) + "), but the file has " + std::to_string(size) + " bytes";
}

std::string headerFault(const Elf64_Ehdr& header)
{
    // The identification fields are single bytes, readable whatever the class or byte order. The
    // wider fields are not, so they are tested after these.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return "not an ELF file (no ELF magic number)";
    if (header.e_ident[EI_CLASS] != ELFCLASS64) return "not a 64-bit ELF file";
    if (header.e_ident[EI_DATA] != kByteOrder) return "an ELF file of the other byte order";
    if (header.e_ident[EI_VERSION] != EV_CURRENT || header.e_version != EV_CURRENT)
        return "an ELF file of an unknown version";
    if (header.e_machine != kMachine)
        return "an ELF file for another machine (machine " + std::to_string(header.e_machine) + ")";
    if (header.e_type != ET_DYN) return "not a shared object but " + typeOf(header.e_type);
    if (header.e_ehsize != sizeof(Elf64_Ehdr)) return "an ELF header of an unknown size";
    return {};
}

std::string segmentsFault(int fd, const Elf64_Ehdr& header, std::uint64_t size)
{
    // PN_XNUM says that the real count stands in the first section header; such a file is refused,
    // not followed there.
    if (header.e_phnum == 0 || header.e_phnum == PN_XNUM) return "a shared object without a usable program header table";
    if (header.e_phentsize != sizeof(Elf64_Phdr)) return "program headers of an unknown size";
    std::uint64_t tableBytes = std::uint64_t{header.e_phnum} * sizeof(Elf64_Phdr);
    if (!inside(header.e_phoff, tableBytes, size))
        return truncated("the program header table", header.e_phoff, tableBytes, size);
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    if (!readAt(fd, segments.data(), tableBytes, header.e_phoff)) return "cannot read its program headers";
    bool loads = false;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Elf64_Phdr& segment = segments[i];
        loads = loads || segment.p_type == PT_LOAD;
        // p_filesz is the part stored in the file. p_memsz may be larger, for zero-filled data,
        // and is no sign of truncation.
        if (!inside(segment.p_offset, segment.p_filesz, size))
            return truncated("segment " + std::to_string(i), segment.p_offset, segment.p_filesz, size);
    }
    if (!loads) return "a shared object with nothing to load";
    return {};
}

std::string sectionsFault(int fd, const Elf64_Ehdr& header, std::uint64_t size)
{
    if (header.e_shoff == 0) return {};  // no section header table: allowed, dlopen needs none
    if (header.e_shentsize != sizeof(Elf64_Shdr)) return "section headers of an unknown size";
    if (!inside(header.e_shoff, sizeof(Elf64_Shdr), size))
        return truncated("the section header table", header.e_shoff, sizeof(Elf64_Shdr), size);
    Elf64_Shdr first{};
    if (!readAt(fd, &first, sizeof first, header.e_shoff)) return "cannot read its section headers";
    // With more than 0xff00 sections the count lives in the first section header.
    std::uint64_t count = header.e_shnum != 0 ? header.e_shnum : first.sh_size;
    // Dividing keeps the product below from overflowing and bounds the vector by the file's size:
    // at 64 bytes a header, a 40960-byte file can hold at most 640.
    if (count == 0 || count > size / sizeof(Elf64_Shdr)) return "a section count that does not fit the file";
    std::uint64_t tableBytes = count * sizeof(Elf64_Shdr);
    if (!inside(header.e_shoff, tableBytes, size))
        return truncated("the section header table", header.e_shoff, tableBytes, size);
    std::vector<Elf64_Shdr> sections(count);
    if (!readAt(fd, sections.data(), tableBytes, header.e_shoff)) return "cannot read its section headers";
    // Entry 0 is reserved: its size and link fields may carry the extended counts read here, not a
    // range of the file.
    for (std::size_t i = 1; i < sections.size(); ++i) {
        const Elf64_Shdr& section = sections[i];
        // Sections such as .bss take up memory but no bytes of the file.
        if (section.sh_type == SHT_NOBITS) continue;
        if (!inside(section.sh_offset, section.sh_size, size))
            return truncated("section " + std::to_string(i), section.sh_offset, section.sh_size, size);
    }
    std::uint64_t names = header.e_shstrndx == SHN_XINDEX ? first.sh_link : header.e_shstrndx;
    if (names >= count) return "a section name table outside the section header table";
    return {};
}

}  // namespace

std::string sharedObjectFault(const std::string& path)
{
    // O_NONBLOCK: opening a FIFO for reading must not wait for a writer. Nothing is read
    // before fstat has said that this is a regular file.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return std::strerror(errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return std::strerror(errno);
    if (!S_ISREG(info.st_mode)) return std::string("not a regular file (") + fileKind(info.st_mode) + ")";
    auto size = static_cast<std::uint64_t>(info.st_size);

    Elf64_Ehdr header{};
    if (size < sizeof header)
        return "not an ELF shared object: " + std::to_string(size) + " bytes, too short for an ELF header";
    if (!readAt(fd.get(), &header, sizeof header, 0)) return "cannot read its ELF header";
    if (std::string fault = headerFault(header); !fault.empty()) return fault;
    if (std::string fault = segmentsFault(fd.get(), header, size); !fault.empty()) return fault;
    return sectionsFault(fd.get(), header, size);
}

}  // namespace rt
