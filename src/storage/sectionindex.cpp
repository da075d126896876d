#include "storage/sectionindex.h"

#include "storage/asciicase.h"

namespace tidalog {
namespace {

// The lower-case key of a key line, or false for a line without "=".
bool KeyOf(std::string_view line, std::string& key) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = LowerAscii(line.substr(0, eq));
  return true;
}

}  // namespace

bool IsSectionHeader(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

std::ptrdiff_t TSectionIndex::Section(const std::vector<std::string>& lines, std::string_view name) {
  const TSectionEntry* entry = Find(lines, name);
  return entry == nullptr ? kNone : static_cast<std::ptrdiff_t>(entry->Header);
}

std::ptrdiff_t TSectionIndex::Key(const std::vector<std::string>& lines, std::string_view section,
                                  std::string_view key) {
  TSectionEntry* entry = Find(lines, section);
  if (entry == nullptr) return kNone;
  if (!entry->KeysBuilt) BuildKeys(lines, *entry);
  const auto it = entry->Keys.find(LowerAscii(key));
  return it == entry->Keys.end() ? kNone : it->second + entry->Shift;
}

void TSectionIndex::KeyInserted(const std::vector<std::string>& lines, std::string_view section,
                                std::size_t header) {
  if (!fBuilt) return;
  const std::string& line = lines[header + 1];
  const auto named = fByName.find(LowerAscii(section));
  // A line that looks like a header, or a key area that runs on into the next section, is too
  // rare to track incrementally.
  if (line.front() == '[' || named == fByName.end()) return Reset();
  const std::size_t at = named->second;
  if (at > 0 && fSections[at - 1].End > header) return Reset();
  for (std::size_t i = at; i < fSections.size(); ++i) {
    TSectionEntry& entry = fSections[i];
    if (i > at) ++entry.Header;
    if (entry.End != kToEnd) ++entry.End;
    ++entry.Shift;
  }
  TSectionEntry& entry = fSections[at];
  std::string key;
  if (entry.KeysBuilt && KeyOf(line, key)) {
    // It stands before every other key of the section, so it is the one a scan finds first.
    entry.Keys.insert_or_assign(key, static_cast<std::ptrdiff_t>(header + 1) - entry.Shift);
  }
}

void TSectionIndex::LineAppended(const std::vector<std::string>& lines) {
  if (!fBuilt) return;
  const std::size_t at = lines.size() - 1;
  const std::string& line = lines.back();
  // Only the sections whose key area still runs to the end of the list see the new line; they
  // are the last ones.
  std::string key;
  const bool isKey = !line.empty() && KeyOf(line, key);
  for (auto it = fSections.rbegin(); it != fSections.rend() && it->End == kToEnd; ++it) {
    if (line.empty()) {
      it->End = at;
    } else if (isKey && it->KeysBuilt) {
      it->Keys.emplace(key, static_cast<std::ptrdiff_t>(at) - it->Shift);
    }
  }
  if (IsSectionHeader(line)) AddHeader(line, at);
}

void TSectionIndex::Reset() {
  fBuilt = false;
  fSections.clear();
  fByName.clear();
}

void TSectionIndex::Build(const std::vector<std::string>& lines) {
  Reset();
  std::size_t unresolved = 0;  // fSections[unresolved ...] still wait for their empty line
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) {
      for (; unresolved < fSections.size(); ++unresolved) fSections[unresolved].End = i;
    } else if (IsSectionHeader(lines[i])) {
      AddHeader(lines[i], i);
    }
  }
  fBuilt = true;
}

TSectionIndex::TSectionEntry* TSectionIndex::Find(const std::vector<std::string>& lines, std::string_view name) {
  if (!fBuilt) Build(lines);
  const auto it = fByName.find(LowerAscii(name));
  return it == fByName.end() ? nullptr : &fSections[it->second];
}

void TSectionIndex::BuildKeys(const std::vector<std::string>& lines, TSectionEntry& entry) const {
  entry.Keys.clear();
  entry.Shift = 0;
  const std::size_t end = entry.End == kToEnd ? lines.size() : entry.End;
  std::string key;
  for (std::size_t i = entry.Header; i < end; ++i) {
    if (KeyOf(lines[i], key)) entry.Keys.emplace(key, static_cast<std::ptrdiff_t>(i));
  }
  entry.KeysBuilt = true;
}

void TSectionIndex::AddHeader(std::string_view line, std::size_t at) {
  const auto [it, added] = fByName.emplace(LowerAscii(line.substr(1, line.size() - 2)), fSections.size());
  if (!added) return;  // only the first header of a name counts
  TSectionEntry entry;
  entry.Header = at;
  fSections.push_back(std::move(entry));
}

}  // namespace tidalog
