// ELF reading for the symbol test: section headers, .dynsym with its string table, the GNU
// version sections and .dynamic. Every offset is checked against the file before it is read.
#include "DynamicSymbols.h"

#include <elf.h>
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <cstring>

namespace hosttest {

namespace {

// Reads the names, versions and absolute flags of the symbols a shared object defines, and its
// soname. readDynamicInterface loads the whole file, checks the identification bytes and picks
// readAs with the 64-bit or 32-bit types, so one template handles both classes. readAs collects
// the section headers, builds the table of version names, then walks the symbols and last the
// dynamic entries. It gets its data through Reader, which refuses ranges outside the file. A
// return without a value always comes with a text in error.
struct Elf64 {
  using Ehdr = Elf64_Ehdr;
  using Shdr = Elf64_Shdr;
  using Sym = Elf64_Sym;
  using Dyn = Elf64_Dyn;
  static unsigned char bindOf(unsigned char info) { return ELF64_ST_BIND(info); }
};

struct Elf32 {
  using Ehdr = Elf32_Ehdr;
  using Shdr = Elf32_Shdr;
  using Sym = Elf32_Sym;
  using Dyn = Elf32_Dyn;
  static unsigned char bindOf(unsigned char info) { return ELF32_ST_BIND(info); }
};

class Reader {
 public:
  explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}

  // A copy of the object at `offset`; false when it does not lie wholly inside the file.
  template <class T>
  bool read(quint64 offset, T& out) const {
    // Testing offset first keeps the subtraction from wrapping, and no sum is formed that could
    // overflow. With a 100-byte file and a 64-byte T, offset 36 leaves 64 bytes and passes, while
    // 37 leaves 63 and fails.
    if (offset > quint64(bytes_.size()) || quint64(bytes_.size()) - offset < sizeof(T))
      return false;
    std::memcpy(&out, bytes_.constData() + offset, sizeof(T));
    return true;
  }

  // The NUL-terminated string at `offset` of a string table [tableOffset, tableOffset + size).
  bool string(quint64 tableOffset, quint64 size, quint64 offset, QString& out) const {
    if (offset >= size || tableOffset > quint64(bytes_.size()) ||
        quint64(bytes_.size()) - tableOffset < size)
      return false;
    const char* begin = bytes_.constData() + tableOffset + offset;
    // The search ends with the table, so a string without a closing NUL is refused. Since offset
    // is below size, there is at least one byte to search.
    const void* end = std::memchr(begin, '\0', size - offset);
    if (!end) return false;
    out = QString::fromLatin1(begin, static_cast<const char*>(end) - begin);
    return true;
  }

