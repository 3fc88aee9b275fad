// The texts a result column gave lately, found again by the bytes they came in: the drivers share
// an equal text instead of decoding and storing it once more, as the rows of a list repeat their
// units, descriptions and addresses.
#pragma once

#include <QString>
#include <cstring>
#include <string>
#include <utility>

namespace db {

class RecentTexts {
 public:
  // The text these bytes hold, when one of the last few texts had exactly them. Kept as a QString,
  // not a QVariant: a QVariant is made from a QString directly, copied from another through its
  // type's interface.
  const QString* find(const void* bytes, size_t size) const {
    for (int k = 0; k < used_; ++k)
      if (bytes_[k].size() == size && std::memcmp(bytes_[k].data(), bytes, size) == 0)
        return &values_[k];
    return nullptr;
  }

  // Keeps `text` as the value of these bytes in place of the oldest one; returns it.
  const QString& keep(const void* bytes, size_t size, QString text) {
    const int slot = next_;
    next_ = (next_ + 1) % kSize;
    if (used_ < kSize) ++used_;
    bytes_[slot].assign(static_cast<const char*>(bytes), size);
    values_[slot] = std::move(text);
    return values_[slot];
  }

 private:
  static constexpr int kSize = 4;
  std::string bytes_[kSize];
  QString values_[kSize];
  int used_ = 0;
  int next_ = 0;
};

}  // namespace db
