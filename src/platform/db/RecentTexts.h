// The texts a result column gave lately, found again by the bytes they came in: the drivers share
// an equal text instead of decoding and storing it once more, as the rows of a list repeat their
// units, descriptions and addresses.
#pragma once

#include <QString>
#include <QVariant>
#include <cstring>
#include <string>

namespace db {

class RecentTexts {
 public:
  // The value of the text these bytes hold, when one of the last few texts had exactly them.
  const QVariant* find(const void* bytes, size_t size) const {
    for (int k = 0; k < used_; ++k)
      if (bytes_[k].size() == size && std::memcmp(bytes_[k].data(), bytes, size) == 0)
        return &values_[k];
    return nullptr;
  }

  // Keeps `text` as the value of these bytes in place of the oldest one; returns it.
  const QVariant& keep(const void* bytes, size_t size, const QString& text) {
    const int slot = next_;
    next_ = (next_ + 1) % kSize;
    if (used_ < kSize) ++used_;
    bytes_[slot].assign(static_cast<const char*>(bytes), size);
    values_[slot] = text;
    return values_[slot];
  }

 private:
  static constexpr int kSize = 4;
  std::string bytes_[kSize];
  QVariant values_[kSize];
  int used_ = 0;
  int next_ = 0;
};

}  // namespace db