 private:
  // A reference, not a copy: the byte array must outlive the Reader.
  const QByteArray& bytes_;
};

template <class E>
std::optional<DynamicInterface> readAs(const Reader& in, QString& error) {
  typename E::Ehdr header;
  if (!in.read(0, header)) return error = QStringLiteral("truncated ELF header"), std::nullopt;
  if (header.e_type != ET_DYN) return error = QStringLiteral("not a shared object"), std::nullopt;
  // The headers are stepped through by sizeof below, so a file with another entry size would be
  // read out of step.
  if (header.e_shentsize != sizeof(typename E::Shdr))
    return error = QStringLiteral("unexpected section header size"), std::nullopt;

  QList<typename E::Shdr> sections;
  for (quint64 i = 0; i < header.e_shnum; ++i) {
    typename E::Shdr section;
    if (!in.read(header.e_shoff + i * sizeof(section), section))
      return error = QStringLiteral("truncated section headers"), std::nullopt;
    sections << section;
  }
  // Looks up a linked section by index and accepts only a string table. Whether the table lies
  // inside the file is checked later, in Reader::string.
  auto stringTable = [&](quint64 index, quint64& offset, quint64& size) {
    if (index >= quint64(sections.size()) || sections[index].sh_type != SHT_STRTAB) return false;
    offset = sections[index].sh_offset;
    size = sections[index].sh_size;
    return true;
  };

  const typename E::Shdr* dynsym = nullptr;
  const typename E::Shdr* versym = nullptr;
  const typename E::Shdr* verdef = nullptr;
  const typename E::Shdr* dynamic = nullptr;
  for (const auto& s : sections) {
    if (s.sh_type == SHT_DYNSYM) dynsym = &s;
    if (s.sh_type == SHT_GNU_versym) versym = &s;
    if (s.sh_type == SHT_GNU_verdef) verdef = &s;
    if (s.sh_type == SHT_DYNAMIC) dynamic = &s;
  }
  if (!dynsym) return error = QStringLiteral("no dynamic symbol table"), std::nullopt;

  // Version index -> name, from the chain of version definitions.
  QMap<quint16, QString> versionNames;
  if (verdef) {
    quint64 strOffset = 0, strSize = 0;
    if (!stringTable(verdef->sh_link, strOffset, strSize))
      return error = QStringLiteral("bad version string table"), std::nullopt;
    quint64 at = verdef->sh_offset;
    // The walk ends after sh_info definitions or at a vd_next of 0, whichever comes first. Only
    // the first auxiliary entry is read, as it names the version itself; further ones would name
    // its parents.
    for (quint64 n = 0; n < verdef->sh_info; ++n) {
      Elf64_Verdef def;  // the same layout in both classes
      Elf64_Verdaux aux;
      QString name;
      if (!in.read(at, def) || !in.read(at + def.vd_aux, aux) ||
          !in.string(strOffset, strSize, aux.vda_name, name))
        return error = QStringLiteral("bad version definition"), std::nullopt;
      versionNames.insert(def.vd_ndx, name);
      if (def.vd_next == 0) break;
      at += def.vd_next;
    }
  }

  DynamicInterface result;
  quint64 strOffset = 0, strSize = 0;
  if (!stringTable(dynsym->sh_link, strOffset, strSize) ||
      dynsym->sh_entsize != sizeof(typename E::Sym))
    return error = QStringLiteral("bad dynamic symbol table"), std::nullopt;
  const quint64 count = dynsym->sh_size / sizeof(typename E::Sym);
  for (quint64 i = 1; i < count; ++i) {  // entry 0 is the null symbol
    typename E::Sym symbol;
    if (!in.read(dynsym->sh_offset + i * sizeof(symbol), symbol))
      return error = QStringLiteral("truncated dynamic symbol table"), std::nullopt;
    // Undefined entries are imports, and local ones are not visible to other objects, so both are
    // left out.
    if (symbol.st_shndx == SHN_UNDEF) continue;
    const unsigned char bind = E::bindOf(symbol.st_info);
    if (bind != STB_GLOBAL && bind != STB_WEAK && bind != STB_GNU_UNIQUE) continue;
    DynamicSymbol entry;
    if (!in.string(strOffset, strSize, symbol.st_name, entry.name))
      return error = QStringLiteral("bad symbol name"), std::nullopt;
    entry.absolute = symbol.st_shndx == SHN_ABS;
    Elf64_Half version = 0;  // Elf32_Half is the same type
    // The version table runs parallel to the symbol table, hence the same i. The mask drops the
    // hidden bit: 0x8002 becomes 2. An index without a definition, or a file without a version
    // table, gives an empty version.
    if (versym && in.read(versym->sh_offset + i * sizeof(version), version))
      entry.version = versionNames.value(version & 0x7fff);
    result.defined << entry;
  }

  if (dynamic) {
    quint64 dynStrOffset = 0, dynStrSize = 0;
    const bool haveStrings = stringTable(dynamic->sh_link, dynStrOffset, dynStrSize);
    // An entry cut off by the end of the section is not read: with 16-byte entries and a size of
    // 40, offsets 0 and 16 are read and 32 is not. Problems in this part leave the soname empty
    // and keep the symbols.
    for (quint64 at = 0; at + sizeof(typename E::Dyn) <= dynamic->sh_size;
         at += sizeof(typename E::Dyn)) {
      typename E::Dyn entry;
      if (!in.read(dynamic->sh_offset + at, entry) || entry.d_tag == DT_NULL) break;
      if (entry.d_tag == DT_SONAME && haveStrings)
        in.string(dynStrOffset, dynStrSize, entry.d_un.d_val, result.soname);
    }
  }
  return result;
}

}  // namespace

std::optional<DynamicInterface> readDynamicInterface(const QString& path, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString();
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  if (bytes.size() < EI_NIDENT || std::memcmp(bytes.constData(), ELFMAG, SELFMAG) != 0) {
    error = QStringLiteral("not an ELF file");
    return std::nullopt;
  }
  // Structures are copied as they lie in the file, with no byte swapping, so only files in the
  // host's own order can be read.
  const int hostOrder = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? ELFDATA2LSB : ELFDATA2MSB;
  if (bytes[EI_DATA] != hostOrder) {
    error = QStringLiteral("ELF file of another byte order");
    return std::nullopt;
  }
  const Reader in(bytes);
  switch (bytes[EI_CLASS]) {
    case ELFCLASS64:
      return readAs<Elf64>(in, error);
    case ELFCLASS32:
      return readAs<Elf32>(in, error);
    default:
      error = QStringLiteral("unknown ELF class");
      return std::nullopt;
  }
}

}  // namespace hosttest
