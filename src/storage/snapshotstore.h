#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tidalog {

// Undo snapshots of a large document, kept small. A snapshot is cut into pieces at its section
// and block header lines; each piece is compressed once and shared by every snapshot that holds
// the same piece, so a history of edits to one trace costs about the size of that trace per step,
// not the size of the document.
class TSnapshotStore {
 public:
  struct TPiece {
    std::string Compressed;
    std::size_t RawSize = 0;
  };
  using TSnapshot = std::vector<std::shared_ptr<const TPiece>>;

  TSnapshot Pack(const std::vector<std::string>& lines);
  static std::vector<std::string> Unpack(const TSnapshot& snapshot);

  // Compressed bytes of the distinct pieces the snapshots hold.
  static std::size_t MemoryBytes(const std::vector<const TSnapshot*>& snapshots);

 private:
  struct TKey {
    std::uint64_t Hash;
    std::uint32_t Crc;
    std::size_t Size;
    bool operator==(const TKey&) const = default;
  };
  struct TKeyHash {
    std::size_t operator()(const TKey& k) const { return static_cast<std::size_t>(k.Hash); }
  };

  std::shared_ptr<const TPiece> Share(const std::string& raw);

  // Pieces alive in some snapshot, by content. Two independent checksums and the length make
  // mistaking one piece for another practically impossible.
  std::unordered_map<TKey, std::weak_ptr<const TPiece>, TKeyHash> fPieces;
};

}  // namespace tidalog
